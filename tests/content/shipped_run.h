#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/run_scene.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "runner/player_controller.h"
#include "track/level_controller.h"
#include "ui/game_start_popup.h"
#include "ui/start_popup_finder.h"

namespace content {

// The run level as the game builds it from the shipped content, stepped frame by frame. Whatever
// must be in place before the level is built (a saved record, a subscription) goes between
// LoadContent and LoadRun.
class ShippedRun : public ::testing::Test {
 protected:
  void LoadContent(uint64_t seed,
                   const std::filesystem::path& folder = GameContent::DefaultFolder()) {
    engine::Random::InitState(seed);
    content = GameContent::Load(folder);
    content->Publish();
  }
  // Steps the load and the driver's first frame: the start popup is then open.
  void LoadRun(RunSceneOptions options = {}) {
    GameStart game;
    game.run = options;
    runtime.Scenes().SetBuildList(GameScenes(*content, game));
    runtime.Scenes().LoadScene(RUN_SCENE_INDEX);
    Frames(2);
    track = game::LevelController::Instance();
    ASSERT_NE(track, nullptr);
    player = track->player.Get();
  }
  // The player presses play on the start popup, which then closes out of the way.
  void PressPlay() {
    game::GameStartPopup* start = game::OpenStartPopup();
    ASSERT_NE(start, nullptr);
    start->playButton->onClick.Invoke();
  }
  void Frames(int count, float seconds = 1 / 60.f) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }

  // Content first: it outlives the runtime, whose teardown still reaches its assets.
  std::unique_ptr<GameContent> content;
  engine::Runtime runtime;
  game::LevelController* track = nullptr;
  game::PlayerController* player = nullptr;
};

}  // namespace content
