#include "content/run_scene.h"

#include "content/audio_builders.h"
#include "content/cube_builder.h"
#include "content/game_content.h"
#include "content/interface_builders.h"
#include "content/scene_services.h"
#include "content/shape_piece.h"
#include "content/widget_layout.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_body.h"
#include "engine/post_process_volume.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "goals/level_finished.h"
#include "goals/requirement_controller.h"
#include "goals/ui_listener.h"
#include "monetisation/ad_player.h"
#include "monetisation/ad_shower.h"
#include "pickups/activatable.h"
#include "pickups/collectable_spawner.h"
#include "pickups/collection_manager.h"
#include "pickups/heart_regeneration_power_up.h"
#include "pickups/magnet.h"
#include "pickups/magnet_power_up.h"
#include "pickups/time_power_up.h"
#include "progression/xp_manager.h"
#include "runner/collectable_score_manager.h"
#include "runner/distance_score_manager.h"
#include "runner/distance_tracker.h"
#include "runner/health.h"
#include "runner/health_display.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "runner/score_total.h"
#include "track/cube_face_controller.h"
#include "track/despawn_cube_trigger.h"
#include "track/level_controller.h"
#include "track/settings.h"
#include "track/style_manager.h"
#include "ui/custom_popup_opener.h"
#include "ui/game_start_popup.h"
#include "ui/reward_display.h"
#include "ui/run_interruption.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// Where the runner's feet touch the top of a cube of the usual size (cubes are 2 units).
constexpr float RUNNER_HEIGHT = 1.35f;

// The volume the magnet power-up switches on: pickups it meets fly to the runner. Its entity has
// no PlayerController, so meeting it is never a touch.
void BuildMagnet(engine::Entity& runner, const MagnetVolume& settings) {
  engine::Entity& volume = runner.CreateChild("Magnet");
  auto& reach = volume.AddComponent<engine::Collider>();
  reach.shape = engine::Collider::Shape::Sphere;
  reach.radius = settings.radius;
  reach.isTrigger = true;
  auto& magnet = volume.AddComponent<game::Magnet>();
  magnet.magnetCollider = &reach;
  magnet.target = &runner;
  // A faint glow round the runner's feet while the magnet pulls. A ring as wide as the reach
  // would be a band metres thick, since a torus thickens as it is scaled, and covered the
  // lower half of the screen.
  constexpr float GLOW_ACROSS = 2.8f;
  engine::Entity& field = BuildShape(volume, "Field", engine::Mesh::Torus, {0, -0.3f, 0},
                                     {GLOW_ACROSS, GLOW_ACROSS, 0.3f}, {0.35f, 0.75f, 1, 0.3f});
  field.GetTransform().SetLocalEulerAngles({90, 0, 0});
  magnet.fieldModel = &field;
}

game::PlayerController& BuildRunner(engine::Entity& runner, const RunRules::Health& caps,
                                    bool endless) {
  runner.GetTransform().SetPosition({0, RUNNER_HEIGHT, 0});
  runner.AddComponent<engine::PhysicsBody>();
  auto& body = runner.AddComponent<engine::Collider>();
  body.shape = engine::Collider::Shape::Sphere;
  body.radius = 0.4f;
  auto& health = runner.AddComponent<game::Health>();
  health.maxHealth = caps.maxHealth;
  health.maxShields = caps.maxShields;
  auto& animator = runner.AddComponent<engine::Animator>();
  auto& player = runner.AddComponent<game::PlayerController>();
  player.health = &health;
  player.characterAnimator = &animator;
  BuildShape(runner, "Character", engine::Mesh::Capsule, {0, 0.1f, 0}, {0.6f, 0.9f, 0.6f},
             {0.95f, 0.55f, 0.2f, 1});

  // Behind the runner: a cube that has left this volume has been passed.
  engine::Entity& despawn = runner.CreateChild("DespawnTrigger");
  despawn.GetTransform().SetLocalPosition({0, -RUNNER_HEIGHT, -3.5f});
  auto& volume = despawn.AddComponent<engine::Collider>();
  volume.size = {3, 3, 0.5f};
  volume.isTrigger = true;
  despawn.AddComponent<game::DespawnCubeTrigger>();

  if (endless) health.invulnerable = true;
  return player;
}

void BuildCamera(engine::Entity& runner, engine::MeshRenderer*& background) {
  engine::Entity& camera = runner.CreateChild("MainCamera");
  camera.tag = "MainCamera";
  camera.GetTransform().SetLocalPosition({0, 4.5f, -7});
  camera.GetTransform().SetLocalEulerAngles({22, 0, 0});
  camera.AddComponent<engine::Camera>();
  // Far behind everything the camera sees: the style's background fills the view up to a little
  // above the horizon (22 degrees above the camera's axis), and the style's sky shows over it.
  engine::Entity& backdrop = BuildShape(camera, "Background", engine::Mesh::Quad, {0, -27, 400},
                                        {900, 426, 1}, engine::Color::White());
  background = backdrop.GetComponent<engine::MeshRenderer>();
}

// Each power-up sits on its button of the overlay, which drives it.
void BuildPowerups(engine::Entity& overlay, const GameContent& content, game::Health& health) {
  const WidgetLayout& layout = content.Layout("run_overlay");
  for (const PowerupDefinition* definition : content.Powerups()) {
    engine::Entity& place = layout.Place(definition->button).In(overlay);
    game::Powerup* effect = nullptr;
    switch (definition->kind) {
      case PowerupKind::HEART_REGENERATION: {
        auto& hearts = place.AddComponent<game::HeartRegenerationPowerUp>();
        hearts.health = &health;
        hearts.heartsToRegenerate = definition->heartsToRegenerate;
        effect = &hearts;
        break;
      }
      case PowerupKind::MAGNET:
        effect = &place.AddComponent<game::MagnetPowerUp>();
        break;
      case PowerupKind::SLOW_TIME: {
        auto& slow = place.AddComponent<game::TimePowerUp>();
        slow.scale = definition->scale;
        slow.aberrationScale = definition->aberrationScale;
        effect = &slow;
        break;
      }
    }
    effect->activatableName = definition->name;
    effect->duration = definition->duration;
    effect->cooldown = definition->cooldown;
    effect->item = definition->item;
    effect->upgrades = definition->upgrades;

    auto& button = place.AddComponent<game::Activatable>();
    button.powerup = effect;
    button.icon = &layout.Slot<engine::Image>(definition->button).In(overlay);
    button.colors = &definition->colors;
    button.cooldownOverlay =
        &layout.Slot<engine::Image>(definition->button + "/Cooldown").In(overlay);
    button.usesLeftUI = &layout.Slot<engine::Text>(definition->button + "/Uses").In(overlay);
    layout.Slot<engine::Button>(definition->button)
        .In(overlay)
        .onClick.AddContentListener(&button, [&button] { button.Use(); });
  }
}

// What a run counts and what it lays besides the track: the goals and their rows, the pickups
// due on empty faces, the tally of what was taken, the distance and the scores. It must listen
// before the track driver's first frame, so it is made before the driver.
void BuildRunRules(engine::Scene& scene, const GameContent& content, game::PlayerController& player,
                   bool endless) {
  RunOverlay overlay = BuildRunOverlay(scene, content);
  // The overlay's heart and shield icons follow the runner's health.
  auto& display = overlay.root->AddComponent<game::HealthDisplay>();
  display.health = player.GetHealth();
  for (engine::Entity* heart : overlay.hearts) display.healthImages.emplace_back(heart);
  for (engine::Entity* shield : overlay.shields) display.shieldImages.emplace_back(shield);
  BuildPowerups(*overlay.root, content, *player.GetHealth());
  // The balance a coin continue is paid from stays in sight during the run.
  const WidgetLayout& overlayLayout = content.Layout("run_overlay");
  auto& coins =
      overlayLayout.Place("SafeArea/Coins").In(*overlay.root).AddComponent<game::RewardDisplay>();
  coins.item = content.Roles().coin;
  coins.rewardText = &overlayLayout.Slot<engine::Text>("SafeArea/Coins/Value").In(*overlay.root);

  engine::Entity& rules = scene.CreateEntity("RunRules");
  rules.AddComponent<game::CollectableSpawner>().collectableSpawnChances = content.SpawnChances();
  rules.AddComponent<game::CollectionManager>();
  // The distance is measured where the runner is.
  auto& tracker = player.GetEntity().AddComponent<game::DistanceTracker>();
  tracker.health = player.GetHealth();
  tracker.scaleToMetres = content.Rules().distance.scaleToMetres;
  tracker.milestoneBase = content.Rules().distance.milestoneBase;
  tracker.nextMilestoneIncrease = content.Rules().distance.nextMilestoneIncrease;
  auto& distanceScore = rules.AddComponent<game::DistanceScoreManager>();
  distanceScore.tracker = &tracker;
  distanceScore.multiplierText = overlay.multiplier;
  distanceScore.upgrades = content.FindTree("score");
  // The overlay shows one score: the distance's and that of every scoring kind of pickup, which
  // the score tree raises alike.
  std::vector<engine::Ref<game::ScoreManager>> counters{&distanceScore};
  for (const GameContent::ScoredPickup& scored : content.ScoredPickups()) {
    auto& pickupScore = rules.AddComponent<game::CollectableScoreManager>();
    pickupScore.subscribeToInteractable = scored.pickup;
    pickupScore.pointsPerValue = scored.score;
    pickupScore.upgrades = content.FindTree("score");
    counters.emplace_back(&pickupScore);
  }
  auto& total = rules.AddComponent<game::ScoreTotal>();
  total.text = overlay.score;
  total.counters = std::move(counters);
  // An endless run has no goals, so nothing ends it.
  if (endless) return;
  auto& goals = rules.AddComponent<game::RequirementController>();
  goals.canvas = overlay.goalRows;
  goals.reqUIPrefab = content.GoalRow();
  // The end of the run: it pays a win and opens the won or lost popup.
  auto& finished = rules.AddComponent<game::LevelFinished>();
  finished.scoreSprite = "score";
  finished.gameWonPopup = content.WonPopup();
  finished.gameLostPopup = content.LostPopup();
  finished.maxAds = content.Rules().outcome.maxAds;
  finished.levelCompleteReward = content.Rules().outcome.levelCompleteReward;
  finished.rewardAmount = content.Rules().outcome.rewardAmount;
}

// The popup manager and what it works with: the canvas popups open on, the ad player, and the
// experience service that lives for the whole game.
void BuildRunServices(engine::Scene& scene, const GameContent& content) {
  engine::Entity& ui = BuildPopupManager(scene, content).GetEntity();
  auto& endScreens = ui.AddComponent<game::UIListener>();
  endScreens.gameWonPrefab = content.EndScreenWon();
  endScreens.gameLostPrefab = content.EndScreenLost();
  ui.AddComponent<game::AdPlayer>();
  ui.AddComponent<game::AdShower>();
  ui.AddComponent<game::RunInterruption>();
  BuildExperience(scene, content);
}

}  // namespace

engine::SceneDefinition RunScene(const GameContent& content, RunSceneOptions options) {
  return {RUN_SCENE, [&content, options](engine::Scene& scene) {
            // The presets and styles must be registered, and the styles listening, before the
            // track driver is created; roots wake in the order they are made.
            // The inventory lives for the whole game; a second copy in a reloaded run goes away.
            BuildInventory(scene, content);

            BuildSoundManager(scene, content);
            BuildMusicPlayer(scene, content, content.Sounds().runSongs);

            engine::Entity& services = scene.CreateEntity("RunServices");
            auto& settings = services.AddComponent<game::Settings>();
            settings.difficultySettings = content.Presets();
            settings.coinsToRestart = content.Rules().coinsToRestart;
            services.AddComponent<game::StyleManager>().styleDataList = content.Styles();
            scene.CreateEntity("PostProcessing").AddComponent<engine::PostProcessVolume>();

            engine::Entity& spawnPoint = scene.CreateEntity("SpawnPoint");
            engine::Entity& cubes = scene.CreateEntity("Cubes");
            // Shown over the runner wherever the run has got to, as the camera rides with it.
            const RunCountdown countdown = BuildRunCountdown(scene, content);

            engine::Entity& runner = scene.CreateEntity("Runner");
            game::PlayerController& player =
                BuildRunner(runner, content.Rules().health, options.endless);
            BuildMagnet(runner, content.Magnet());
            engine::MeshRenderer* background = nullptr;
            BuildCamera(runner, background);

            BuildRunServices(scene, content);
            BuildRunRules(scene, content, player, options.endless);

            engine::Entity& driver = scene.CreateEntity("LevelController");
            auto& controller = driver.AddComponent<game::LevelController>();
            controller.initialSpawnPoint = &spawnPoint;
            controller.cubeParent = &cubes;
            controller.restartModel = countdown.panel;
            controller.timeRemainingText = countdown.remaining;
            controller.levelText = countdown.level;
            controller.background = background;
            controller.player = &player;
            controller.upgradeManager = content.FindTree("runner");
            controller.warmPool = true;
            player.controller = &controller;
            // The start popup: the player starts the run from it.
            const engine::EntityTemplate* startPopup = content.StartPopup();
            controller.seams.openStartPopup =
                [startPopup](int level, const std::vector<game::Requirement*>& goals,
                             const std::vector<const game::BlockerInfo*>& blockers) {
                  game::GameStartPopup::Open(startPopup, level, goals, blockers);
                };
            // Reads the level's style, which the driver knows once it is created.
            driver.AddComponent<game::CubeFaceController>().facesPerStyle = content.FacesPerStyle();
            auto& input = driver.AddComponent<game::InputController>();
            input.detectionLayer = 1u << CUBE_LAYER;
            input.swipeDetectionDistance = content.Rules().input.swipeDetectionDistance;
            input.doubleClickTime = content.Rules().input.doubleClickTime;
          }};
}

}  // namespace content
