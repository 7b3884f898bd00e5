/*
 * Holds scene recipes by build index and at most one live scene, and swaps scenes at the end of a
 * frame. LoadScene and LoadSceneAsync only record a request; EndOfFrame carries it out through
 * LoadNow, so the calling scene is not destroyed in the middle of its own code. A request in
 * pending_ beats a background one in async_ and drops it. A definition has to be registered before
 * a load names it.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, SceneDefinition def) { defs_[buildIndex] = std::move(def); }

const SceneDefinition* SceneManager::Find(int buildIndex) const {
  auto it = defs_.find(buildIndex);
  return it == defs_.end() ? nullptr : &it->second;
}

int SceneManager::currentIndex() const { return current_ ? current_->buildIndex() : -1; }

void SceneManager::LoadScene(int buildIndex) {
  if (!Has(buildIndex)) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  // A later call in the same frame overwrites this, so the last request wins.
  pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!Has(buildIndex)) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  async_ = std::make_shared<AsyncOperation>();
  async_->buildIndex_ = buildIndex;
  // A copy, so AddPreload lengthens this load alone and not the registered definition.
  async_->preload_ = defs_.at(buildIndex).preload;
  return async_;
}

void SceneManager::LoadNow(int buildIndex) {
  const SceneDefinition* def = Find(buildIndex);
  if (!def) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  current_.reset();  // the old scene's OnDestroy steps run here
  engine_.resources.BeginScene();
  current_ = std::make_unique<Scene>(engine_, buildIndex, def->name);
  Scene& s = *current_;
  s.BeginBuild();
  s.Guarded(nullptr, ("building scene " + def->name).c_str(), [&] { def->build(s); });
  s.EndBuild();
}

void SceneManager::EndOfFrame() {
  if (async_ && !async_->done_) {
    AsyncOperation& op = *async_;
    const auto& preload = op.preload_;
    // One path is read per call: with three paths progress goes 0.3, 0.6, 0.9. An empty list is
    // ready at once and never reaches the division below.
    if (op.loaded_ < preload.size()) {
      const std::string& path = preload[op.loaded_++];
      // Read ahead for the next scene: its pictures decoded now, kept when it comes.
      if (current_)
        current_->Guarded(nullptr, "preloading", [&] {
          const auto sprites = engine_.resources.LoadSpritesUnder(path);
          engine_.resources.Reserve(sprites);
          if (Window* w = engine_.window()) w->Preload(sprites);
        });
    }
    // Exactly 0.9 once every step is taken (0.9 * 3 / 3 rounds below it).
    op.progress_ = op.loaded_ >= preload.size()
                       ? 0.9f
                       : 0.9f * static_cast<float>(op.loaded_) / static_cast<float>(preload.size());
    if (op.loaded_ >= preload.size() && op.allowSceneActivation && pending_ < 0) {
      auto keep = async_;  // the loading scene's routine may hold the last other reference
      // Cleared before the load, so a LoadSceneAsync made while the new scene builds is kept.
      async_.reset();
      if (Window* w = engine_.window()) w->FinishPreloads();
      LoadNow(keep->buildIndex_);
      keep->progress_ = 1.0f;
      keep->done_ = true;
      return;
    }
  }
  if (pending_ >= 0) {
    const int index = pending_;
    // Reset first for the same reason: a LoadScene made during the build waits for the next
    // frame's end.
    pending_ = -1;
    async_.reset();
    LoadNow(index);
  }
}

void SceneManager::Unload() { current_.reset(); }

}  // namespace engine
