#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "ui/loading_screen.h"

namespace game {

// Switches scenes in the background behind the current scene's loading screen, which shows a
// random tip, the progress and an animated "Loading". Lives as long as the game runs.
class LevelLoader : public Singleton<LevelLoader> {
 public:
  static constexpr float STEP_SECONDS = 0.2f;
  // Progress of a background load stops here until the switch.
  static constexpr float LOADED_PROGRESS = 0.9f;

  // The current scene's, found on every scene load.
  engine::Ref<LoadingScreen> loadingScreen;
  // Designer-set sprites; with none, a load shows the screen without a tip.
  std::vector<std::string> loadingScreenTips;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // No guard against a load already running.
  void LoadLevel(int sceneIndex);

 private:
  void SceneManager_OnSceneLoaded(const engine::SceneInfo& scene);
  void HideLoadingScreen();
  engine::Task LoadTask(int sceneIndex);
  engine::Task ProgressTask(std::shared_ptr<const engine::SceneLoad> load);
};

}  // namespace game
