#pragma once
// Scenes by build index (0 main menu, 1 level select, 2 loading, 3 battle),
// each built by code (scenes/). Loads take effect at the end of the frame in
// which they are asked for; a background load preloads the scene's resources
// a step per frame (their pictures decoded off the frame loop, see
// Window::Preload), reads progress 0.9 once every step is taken and switches
// only when activation is allowed, first waiting for any picture still being
// decoded (so a scripted run switches at the same frame on any machine).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

struct SceneDefinition {
  std::string name;
  /// Creates the scene's objects, components and their tuning values.
  std::function<void(Scene&)> build;
  /// Sprite folders, sheets or atlas groups (sub-folders included) a
  /// background load reads ahead, a step per frame (their pictures decoded
  /// then, and kept for the scene).
  std::vector<std::string> preload;
};

class AsyncOperation {
 public:
  /// 0..0.9 while loading, 0.9 when ready to switch, 1 once switched.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false, a ready load waits at 0.9.
  bool allowSceneActivation = true;
  /// Reads this sprite folder or sheet ahead too, after the scene's own
  /// (what only the caller knows the scene will show: a level's enemies).
  void AddPreload(std::string path) { preload_.push_back(std::move(path)); }

 private:
  friend class SceneManager;
  std::vector<std::string> preload_;
  int buildIndex_ = 0;
  size_t loaded_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(int buildIndex, SceneDefinition def);
  bool Has(int buildIndex) const { return defs_.count(buildIndex) > 0; }
  const SceneDefinition* Find(int buildIndex) const;

  /// Replaces the current scene at the end of this frame. Throws for an unknown index.
  void LoadScene(int buildIndex);
  /// Starts a background load (one at a time; a newer one replaces an older).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Replaces the current scene now (start-up and tests; never from inside a callback).
  void LoadNow(int buildIndex);

  Scene* current() const { return current_.get(); }
  /// -1 before the first load.
  int currentIndex() const;

  /// Phase 6: carries out a requested load, advances a background one.
  void EndOfFrame();
  /// Destroys the current scene (engine shutdown).
  void Unload();

 private:
  Engine& engine_;
  std::map<int, SceneDefinition> defs_;
  std::unique_ptr<Scene> current_;
  int pending_ = -1;
  std::shared_ptr<AsyncOperation> async_;
};

}  // namespace engine
