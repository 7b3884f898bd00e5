/*
 * Keeps the scene's tweens in one list of shared cores, steps them once per frame and then steps
 * the registered tween components. A killed tween stays in the list until LateFrame erases it
 * after its tween loop. Loops that can run callbacks go by index up to a count taken beforehand,
 * so a callback can add tweens while one runs.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/TweenComponents.h"

namespace engine::tween {

TweenManager::~TweenManager() {
  // The scene is going: no callback may run into half-destroyed objects.
  for (auto& t : tweens_) t->killed = true;
}

Tween TweenManager::Add(std::shared_ptr<detail::Core> core) {
  core->scene = &scene();
  tweens_.push_back(core);
  return Tween(std::move(core));
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<detail::Core>();
  core->sequence = true;
  core->ease = Ease::Linear;
  Add(core);
  return Sequence(core);
}

int TweenManager::KillTweensOf(const Object& object, bool complete) {
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The copy keeps the core alive and reachable even if a callback of Kill adds a tween and the
    // vector reallocates.
    auto t = tweens_[i];
    if (t->killed || t->nested) continue;
    const bool linked = std::any_of(t->links.begin(), t->links.end(),
                                    [&](const std::weak_ptr<Life>& l) { return l.lock() == object.life(); });
    if (!linked) continue;
    Tween h(t);
    h.Kill(complete);
    ++n;
  }
  return n;
}

void TweenManager::KillAll() {
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) Tween(tweens_[i]).Kill();
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed && !t->nested; }));
}

void TweenManager::Register(TweenComponent& c) { components_.emplace_back(&c); }

void TweenManager::LateFrame() {
  const Time& time = scene().engine().time;
  // Callbacks may add tweens: only the ones there at the start of the step run.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::Core> t = tweens_[i];
    if (t->killed || t->nested) continue;
    if (!t->linksAlive()) {
      t->KillNow();
      continue;
    }
    // With dt 0 the step is skipped and the tween kept: `dt > 0` is tested first, so only a failed
    // step reaches the kill.
    const float dt = t->unscaled ? time.unscaledDeltaTime : time.deltaTime;
    // A throwing getter or setter would throw every frame: that tween goes.
    if (dt > 0 && !scene().Guarded(nullptr, "tween step", [&] { t->Advance(dt); })) t->killed = true;
  }
  // Nested tweens leave too: their sequence holds and plays them from now on.
  std::erase_if(tweens_, [](auto& t) { return t->killed || t->nested; });

  std::erase_if(components_, [](const Ref<TweenComponent>& r) { return !r; });
  const size_t n = components_.size();
  // Unlike tweens, components are stepped at dt 0 too.
  for (size_t i = 0; i < n; ++i) {
    TweenComponent* c = components_[i].get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const float dt = c->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    scene().Guarded(c, "tween step", [&] { c->Step(dt); });
  }
}

}  // namespace engine::tween
