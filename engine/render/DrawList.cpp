/*
 * Draws a scene in two passes: world drawables through the main camera, then screen layers over
 * them. The registered lists stay in order of arrival; Draw walks the sorted copies that layers
 * and world build, not the lists themselves.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

// A second registration is ignored, so the layer keeps its first place among ties.
void DrawList::AddLayer(ScreenLayer* l) {
  if (std::find(layers_.begin(), layers_.end(), l) == layers_.end()) layers_.push_back(l);
}
void DrawList::RemoveLayer(ScreenLayer* l) { std::erase(layers_, l); }
void DrawList::AddWorld(WorldDrawable* d) {
  if (std::find(world_.begin(), world_.end(), d) == world_.end()) world_.push_back(d);
}
void DrawList::RemoveWorld(WorldDrawable* d) { std::erase(world_, d); }

std::vector<ScreenLayer*> DrawList::layers() const {
  std::vector<ScreenLayer*> out = layers_;
  // The sort must be stable to keep ties in registration order: A(1), B(0), C(1) draws as B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScreenLayer* a, const ScreenLayer* b) { return a->sortOrder() < b->sortOrder(); });
  return out;
}

std::vector<WorldDrawable*> DrawList::world() const {
  std::vector<WorldDrawable*> out = world_;
  std::stable_sort(out.begin(), out.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  return out;
}

void DrawList::Draw(Painter& painter) {
  Scene& s = scene();
  if (const Camera* cam = Camera::main(s)) {
    const Affine m = cam->worldToScreen();
    for (WorldDrawable* d : world()) {
      if (!d->owner().activeInHierarchy()) continue;
      // Caught per drawable, so that one failure does not stop the drawables after it.
      try {
        d->DrawWorld(painter, m);
      } catch (const std::exception& e) {
        Log::Error(Log::Str(d->owner().path(), ": DrawWorld: ", e.what()));
      }
    }
  }
  for (ScreenLayer* l : layers()) s.Guarded(nullptr, "DrawScreen", [&] { l->DrawScreen(painter); });
}

}  // namespace engine
