#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/difficulty.h"
#include "core/next_level_settings.h"
#include "core/singleton.h"
#include "core/style.h"
#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/static_state.h"
#include "engine/task.h"
#include "engine/template_prototypes.h"
#include "engine/text.h"
#include "progression/power_upgrade.h"
#include "track/cube_spawn_chance.h"
#include "track/run_seams.h"

namespace engine {
class Entity;
struct EntityTemplate;
}  // namespace engine

namespace game {

class Cube;
class PlayerController;
struct DifficultySetting;
struct StyleData;
class UpgradeManager;

// Drives a run: works out the level, dresses the scene in its style, sets up the runner, lays the
// track ahead of the runner and pools the cubes it leaves behind, and counts down a continued run.
class LevelController : public Singleton<LevelController> {
 public:
  // Most cubes the first stretch lays, and most draws it makes.
  static constexpr int SAFETY_NET = 100;
  // Cubes laid in this run; read by the pickup spawner.
  static inline int CUBES_SPAWNED = 0;

  // A cube has been laid: placed, turned, reset.
  static inline engine::StaticEvent<Cube&> OnCubeSpawned;
  // A cube entity was created from a template; not raised for reused cubes.
  static inline engine::StaticEvent<Cube&> OnNewCubeCreated;
  // A left-behind cube went back into the pool.
  static inline engine::StaticEvent<Cube&> OnCubeDespawned;
  static inline engine::StaticEvent<const DifficultySetting&> OnDifficultyChanged;
  static inline engine::StaticEvent<Style> OnStyleChanged;

  // Copied from the track recipe chosen at run set-up.
  std::vector<CubeSpawnChance> spawnableCubes;
  const engine::EntityTemplate* fallBackCube = nullptr;
  int minimumActiveCubes = 10;
  int saveCubes = 6;
  float cubeSize = 0;
  // Designer-set: before play, pools the cubes the recipe's draws can have on the track at once,
  // so no cube entity is created once play has started. A kind is pooled for all but the rarest
  // streaks of it; in one, the fall-back cube, pooled for a whole track, is laid instead.
  bool warmPool = false;

  // Designer-set scene objects.
  engine::Ref<engine::Entity> initialSpawnPoint;  // where the first cube is laid
  engine::Ref<engine::Entity> cubeParent;         // parent of every cube entity created
  engine::Ref<engine::Entity> restartModel;       // shown during the resume countdown
  engine::Ref<engine::Text> timeRemainingText;    // the countdown digits
  engine::Ref<engine::Text> levelText;            // the level number
  engine::Ref<engine::MeshRenderer> background;   // receives the style's background material
  engine::Ref<PlayerController> player;
  // The upgrade tree that applies to the runner and the cube input; none buys nothing.
  const UpgradeManager* upgradeManager = nullptr;

  RunSeams seams;

  int GetLevel() const { return level; }
  Style GetStyle() const { return levelStyle; }
  Difficulty GetDifficulty() const { return difficulty; }
  // The bought steps of upgradeManager.
  std::vector<PowerUpgrade> GetUpgrades() const;
  // Continues a lost run: paused 3 seconds of game time with a countdown, then the runner is
  // invincible for 2 and revived.
  void ResumeGame(bool resetHealth);
  // Play held by a popup goes on after the same countdown, so the player sees what is coming
  // before the runner moves; no revive and no invincibility.
  void CountDownToPlay();
  // A held countdown stops showing and, let go, starts again from 3: it must not run out behind
  // a popup opened meanwhile.
  void HoldCountdown(bool held);
  bool IsCountingDown() const { return countdown.IsRunning(); }
  bool IsCountdownHeld() const { return countdownHeld; }
  // Draws and stores the next level's style, difficulty and goals in the player record.
  NextLevelSettings GenerateNewLevelSettings();

  // One weighted draw; returns the cubes it laid.
  int SpawnRandomCube();
  // The total weight of the entries that may be drawn once this many cubes have been laid.
  static float CandidateWeight(const std::vector<CubeSpawnChance>& entries, int cubesSpawned);
  // Each entry's chance of winning one draw once this many cubes have been laid.
  static std::vector<float> DrawChances(const std::vector<CubeSpawnChance>& entries,
                                        int cubesSpawned);
  // The template that a draw r, between 1 and that total, picks; none when no candidate wins.
  static const engine::EntityTemplate* DrawnTemplate(const std::vector<CubeSpawnChance>& entries,
                                                     int cubesSpawned, float r);
  // Lays one cube of a template that carries a Cube at its root.
  Cube& SpawnCube(const engine::EntityTemplate& cubeTemplate);

  int GetCubesPassed() const { return cubesPassed; }
  // The cube a press would turn next: the nearest laid cube the runner has not yet entered, or
  // none.
  Cube* NextTurnableCube() const;
  const std::vector<engine::Ref<Cube>>& GetAvailableCubes() const { return availableCubes; }
  const StyleData* GetStyleData() const { return styleData; }
  engine::Vec3 GetNextSpawnPoint() const { return nextSpawnPoint; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  // A cube to lay: a template carrying a Cube at its root (childIndex -1), or one child of a
  // section template, laid as a template of its own under that child's name.
  struct PlacableTemplate {
    const engine::EntityTemplate* source = nullptr;
    int childIndex = -1;
    std::string_view name;
  };
  // What a drawn template holds, learnt once by building it where no hook runs.
  struct TemplateShape {
    const engine::EntityTemplate* source = nullptr;
    bool carriesCube = false;
    std::vector<std::string> childNames;
    std::vector<PlacableTemplate> childCubes;
  };

  void LaySectionOrCube(const engine::EntityTemplate& drawn, int& laid);
  void LayFirstStretch();
  // A kind of cube and how many of it the warm pool holds, laid ones included.
  struct PoolShare {
    PlacableTemplate placable;
    int wanted = 0;
  };
  void PlanPool(float topSpeed);
  // Makes up to budget sleeping cubes of the plan; true once the pool holds all of it.
  bool WarmPool(int budget);
  engine::Task CO_WarmPool();
  void TimeController_OnStart();
  // Most cubes named so that draws laying a track of this many cubes are likely to have out of
  // the pool at once.
  int LikelyOutAtOnce(std::string_view name, int draws);
  bool PoolCanLay(const engine::EntityTemplate& drawn, const TemplateShape& shape);
  void AddPlacables(const engine::EntityTemplate& drawn, std::vector<PlacableTemplate>& placables,
                    int& largestDraw);
  Cube& SpawnCube(const PlacableTemplate& placable);
  Cube& GetPlacableCube(const PlacableTemplate& placable);
  Cube& CreateCube(const PlacableTemplate& placable);
  const TemplateShape& ShapeOf(const engine::EntityTemplate& drawn);
  engine::TemplatePrototypes& Prototypes();
  void Cube_OnCubeExited(Cube& cube);
  engine::Task CO_Despawn(engine::Ref<Cube> cube);
  void StartCountdown(bool revive);
  engine::Task CO_Countdown();
  void ShowRemaining(int seconds);

  int cubesPassed = 0;
  int level = 0;
  Style levelStyle = Style::JUNGLE;
  Difficulty difficulty = Difficulty::EASY;
  // Left-behind cubes in the order they entered; handed out in ascending CubeNumber.
  std::vector<engine::Ref<Cube>> availableCubes;
  // Laid cubes not yet left behind, nearest to the runner first.
  std::vector<engine::Ref<Cube>> trackCubes;
  const StyleData* styleData = nullptr;
  engine::Vec3 nextSpawnPoint;
  std::vector<std::unique_ptr<TemplateShape>> templateShapes;
  std::optional<engine::TemplatePrototypes> prototypes;
  engine::TaskHandle countdown;
  bool countdownRevives = false;
  bool countdownHeld = false;
  std::vector<PoolShare> poolPlan;
  bool poolWarm = false;

  static inline engine::ResetWithRuntime resetCount{[] { CUBES_SPAWNED = 0; }};
};

}  // namespace game
