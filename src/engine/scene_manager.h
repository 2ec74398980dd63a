#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace engine {

class Runtime;
class Scene;

// One entry of the build list: a scene's name and the builder that creates its entities.
struct SceneDefinition {
  std::string name;
  std::function<void(Scene&)> build;
};

// What notifications say about a scene; a copy, so it stays valid after the scene is gone.
struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// A load in the background. Progress climbs to 0.9 over several frames; the switch happens at the
// end of the frame in which it is there and activation is allowed, and then progress is 1.
class SceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int sceneIndex_ = -1;
  bool background_ = false;
  int framesLoading_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

// The build list and the loading of scenes. A load replaces the active scene at the end of a frame;
// entities kept across scene loads live in a scene of their own that is never unloaded.
class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);
  ~SceneManager();

  void SetBuildList(std::vector<SceneDefinition> scenes);
  int SceneCount() const { return static_cast<int>(buildList_.size()); }
  // -1 when no scene of the build list has that name.
  int IndexOf(std::string_view name) const;

  // Loads at the end of the current frame. An unknown scene is logged as an error and ignored.
  void LoadScene(int index);
  void LoadScene(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

  Scene& GetActiveScene() const { return *active_; }
  Scene& KeptScene() const { return *kept_; }

  // Frames a background load spends before it can activate.
  int backgroundLoadFrames = 4;

  Event<const SceneInfo&> sceneLoaded;
  Event<const SceneInfo&> sceneUnloaded;
  Event<const SceneInfo&, const SceneInfo&> activeSceneChanged;

 private:
  friend class Runtime;
  std::shared_ptr<SceneLoad> Request(int index, bool background);
  // Advances the oldest request; switches scenes when it is ready. Run at the end of a frame.
  void ProcessRequests();
  void Switch(int index);
  void DestroyAll();

  Runtime& runtime_;
  std::vector<SceneDefinition> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::deque<std::shared_ptr<SceneLoad>> requests_;
};

}  // namespace engine
