/*
 * Builds the island scene from IslandContent: services and cameras first, then the grid with its
 * terrain and areas, the character, the input and the interface. The parts share one IslandGrid,
 * which records the land, the area of each cell and what stands where; the walker and path finder
 * keep pointers to the walk grid inside it. The order matters, because the grid must be complete
 * before its entity wakes and the later parts need the camera rig and the walker. The content is
 * held by reference and must outlive the scene definition.
 */
#include "content/island_scene.h"

#include <string>

#include "content/audio_builders.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/interface_builders.h"
#include "content/island_cameras.h"
#include "content/island_terrain.h"
#include "content/scene_services.h"
#include "content/shape_piece.h"
#include "content/shop_screen.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/mesh_renderer.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "monetisation/ad_player.h"
#include "monetisation/open_store.h"
#include "platform/camera_brain.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "platform/virtual_camera.h"
#include "progression/chest_ui.h"
#include "progression/xp_meter.h"
#include "ui/level_loader.h"
#include "ui/play_level.h"
#include "ui/reward_display.h"
#include "ui/ui_manager.h"
#include "world/altar.h"
#include "world/altar_glow.h"
#include "world/area.h"
#include "world/box_interactable.h"
#include "world/camera_follow.h"
#include "world/character.h"
#include "world/island_grid.h"
#include "world/island_intro.h"
#include "world/path_preview.h"
#include "world/rotation_interactable.h"
#include "world/world_controller.h"
#include "world/world_input.h"
#include "world/world_trigger.h"
#include "world/zoomout.h"

namespace content {
namespace {

using Tile = IslandContent::Tile;
using Kind = IslandContent::Kind;

// A rock has no case of its own and takes the last colour. The loader admits only four shape
// names, so nothing else reaches that line from island.json.
engine::Color ShapeColor(const std::string& shape) {
  if (shape == "log") return {0.45f, 0.30f, 0.17f, 1};
  if (shape == "pillar") return {0.80f, 0.76f, 0.66f, 1};
  if (shape == "statue") return {0.62f, 0.64f, 0.58f, 1};
  return {0.50f, 0.47f, 0.44f, 1};
}

// Pillar and log share the cylinder, and a rock falls through to the sphere.
engine::Mesh ShapeMesh(const std::string& shape) {
  if (shape == "log") return engine::Mesh::Cylinder;
  if (shape == "pillar") return engine::Mesh::Cylinder;
  if (shape == "statue") return engine::Mesh::Capsule;
  return engine::Mesh::Sphere;
}

// How an obstacle turns away or a box lid opens, as the content says.
void SetTurn(game::RotationInteractable& turner, engine::Entity& target,
             const IslandContent::Interactable& thing) {
  // The target is the part that moves, not the whole interactable: the model of an obstacle, the
  // hinge of a box.
  turner.target = &target;
  turner.rotation = thing.rotation;
  turner.duration = thing.duration;
  turner.ease = thing.ease;
  turner.removeObjectAfter = thing.removeAfter;
}

// Carries the price and the question asked before paying. The trigger is returned so that the
// caller can adjust it and record it in the grid.
game::WorldTrigger& AddTrigger(engine::Entity& entity, game::WorldInteractable& interactable,
                               const IslandContent::Interactable& thing) {
  auto& trigger = entity.AddComponent<game::WorldTrigger>();
  trigger.interactable = &interactable;
  trigger.artifactCost = thing.cost;
  trigger.confirmationheader = thing.confirmationHeader;
  trigger.formattedConfirmation = thing.confirmation;
  return trigger;
}

// Builds the entity under its area, adds the component and trigger for its kind, then links the
// result to the area and registers it with the grid. Every case must set both made and trigger,
// since the shared lines at the end use them unchecked.
game::WorldInteractable& BuildInteractable(engine::Entity& areaEntity, game::Area& area,
                                           const IslandContent::Interactable& thing,
                                           const GameContent& content, game::IslandGrid& grid) {
  const IslandContent& island = content.Island();
  engine::Entity& entity = areaEntity.CreateChild(thing.key);
  const engine::Vec3 at = island.CellCentre(thing.cell);
  entity.GetTransform().SetPosition(at);
  // The close-up view stands 12 units above the cell and 9 back along z: for an object at (3, 0,
  // 2) that is (3, 12, -7).
  const engine::Vec3 closeUp = at + engine::Vec3{0, 12, -9};
  game::WorldInteractable* made = nullptr;
  game::WorldTrigger* trigger = nullptr;
  switch (thing.kind) {
    // Only the model turns. The camera and the trigger sit beside it or on its parent, so they
    // stay where they are.
    case Kind::Obstacle: {
      engine::Entity& model = BuildShape(entity, "Model", ShapeMesh(thing.shape), {0, 1.1f, 0},
                                         {1.4f, 1.6f, 1.4f}, ShapeColor(thing.shape));
      VirtualCameraAt(entity, "CloseUp", closeUp, at, CLOSE_UP_PRIORITY, island.camera.fieldOfView);
      auto& obstacle = entity.AddComponent<game::RotationInteractable>();
      obstacle.type = game::InteractableType::OBSTACLE;
      SetTurn(obstacle, model, thing);
      // The area asks itself whether it is clear as soon as the obstacle is paid for: a player
      // who leaves the island at once still finds the area open on return.
      obstacle.OnInteract.AddContentListener(&area, [&area] { area.UpdateArea(); });
      made = &obstacle;
      trigger = &AddTrigger(entity, obstacle, thing);
      break;
    }
    case Kind::Box: {
      BuildShape(entity, "Chest", engine::Mesh::Cube, {0, 0.55f, 0}, {1.3f, 0.8f, 0.9f},
                 {0.62f, 0.40f, 0.18f, 1});
      // The hinge is an empty entity on the chest's upper edge. The chest is centred at height
      // 0.55 and is 0.8 high and 0.9 deep, so its top lies at 0.55 + 0.4 = 0.95 and its edge at
      // 0.45.
      engine::Entity& hinge = entity.CreateChild("Lid");
      hinge.GetTransform().SetLocalPosition({0, 0.95f, 0.45f});
      // The lid is shifted back by the hinge's own 0.45, which centres it over the chest while it
      // still swings about the edge instead of its middle.
      BuildShape(hinge, "Top", engine::Mesh::Cube, {0, 0.12f, -0.45f}, {1.35f, 0.25f, 0.95f},
                 {0.85f, 0.64f, 0.22f, 1});
      auto& box = entity.AddComponent<game::BoxInteractable>();
      box.type = game::InteractableType::REWARD;
      SetTurn(box, hinge, thing);
      box.lootTable = thing.lootTable;
      // Taken from the popup templates, so these must be in the content before the scene is built.
      box.rewardPopup = content.IslandPopupTemplates().reward;
      made = &box;
      trigger = &AddTrigger(entity, box, thing);
      break;
    }
    case Kind::Altar: {
      BuildShape(entity, "Base", engine::Mesh::Cube, {0, 0.4f, 0}, {1.5f, 0.5f, 1.5f},
                 {0.55f, 0.55f, 0.62f, 1});
      engine::Entity& crystal = BuildShape(entity, "Crystal", engine::Mesh::Pyramid, {0, 1.4f, 0},
                                           {0.9f, 1.5f, 0.9f}, {0.55f, 0.80f, 1.0f, 1});
      // Lying flat round the altar's foot.
      engine::Entity& halo = BuildShapePiece(entity,
                                             {engine::Mesh::Torus,
                                              {0, 0.7f, 0},
                                              {90, 0, 0},
                                              {2.8f, 2.8f, 1.6f},
                                              {1.0f, 0.92f, 0.55f, 0.75f}},
                                             "Halo");
      // The altar gets this camera for its blend, standing where an obstacle's close-up would.
      engine::Entity& blend = VirtualCameraAt(entity, "BlendCamera", closeUp, at, CLOSE_UP_PRIORITY,
                                              island.camera.fieldOfView);
      auto& altar = entity.AddComponent<game::Altar>();
      altar.type = game::InteractableType::REWARD;
      // Altars never wear out: each visit opens the upgrades again, for free.
      altar.state = game::InteractableState::AVAILABLE;
      altar.altarTitle = thing.title;
      altar.upgradeManager = thing.tree;
      altar.altarUIPrefab = content.IslandPopupTemplates().altar;
      altar.cameraBlend = &blend;
      auto& glow = entity.AddComponent<game::AltarGlow>();
      glow.altar = &altar;
      glow.crystal = crystal.GetComponent<engine::MeshRenderer>();
      glow.halo = &halo;
      made = &altar;
      // The content is const, so the price is cleared on a copy. Altars from island.json already
      // have a cost of 0; this holds the rule for any other source as well.
      IslandContent::Interactable free = thing;
      free.cost = 0;
      trigger = &AddTrigger(entity, altar, free);
      // Together with the state set above, this keeps the altar usable: it is available before the
      // first visit and returns to available after each one.
      trigger->stateAfterTrigger = game::InteractableState::AVAILABLE;
      break;
    }
  }
  made->key = thing.key;
  made->area = &area;
  // The grid learns the cell, the interactable and its trigger together. Without this entry the
  // object would stand in the scene but be missing from the grid's occupants.
  grid.occupants.push_back({thing.cell, made, trigger});
  return *made;
}

// Creates the areas in content order and then translates the content's area numbers into pointers
// to them, cell by cell.
void BuildAreas(engine::Scene& scene, const GameContent& content, game::IslandGrid& grid) {
  const IslandContent& island = content.Island();
  std::vector<game::Area*> areas;
  for (const IslandContent::Area& data : island.areas) {
    engine::Entity& entity = scene.CreateEntity("Area_" + data.key);
    auto& area = entity.AddComponent<game::Area>();
    area.key = data.key;
    area.state = data.state;
    for (const IslandContent::Interactable& thing : data.interactables) {
      BuildInteractable(entity, area, thing, content, grid);
    }
    // The list's size before this area is added is its own index: 0 for the first, 1 for the
    // second. BuildFog thus gets the same number that areaOfCell uses.
    BuildFog(entity, area, static_cast<int>(areas.size()), island);
    areas.push_back(&area);
  }
  // Cells that belong to no area keep the default value they get here.
  grid.areaOf.resize(island.tiles.size());
  for (size_t i = 0; i < island.tiles.size(); ++i) {
    const int area = island.areaOfCell[i];
    if (area >= 0) grid.areaOf[i] = areas[static_cast<size_t>(area)];
  }
}

// Footsteps lie just above the highest ground tile.
constexpr float FOOTSTEP_HEIGHT = 0.14f;

// Given to the path preview as its footstep factory. The two prints lie 0.32 to either side and,
// by half of that, 0.16 behind and 0.16 ahead, so they read as a stride rather than a pair
// standing still.
engine::Entity& MakeFootstep(engine::Entity& parent) {
  engine::Entity& step = parent.CreateChild("Footstep");
  const engine::Color print{0.98f, 0.96f, 0.88f, 0.85f};
  for (const float side : {-0.32f, 0.32f}) {
    BuildShape(step, "Print", engine::Mesh::Puff, {side, 0, side * 0.5f}, {0.42f, 0.06f, 0.72f},
               print);
  }
  return step;
}

// The walker with its body: it stands still or strides as it walks, and the playing camera
// keeps it in view while it does.
platform::GridWalker& BuildCharacter(engine::Scene& scene, const IslandContent& island,
                                     game::IslandGrid& grid, const IslandCameraRig& rig) {
  engine::Entity& entity = scene.CreateEntity("Character");
  auto& walker = entity.AddComponent<platform::GridWalker>();
  // The walker keeps a pointer into the island's grid, so the grid has to outlive it. It is set
  // before PlaceOn, which puts the walker on a cell.
  walker.grid = &grid.grid;
  walker.cellsPerSecond = island.walkSpeed;
  walker.PlaceOn(island.start);
  const engine::Color coat{0.95f, 0.45f, 0.25f, 1};
  BuildShape(entity, "Body", engine::Mesh::Capsule, {0, 1.1f, 0}, {0.8f, 1.0f, 0.8f}, coat);
  BuildShape(entity, "Head", engine::Mesh::Sphere, {0, 2.25f, 0}, {0.62f, 0.62f, 0.62f},
             {0.98f, 0.82f, 0.66f, 1});
  // The hat's brim points where the character is going.
  BuildShape(entity, "Hat", engine::Mesh::Cone, {0, 2.75f, 0.08f}, {0.7f, 0.5f, 0.7f},
             {0.22f, 0.30f, 0.55f, 1});
  entity.AddComponent<engine::Animator>();
  auto& character = entity.AddComponent<game::Character>();
  character.walkSpeed = 1;  // the stride at full pace
  // The intro belongs to the camera rig, which is built before there is a character to give it.
  rig.intro->character = &entity;
  // Copied out of the rig because the functions below run long after the rig, a local of the scene
  // builder, is gone. Capturing it by reference would leave them with a dangling one.
  game::CameraFollow* follow = rig.follow;
  engine::Entity* camera = rig.playing;
  walker.OnMoving.Subscribe(&character, [&character, &entity, follow, camera] {
    // With the camera at (10, 15, -4) and the character at (10, 0, 5), the offset becomes (0, 15,
    // -9), and following keeps the camera at just that distance. The offset is set before the
    // target, so following never starts with the one from an earlier walk.
    character.Walk();
    // Followed from where the player left the camera, so setting off never jumps the view.
    follow->offset = camera->GetTransform().Position() - entity.GetTransform().Position();
    follow->target = &entity;
  });
  walker.OnIdle.Subscribe(&character, [&character, follow] {
    character.Idle();
    // Letting go of the target stops the following, which is why the next walk has to measure its
    // offset afresh.
    follow->target.Reset();
  });
  return walker;
}

// Passes the label's entity from BuildInterface to the path preview, which is created after it.
struct IslandHud {
  engine::Entity* pathCost = nullptr;
};

// The counters and the level, the dice and chest buttons, the zoom, the play, shop, settings and
// tutorial buttons, and the label a planned walk's cost shows in.
IslandHud BuildInterface(engine::Scene& scene, const GameContent& content,
                         platform::VirtualCamera& zoomedOut) {
  // The shop is built before the menu because the menu's shop button needs its entity.
  engine::Entity& store = BuildShop(scene, content);
  engine::Entity& menu = BuildMenu(scene, content, ISLAND_MENU_PLAY.layout);
  // The shop and the zoomed-out camera are the scene's, not the menu's.
  auto& opener = menu.AddComponent<game::OpenStore>();
  opener.store = &store;
  AddMenuAction(menu, content, ISLAND_MENU_SHOP, [&opener] { opener.Open(); });

  const WidgetLayout& layout = content.Layout(ISLAND_MENU_ZOOM.layout);
  // The layout's path is resolved inside the menu that was just built, so the zoom component goes
  // on the menu's existing button.
  engine::Entity& zoomButton = layout.Place(ISLAND_MENU_ZOOM.path).In(menu);
  auto& zoom = zoomButton.AddComponent<game::Zoomout>();
  zoom.zoomInSprite = "zoom_in";
  zoom.zoomOutSprite = "zoom_out";
  zoom.zoomImage = zoomButton.GetComponent<engine::Image>();
  // The zoomed-out camera comes from the rig, so the rig must be built before the interface.
  zoom.cam = &zoomedOut;
  AddMenuAction(menu, content, ISLAND_MENU_ZOOM, [&zoom] { zoom.ToggleZoom(); });

  return {&layout.Place("SafeArea/PathCost").In(menu)};
}

}  // namespace

engine::SceneDefinition IslandScene(const GameContent& content) {
  // The definition holds a function, so nothing is built until it runs, and each run builds from
  // the content as it is then.
  return {ISLAND_SCENE, [&content](engine::Scene& scene) {
            const IslandContent& island = content.Island();
            BuildLoadingScreen(scene, content);
            BuildLevelLoader(scene, content);
            BuildInventory(scene, content);
            BuildExperience(scene, content);
            BuildNotifications(scene, content);
            game::UIManager& popups = BuildPopupManager(scene, content);
            // The island shows an interstitial on arrival and rolls the die for an ad.
            popups.GetEntity().AddComponent<game::AdPlayer>();
            BuildSoundManager(scene, content);
            BuildMusicPlayer(scene, content, content.Sounds().menuSongs);

            const IslandCameraRig rig = BuildCameraRig(scene, island);
            BuildMainCamera(scene, island);

            engine::Entity& islandEntity = scene.CreateEntity("Island");
            islandEntity.SetActive(false);  // the grid is filled before it wakes
            // Adding the component to an inactive entity leaves time to fill its fields before it
            // wakes.
            auto& grid = islandEntity.AddComponent<game::IslandGrid>();
            grid.grid = platform::WalkGrid(island.width, island.height, {}, island.cellSize);
            grid.land.resize(island.tiles.size());
            for (size_t i = 0; i < island.tiles.size(); ++i) {
              // One flag per cell, in the same row-by-row order as the tiles. The test matches the
              // loader's rule for where things may stand.
              grid.land[i] = island.tiles[i] == Tile::Sand || island.tiles[i] == Tile::Ground;
            }
            BuildTerrain(islandEntity, island);
            BuildAreas(scene, content, grid);
            // Comes after the land, the occupants and the areas are all in, and before the entity
            // wakes.
            grid.Refresh();
            islandEntity.SetActive(true);

            // Needs the finished grid to stand on and the rig to hook the camera following to.
            platform::GridWalker& walker = BuildCharacter(scene, island, grid, rig);

            engine::Entity& world = scene.CreateEntity("World");
            // Kept asleep like the island, so the path finder and the input wake with all their
            // references set.
            world.SetActive(false);
            auto& finder = world.AddComponent<platform::GridPathFinder>();
            finder.grid = &grid.grid;
            finder.walker = &walker;
            finder.isBlocked = [] {
              // Asked anew on each call, because popups come and go while the scene runs. Without
              // a manager nothing counts as blocked; with one, an open popup does.
              game::UIManager* manager = game::UIManager::Instance();
              return manager && manager->HasPopup();
            };
            world.AddComponent<game::WorldController>();
            auto& input = world.AddComponent<game::WorldInput>();
            input.island = &grid;
            input.pathFinder = &finder;
            input.walker = &walker;
            world.SetActive(true);

            const IslandHud hud = BuildInterface(scene, content, *rig.zoomedOut);
            // Added after the interface because it writes into the cost label there. It shares the
            // path finder and walker with the input, so it previews the same paths the input works
            // with.
            auto& preview = world.AddComponent<game::PathPreview>();
            preview.pathFinder = &finder;
            preview.walker = &walker;
            preview.costLabel = hud.pathCost->GetComponent<engine::RectTransform>();
            // The PathCost part must have a child named Label, since the result is used at once.
            preview.costText = hud.pathCost->FindChild("Label")->GetComponent<engine::Text>();
            preview.footstepHeight = FOOTSTEP_HEIGHT;
            preview.makeFootstep = MakeFootstep;
          }};
}

}  // namespace content
