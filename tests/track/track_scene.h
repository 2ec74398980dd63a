/*
 * Builds a small run scene for the track tests: templates for single cubes and for sections of
 * cubes, and a fixture that wires settings, style, runner and track driver together. The
 * constructor fills the preset data and stores the player record, Build creates the entities that
 * point at this data, and Frame or Seconds then steps the runtime. Cubes announced by the driver's
 * static events are collected in laid, and PassNextCube takes them off its front again. A derived
 * test can still adjust the data members before it calls Build.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/player_data.h"
#include "core/world_save_data.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/post_process_volume.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "goals/requirement_collection.h"
#include "pickups/interactable.h"
#include "runner/health.h"
#include "runner/player_controller.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/cube_rotator.h"
#include "track/cube_spawn_settings.h"
#include "track/difficulty_setting.h"
#include "track/level_controller.h"
#include "track/player_difficulty_setting.h"
#include "track/settings.h"
#include "track/style_data.h"
#include "track/style_manager.h"

namespace game::testing {

// Counts what the cube asks of it.
class RecordingInteractable : public Interactable {
 public:
  void Interact(engine::Entity&, engine::Entity&) override {}
  void Reset() override { ++resets; }
  void Disable() override { ++disables; }
  int resets = 0;
  int disables = 0;
};

// A cube as the content builds one: the cube, its rotator, its trigger volume and four faces; the
// first face holds an interactable.
inline void BuildCube(engine::Entity& root) {
  Cube& cube = root.AddComponent<Cube>();
  root.AddComponent<CubeRotator>();
  root.AddComponent<engine::Collider>().isTrigger = true;
  for (int side = 0; side < 4; ++side) {
    engine::Entity& faceEntity = root.CreateChild("Face" + std::to_string(side));
    CubeFace& face = faceEntity.AddComponent<CubeFace>();
    // The loop index is cast straight to the enum, so Face2 gets the enumerator with value 2.
    face.side = static_cast<CubeFace::Side>(side);
    face.spawnAt = &faceEntity.CreateChild("SpawnAt");
    if (side == 0) faceEntity.CreateChild("Pickup").AddComponent<RecordingInteractable>();
    cube.faceParents.emplace_back(&face);
  }
}

inline engine::EntityTemplate CubeTemplate(std::string name) {
  return {std::move(name), BuildCube};
}

// A section: children named after the section, one of them inactive, one without a cube.
inline engine::EntityTemplate SectionTemplate(std::string name, int cubes) {
  // The name is copied twice, once as the template's own and once into the lambda, because the
  // lambda runs after this function has returned.
  return {name, [name, cubes](engine::Entity& root) {
            for (int i = 0; i < cubes; ++i)
              BuildCube(root.CreateChild(name + "Cube" + std::to_string(i)));
            BuildCube(root.CreateChild(name + "Hidden"));
            // GetChild counts from zero, so the index equals the number of cubes and hits the
            // Hidden child made just above: with 3 cubes, children 0 to 2 stay active and child 3
            // is switched off. An extra child created before it would shift that index.
            root.GetChild(cubes).SetActive(false);
            root.CreateChild(name + "Decoration");
          }};
}

// The smallest run scene: presets, style, runner and track driver, with the player record
// holding the level's settings so creation draws nothing.
class TrackScene : public ::testing::Test {
 protected:
  // The presets store addresses of sibling members, so they hold only while the fixture stays
  // where it was constructed.
  TrackScene() {
    runnerValues.startSpeed = 5;
    runnerValues.maxSpeed = 10;
    runnerValues.startHealth = 3;
    runnerValues.startShield = 0;
    recipe.fallBackCube = &plain;
    recipe.cubeSize = 2;
    // One entry of chance 1 gives a total weight of exactly 1, the smallest total that can be
    // drawn from, so this entry wins.
    recipe.spawnableCubes = {{.chance = 1, .cubesToSpawn = &special}};
    // The null requirement only gives the collection a size of 1. The other difficulties get sizes
    // 2 and 3 below, so the size alone tells whose goals were taken.
    goals.requirements = {nullptr};
    preset.playerSettings = &runnerValues;
    preset.cubeSpawnSettings = {&recipe};
    preset.requirementCollections = {&goals};
    // The other difficulties, each with goals of its own (told apart by their number), so a drawn
    // difficulty always has its preset and shows which one it came from.
    for (int i = 0; i < 2; ++i) {
      otherGoals[i].requirements = std::vector<Requirement*>(static_cast<size_t>(i) + 2, nullptr);
      // The copy must come after preset is filled in. It shares the runner values and the cube
      // recipe with preset; difficulty and goals are then replaced.
      otherPresets[i] = preset;
      otherPresets[i].difficulty = static_cast<Difficulty>(i + 1);
      otherPresets[i].requirementCollections = {&otherGoals[i]};
    }
    style.style = Style::TEMPLE;
    style.background = std::make_shared<engine::Material>();
    style.skybox = std::make_shared<engine::Material>();
    style.profile = std::make_shared<engine::PostProcessProfile>();

    PlayerData record;
    record.levelsComplete = 4;
    record.nextLevelSettings = NextLevelSettings{Style::TEMPLE, Difficulty::EASY, {}};
    // This is static state outside the runtime, so every fixture writes its own record here, ahead
    // of the entities that Build creates.
    WorldSaveData::SetPlayerData(record);
  }

  // Builds the scene; the driver's first frame (set-up and first stretch) runs with Frame().
  void Build() {
    runtime.CreateEntity("Settings").AddComponent<Settings>().difficultySettings = {
        &preset, &otherPresets[0], &otherPresets[1]};
    runtime.CreateEntity("Styles").AddComponent<StyleManager>().styleDataList = styles;
    runtime.CreateEntity("Volume").AddComponent<engine::PostProcessVolume>();
    background = &runtime.CreateEntity("Background").AddComponent<engine::MeshRenderer>();
    spawnPoint = &runtime.CreateEntity("SpawnPoint");
    spawnPoint->GetTransform().SetPosition({1, 2, 3});
    cubeParent = &runtime.CreateEntity("Cubes");
    restartModel = &runtime.CreateEntity("RestartModel");
    restartModel->SetActive(false);
    remaining = &restartModel->CreateChild("Remaining").AddComponent<engine::Text>();
    levelLabel = &runtime.CreateEntity("Level").AddComponent<engine::Text>();
    engine::Entity& runner = runtime.Instantiate({"Runner", [this](engine::Entity& e) {
                                                    health = &e.AddComponent<Health>();
                                                    player = &e.AddComponent<PlayerController>();
                                                    player->health = health;
                                                    e.AddComponent<engine::Collider>();
                                                  }});
    runnerCollider = runner.GetComponent<engine::Collider>();
    // Both subscriptions come before the controller exists, so the cubes of its first stretch are
    // recorded too.
    LevelController::OnCubeSpawned.Subscribe(nullptr,
                                             [this](Cube& cube) { laid.emplace_back(&cube); });
    LevelController::OnNewCubeCreated.Subscribe(nullptr, [this](Cube&) { ++created; });
    controller = runtime
                     .Instantiate({"Level",
                                   [this](engine::Entity& e) {
                                     LevelController& c = e.AddComponent<LevelController>();
                                     c.initialSpawnPoint = spawnPoint;
                                     c.cubeParent = cubeParent;
                                     c.restartModel = restartModel;
                                     c.timeRemainingText = remaining;
                                     c.levelText = levelLabel;
                                     c.background = background;
                                     c.player = player;
                                   }})
                     .GetComponent<LevelController>();
    // Player and controller refer to each other, so this side can be set only after the controller
    // has been created.
    player->controller = controller;
  }

  void Frame(float seconds = 1.f / 60) { runtime.Step(seconds); }
  void Seconds(float seconds, float step = 0.05f) {
    // The bound is lowered by 1e-4 so that rounding in the summed float adds no extra step.
    // Seconds(0.1f) steps at 0 and 0.05 and stops at 0.1; a length that is no multiple of the step
    // is rounded up to whole steps.
    for (float t = 0; t < seconds - 1e-4f; t += step) Frame(step);
  }

  // Leaves the next cube of the track behind.
  void PassNextCube() {
    Cube& cube = *laid.front();
    laid.pop_front();
    cube.OnCubeExit();
  }

  // rfind from position 0 can match only at the very start, which makes this a prefix test. Cubes
  // already passed are not counted.
  int CountNamed(const std::string& prefix) const {
    int count = 0;
    for (const engine::Ref<Cube>& cube : laid)
      count += cube->GetEntity().name.rfind(prefix, 0) == 0;
    return count;
  }

  engine::Runtime runtime;
  engine::LogCapture log;
  // A cube instance carries its template's name, which is how tests tell fall-back cubes from
  // drawn ones.
  engine::EntityTemplate plain = CubeTemplate("Plain");
  engine::EntityTemplate special = CubeTemplate("Special");
  PlayerDifficultySetting runnerValues;
  CubeSpawnSettings recipe;
  RequirementCollection goals;
  DifficultySetting preset;  // EASY, the record's
  RequirementCollection otherGoals[2];
  DifficultySetting otherPresets[2];  // NORMAL and HARD
  StyleData style;
  std::vector<const StyleData*> styles{&style};

  engine::MeshRenderer* background = nullptr;
  engine::Entity* spawnPoint = nullptr;
  engine::Entity* cubeParent = nullptr;
  engine::Entity* restartModel = nullptr;
  engine::Text* remaining = nullptr;  // the countdown's digits, under the restart model
  engine::Text* levelLabel = nullptr;
  Health* health = nullptr;
  PlayerController* player = nullptr;
  engine::Collider* runnerCollider = nullptr;
  LevelController* controller = nullptr;
  std::deque<engine::Ref<Cube>> laid;  // in the order laid, minus those passed
  // Counts OnNewCubeCreated, separately from laid, which OnCubeSpawned fills.
  int created = 0;
};

}  // namespace game::testing
