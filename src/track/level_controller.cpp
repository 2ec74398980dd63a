#include "track/level_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/extension_methods.h"
#include "core/player_data.h"
#include "core/time_controller.h"
#include "core/world_save_data.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/post_process_volume.h"
#include "engine/random.h"
#include "engine/render_settings.h"
#include "engine/runtime.h"
#include "progression/upgrade_manager.h"
#include "runner/health.h"
#include "runner/player_controller.h"
#include "track/cube.h"
#include "track/cube_rotator.h"
#include "track/cube_spawn_settings.h"
#include "track/difficulty_setting.h"
#include "track/player_difficulty_setting.h"
#include "track/settings.h"
#include "track/style_data.h"
#include "track/style_manager.h"

namespace game {

namespace {

// Designer references are checked where they are met, so a missing one fails that operation.
template <class T>
T& Required(T* object, const char* what) {
  if (!object) throw engine::InvalidOperationError(std::string("LevelController has no ") + what);
  return *object;
}

template <class T>
T& Required(const engine::Ref<T>& object, const char* what) {
  return Required(object.Get(), what);
}

// Enough for the track ahead, the cubes behind it and those waiting to be pooled.
constexpr size_t POOL_RESERVE = 64;
// A left-behind cube returns to the pool this long after it was passed.
constexpr float DESPAWN_SECONDS = 0.5f;
constexpr double POOL_SPREAD = 6;
// Cubes made each frame while the pool warms before play: about a tenth of a millisecond.
constexpr int CUBES_WARMED_A_FRAME = 8;

// A cube is of a placable kind when its entity's name holds the kind's name.
bool OfKind(const Cube* cube, std::string_view name) {
  return cube && cube->GetEntity().name.find(name) != std::string::npos;
}

int CountOfKind(const std::vector<engine::Ref<Cube>>& cubes, std::string_view name) {
  int count = 0;
  for (const engine::Ref<Cube>& cube : cubes) count += OfKind(cube.Get(), name);
  return count;
}

}  // namespace

void LevelController::OnCreate() {
  Singleton::OnCreate();
  const PlayerData record = WorldSaveData::GetPlayerData();
  if (engine::Text* label = levelText.Get()) label->text = std::to_string(record.NextLevel());
  const NextLevelSettings settings =
      record.nextLevelSettings ? *record.nextLevelSettings : GenerateNewLevelSettings();
  level = record.NextLevel();
  levelStyle = settings.style;
  difficulty = settings.difficulty;

  OnStyleChanged.Raise(levelStyle);

  availableCubes.clear();
  availableCubes.reserve(POOL_RESERVE);
  trackCubes.clear();
  trackCubes.reserve(POOL_RESERVE);
  nextSpawnPoint = Required(initialSpawnPoint, "initialSpawnPoint").GetTransform().Position();

  styleData = Required(StyleManager::Instance(), "StyleManager").GetByStyle(levelStyle);
  if (!styleData) {
    throw engine::InvalidOperationError("No style data for style " +
                                        std::to_string(static_cast<int>(levelStyle)));
  }
  Required(background, "background").material = styleData->background;
  engine::RenderSettings::Get().skybox = styleData->skybox;
  Required(GetRuntime().FindComponent<engine::PostProcessVolume>(), "post-processing volume")
      .profile = styleData->profile;

  CUBES_SPAWNED = 0;
  cubesPassed = 0;
}

void LevelController::OnEnable() {
  Cube::OnCubeExited.Subscribe(this, &LevelController::Cube_OnCubeExited);
}

void LevelController::OnDisable() {
  Cube::OnCubeExited.Unsubscribe(this, &LevelController::Cube_OnCubeExited);
  TimeController::OnStart.Unsubscribe(this, &LevelController::TimeController_OnStart);
}

void LevelController::OnFirstFrame() {
  const DifficultySetting& preset =
      Required(Settings::Instance(), "Settings").GetDifficultySetting(difficulty);
  const CubeSpawnSettings& recipe = *ExtensionMethods::Random(preset.cubeSpawnSettings);
  spawnableCubes = recipe.spawnableCubes;
  fallBackCube = recipe.fallBackCube;
  minimumActiveCubes = recipe.minimumActiveCubes;
  saveCubes = recipe.saveCubes;
  cubeSize = recipe.cubeSize;

  const PlayerDifficultySetting& runner =
      Required(preset.playerSettings, "runner settings in its preset");
  Required(player, "player").Init(runner);
  OnDifficultyChanged.Raise(preset);

  LayFirstStretch();
  // The rest of the pool is made while the start popup waits, a few cubes a frame, so the run
  // shows without waiting on it; play starting makes what is left at once.
  if (warmPool) {
    PlanPool(runner.maxSpeed);
    TimeController::OnStart.Subscribe(this, &LevelController::TimeController_OnStart);
    StartTask(CO_WarmPool());
  }

  if (seams.openStartPopup) {
    const int startLevel = WorldSaveData::GetPlayerData().NextLevel();
    const std::vector<Requirement*> goals =
        seams.runGoals ? seams.runGoals() : std::vector<Requirement*>{};
    seams.openStartPopup(startLevel, goals, StyleManager::Instance()->GetBlockers());
  }
}

void LevelController::LayFirstStretch() {
  int count = 0;
  int draws = 0;
  while (count < minimumActiveCubes && count <= SAFETY_NET) {
    if (count < saveCubes) {
      SpawnCube(Required(fallBackCube, "fallBackCube"));
      ++count;
      continue;
    }
    // Draws of templates that lay nothing would otherwise never end the stretch.
    if (draws == SAFETY_NET) {
      engine::Log::Error("First stretch stopped after " + std::to_string(SAFETY_NET) +
                         " draws with " + std::to_string(count) + " of " +
                         std::to_string(minimumActiveCubes) + " cubes laid");
      return;
    }
    ++draws;
    count += SpawnRandomCube();
  }
}

void LevelController::AddPlacables(const engine::EntityTemplate& drawn,
                                   std::vector<PlacableTemplate>& placables, int& largestDraw) {
  const TemplateShape& shape = ShapeOf(drawn);
  if (shape.carriesCube) {
    placables.push_back({&drawn, -1, drawn.name});
    largestDraw = std::max(largestDraw, 1);
    return;
  }
  placables.insert(placables.end(), shape.childCubes.begin(), shape.childCubes.end());
  largestDraw = std::max(largestDraw, static_cast<int>(shape.childCubes.size()));
}

void LevelController::PlanPool(float topSpeed) {
  std::vector<PlacableTemplate> placables;
  int largestDraw = 1;
  const engine::EntityTemplate& fallBack = Required(fallBackCube, "fallBackCube");
  AddPlacables(fallBack, placables, largestDraw);
  for (const CubeSpawnChance& entry : spawnableCubes) {
    if (entry.active && entry.cubesToSpawn)
      AddPlacables(*entry.cubesToSpawn, placables, largestDraw);
  }
  // Out of the pool at once: the cubes laid and not yet passed (an exit draws while at most twice
  // the minimum lie ahead, and the first stretch lays its fall-backs), and those passed within the
  // half second before they return, at the runner's top speed (one more for the frame it may pass
  // that speed by).
  const int ahead = std::max(2 * minimumActiveCubes, saveCubes) + largestDraw;
  const int returning =
      cubeSize > 0 ? static_cast<int>(std::ceil(DESPAWN_SECONDS * topSpeed / cubeSize)) + 1 : 0;
  const int capacity = ahead + returning;
  poolPlan.clear();
  for (const PlacableTemplate& placable : placables) {
    // The fall-back stands in for a kind whose sleeping cubes are all out, so it alone is pooled
    // for a whole track of it.
    const int wanted = placable.source == &fallBack
                           ? capacity
                           : std::min(capacity, LikelyOutAtOnce(placable.name, capacity));
    poolPlan.push_back({placable, wanted});
  }
}

bool LevelController::WarmPool(int budget) {
  for (const PoolShare& share : poolPlan) {
    // Laid cubes count: they come back to the pool once passed.
    int held = CountOfKind(availableCubes, share.placable.name) +
               CountOfKind(trackCubes, share.placable.name);
    for (; held < share.wanted; ++held) {
      if (budget-- <= 0) return false;
      Cube& cube = CreateCube(share.placable);
      // Laid cubes that came back are reused first; these wait, asleep, for a run that needs them.
      cube.CubeNumber = std::numeric_limits<int>::max();
      cube.GetEntity().SetActive(false);
      availableCubes.emplace_back(&cube);
    }
  }
  poolWarm = true;
  return true;
}

engine::Task LevelController::CO_WarmPool() {
  // From the frame after the one that shows the run.
  do {
    co_await engine::NextFrame{};
  } while (!poolWarm && !WarmPool(CUBES_WARMED_A_FRAME));
}

void LevelController::TimeController_OnStart() {
  if (!poolWarm) WarmPool(std::numeric_limits<int>::max());
}

int LevelController::LikelyOutAtOnce(std::string_view name, int draws) {
  // The chances change only where an entry's bounds begin or end.
  std::vector<int> moments{0};
  for (const CubeSpawnChance& entry : spawnableCubes) {
    moments.push_back(entry.spawnOnlyAfter);
    if (entry.spawnOnlyBefore != 0) moments.push_back(entry.spawnOnlyBefore + 1);
  }
  double most = 0;
  for (int cubesSpawned : moments) {
    const std::vector<float> chances = DrawChances(spawnableCubes, cubesSpawned);
    // The cubes of this kind one draw lays: their mean and mean square.
    double mean = 0, meanSquare = 0;
    for (size_t i = 0; i < spawnableCubes.size(); ++i) {
      const engine::EntityTemplate* drawn = spawnableCubes[i].cubesToSpawn;
      if (chances[i] <= 0 || !drawn) continue;
      const TemplateShape& shape = ShapeOf(*drawn);
      const double laid = shape.carriesCube
                              ? (drawn->name == name ? 1 : 0)
                              : static_cast<double>(std::count(shape.childNames.begin(),
                                                               shape.childNames.end(), name));
      mean += chances[i] * laid;
      meanSquare += chances[i] * laid * laid;
    }
    // Six standard deviations above the mean of a track's worth of draws: a streak longer than
    // that is too rare to pool for, and the fall-back is laid in its place.
    const double variance = std::max(0.0, meanSquare - mean * mean);
    most = std::max(most, draws * mean + POOL_SPREAD * std::sqrt(draws * variance));
  }
  return static_cast<int>(std::ceil(most));
}

bool LevelController::PoolCanLay(const engine::EntityTemplate& drawn, const TemplateShape& shape) {
  if (shape.carriesCube) return CountOfKind(availableCubes, drawn.name) > 0;
  for (const std::string& child : shape.childNames) {
    const auto needed = std::count(shape.childNames.begin(), shape.childNames.end(), child);
    if (CountOfKind(availableCubes, child) < needed) return false;
  }
  return true;
}

namespace {

bool IsCandidate(const CubeSpawnChance& entry, int cubesSpawned) {
  if (!entry.active) return false;
  if (entry.spawnOnlyBefore != 0 && entry.spawnOnlyBefore < cubesSpawned) return false;
  return entry.spawnOnlyAfter == 0 || entry.spawnOnlyAfter <= cubesSpawned;
}

}  // namespace

float LevelController::CandidateWeight(const std::vector<CubeSpawnChance>& entries,
                                       int cubesSpawned) {
  float total = 0;
  for (const CubeSpawnChance& entry : entries) {
    if (IsCandidate(entry, cubesSpawned)) total += entry.chance;
  }
  return total;
}

std::vector<float> LevelController::DrawChances(const std::vector<CubeSpawnChance>& entries,
                                                int cubesSpawned) {
  std::vector<float> chances(entries.size(), 0.f);
  const float total = CandidateWeight(entries, cubesSpawned);
  if (total < 1) return chances;
  // As DrawnTemplate reads a draw between 1 and the total: each entry wins the part of that range
  // its weight covers.
  float s = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!IsCandidate(entries[i], cubesSpawned)) continue;
    const float from = std::max(s, 1.f);
    const float to = std::min(s + entries[i].chance, total);
    if (total == 1) {
      chances[i] = s < 1 && 1 <= s + entries[i].chance ? 1.f : 0.f;
    } else if (to > from) {
      chances[i] = (to - from) / (total - 1);
    }
    s += entries[i].chance;
  }
  return chances;
}

const engine::EntityTemplate* LevelController::DrawnTemplate(
    const std::vector<CubeSpawnChance>& entries, int cubesSpawned, float r) {
  float s = 0;
  for (const CubeSpawnChance& entry : entries) {
    if (!IsCandidate(entry, cubesSpawned)) continue;
    if (r > s && r <= s + entry.chance) return entry.cubesToSpawn;
    s += entry.chance;
  }
  return nullptr;
}

int LevelController::SpawnRandomCube() {
  const float total = CandidateWeight(spawnableCubes, CUBES_SPAWNED);
  const engine::EntityTemplate* drawn = nullptr;
  // The draw starts at 1: below a total of 1 it has no range, and no candidate could win.
  if (total >= 1) {
    drawn = DrawnTemplate(spawnableCubes, CUBES_SPAWNED, engine::Random::Range(1.f, total));
  }
  if (!drawn) {
    engine::Log::Warning("Falling back to default");
    drawn = &Required(fallBackCube, "fallBackCube");
  }

  const TemplateShape* shape = &ShapeOf(*drawn);
  if (poolWarm && !PoolCanLay(*drawn, *shape)) {
    engine::Log::Debug("No sleeping cube for " + drawn->name + ": laying the fall-back");
    drawn = &Required(fallBackCube, "fallBackCube");
    shape = &ShapeOf(*drawn);
  }
  if (shape->carriesCube) {
    SpawnCube(PlacableTemplate{drawn, -1, drawn->name});
    return 1;
  }
  for (const PlacableTemplate& child : shape->childCubes) SpawnCube(child);
  return static_cast<int>(shape->childCubes.size());
}

Cube& LevelController::SpawnCube(const engine::EntityTemplate& cubeTemplate) {
  return SpawnCube(PlacableTemplate{&cubeTemplate, -1, cubeTemplate.name});
}

Cube& LevelController::SpawnCube(const PlacableTemplate& placable) {
  const int quarterTurns = engine::Random::Range(0, 4);
  Cube& cube = GetPlacableCube(placable);
  cube.GetEntity().SetActive(true);
  cube.GetTransform().SetPosition(nextSpawnPoint);
  cube.CubeNumber = CUBES_SPAWNED++;
  Required(cube.GetCubeRotator(), "CubeRotator on a laid cube").Rotate(true, quarterTurns, 0);
  cube.Reset();
  nextSpawnPoint += engine::Vec3::Forward() * cubeSize;
  trackCubes.emplace_back(&cube);
  OnCubeSpawned.Raise(cube);
  return cube;
}

Cube& LevelController::GetPlacableCube(const PlacableTemplate& placable) {
  size_t best = availableCubes.size();
  for (size_t i = 0; i < availableCubes.size(); ++i) {
    const Cube* pooled = availableCubes[i].Get();
    if (!OfKind(pooled, placable.name)) continue;
    if (best == availableCubes.size() || pooled->CubeNumber < availableCubes[best]->CubeNumber) {
      best = i;
    }
  }
  if (best == availableCubes.size()) return CreateCube(placable);
  Cube& reused = *availableCubes[best];
  availableCubes.erase(availableCubes.begin() + static_cast<std::ptrdiff_t>(best));
  return reused;
}

Cube& LevelController::CreateCube(const PlacableTemplate& placable) {
  engine::Runtime& runtime = GetRuntime();
  engine::Entity& parent = Required(cubeParent, "cubeParent");
  const engine::Vec3 createdAt{0, 0, 10};
  engine::Entity* copy = nullptr;
  if (placable.childIndex < 0) {
    copy = &runtime.Instantiate(*placable.source, createdAt, engine::Quat::Identity(), &parent);
  } else {
    // A template is a builder: a child is copied by building the section where no hook runs and
    // moving that child out.
    engine::Entity& section = Prototypes().Build(*placable.source);
    copy = &section.GetChild(placable.childIndex);
    copy->GetTransform().SetPosition(createdAt);
    copy->GetTransform().SetRotation(engine::Quat::Identity());
    copy->SetParent(&parent, true);
    runtime.Destroy(section);
  }
  Cube* cube = copy->GetComponent<Cube>();
  if (!cube) {
    runtime.Destroy(*copy);
    throw engine::InvalidOperationError("Template '" + std::string(placable.name) +
                                        "' carries no cube");
  }
  OnNewCubeCreated.Raise(*cube);
  return *cube;
}

const LevelController::TemplateShape& LevelController::ShapeOf(
    const engine::EntityTemplate& drawn) {
  for (const auto& shape : templateShapes) {
    if (shape->source == &drawn) return *shape;
  }
  auto shape = std::make_unique<TemplateShape>();
  shape->source = &drawn;
  std::vector<int> childIndices;
  Prototypes().Inspect(drawn, [&](const engine::Entity& prototype) {
    shape->carriesCube = prototype.GetComponent<Cube>() != nullptr;
    if (shape->carriesCube) return;
    for (int i = 0; i < prototype.ChildCount(); ++i) {
      const engine::Entity& child = prototype.GetChild(i);
      if (!child.ActiveSelf() || !child.GetComponent<Cube>()) continue;
      childIndices.push_back(i);
      shape->childNames.push_back(child.name);
    }
  });
  // Views into childNames are taken once the list no longer grows.
  for (size_t i = 0; i < childIndices.size(); ++i) {
    shape->childCubes.push_back({&drawn, childIndices[i], shape->childNames[i]});
  }
  templateShapes.push_back(std::move(shape));
  return *templateShapes.back();
}

engine::TemplatePrototypes& LevelController::Prototypes() {
  if (!prototypes) prototypes.emplace("TrackPrototypes", &GetEntity());
  return *prototypes;
}

Cube* LevelController::NextTurnableCube() const {
  for (const engine::Ref<Cube>& cube : trackCubes) {
    if (cube && cube->IsActive) return cube.Get();
  }
  return nullptr;
}

void LevelController::Cube_OnCubeExited(Cube& cube) {
  std::erase_if(trackCubes, [&](const engine::Ref<Cube>& laid) { return !laid || laid == &cube; });
  const int passed = cubesPassed;
  cubesPassed = passed + 1;
  if (passed >= CUBES_SPAWNED - 2 * minimumActiveCubes) SpawnRandomCube();
  StartTask(CO_Despawn(&cube));
}

engine::Task LevelController::CO_Despawn(engine::Ref<Cube> cube) {
  co_await engine::WaitSeconds(DESPAWN_SECONDS);
  if (!cube) co_return;
  cube->Disable();
  availableCubes.push_back(cube);
  OnCubeDespawned.Raise(*cube);
}

void LevelController::ResumeGame(bool resetHealth) {
  TimeController::PauseGame();
  if (resetHealth) {
    Required(Required(player, "player").GetHealth(), "Health on its runner").SetHealth(2, 1);
  }
  StartCountdown(true);
}

void LevelController::CountDownToPlay() {
  TimeController::PauseGame();
  StartCountdown(false);
}

void LevelController::StartCountdown(bool revive) {
  // A countdown started over a running one starts again, still owing the revive it was for.
  if (countdown.IsRunning()) {
    StopTask(countdown);
    revive = revive || countdownRevives;
  }
  countdownRevives = revive;
  countdown = StartTask(CO_Countdown());
}

void LevelController::HoldCountdown(bool held) {
  countdownHeld = held;
}

void LevelController::ShowRemaining(int seconds) {
  if (engine::Text* label = timeRemainingText.Get()) label->text = std::to_string(seconds);
}

engine::Task LevelController::CO_Countdown() {
  for (;;) {
    int remaining = 3;
    Required(restartModel, "restartModel").SetActive(true);
    while (remaining > 0 && !countdownHeld) {
      ShowRemaining(remaining);
      remaining -= 1;
      co_await engine::WaitSeconds(1);
    }
    if (!countdownHeld) break;
    Required(restartModel, "restartModel").SetActive(false);
    co_await engine::WaitWhile([this] { return countdownHeld; });
  }
  Required(restartModel, "restartModel").SetActive(false);
  TimeController::ResumeGame();
  if (countdownRevives) {
    Required(Required(player, "player").GetHealth(), "Health on its runner").SetInvincible(2, true);
  }
}

NextLevelSettings LevelController::GenerateNewLevelSettings() {
  PlayerData record = WorldSaveData::GetPlayerData();
  NextLevelSettings next;
  next.style = static_cast<Style>(engine::Random::Range(0, STYLE_COUNT));
  next.difficulty = static_cast<Difficulty>(engine::Random::Range(0, DIFFICULTY_COUNT));
  next.requirements = Required(Settings::Instance(), "Settings")
                          .GetDifficultySetting(next.difficulty)
                          .RandomRequirements();
  record.nextLevelSettings = next;
  WorldSaveData::SetPlayerData(record);
  return next;
}

std::vector<PowerUpgrade> LevelController::GetUpgrades() const {
  return upgradeManager ? upgradeManager->GetUpgrades(true) : std::vector<PowerUpgrade>{};
}

}  // namespace game
