#include "content/island_scene.h"

#include <string>

#include "content/audio_builders.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/interface_builders.h"
#include "content/scene_services.h"
#include "content/shape_piece.h"
#include "content/shop_screen.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "monetisation/ad_player.h"
#include "monetisation/open_store.h"
#include "platform/camera_brain.h"
#include "platform/grid_path_finder.h"
#include "platform/grid_walker.h"
#include "platform/virtual_camera.h"
#include "progression/chest_ui.h"
#include "ui/level_loader.h"
#include "ui/play_level.h"
#include "ui/reward_display.h"
#include "ui/ui_manager.h"
#include "world/altar.h"
#include "world/area.h"
#include "world/box_interactable.h"
#include "world/island_grid.h"
#include "world/rotation_interactable.h"
#include "world/world_controller.h"
#include "world/world_input.h"
#include "world/world_trigger.h"

namespace content {
namespace {

using Tile = IslandContent::Tile;
using Kind = IslandContent::Kind;

// Close-ups outbid the overview camera while an obstacle turns or an altar is open.
constexpr int OVERVIEW_PRIORITY = 10;
constexpr int CLOSE_UP_PRIORITY = 20;

engine::Vec3 CellCentre(const IslandContent& island, platform::GridCell cell) {
  return {static_cast<float>(cell.x) * island.cellSize, 0,
          static_cast<float>(cell.y) * island.cellSize};
}

// Looks from a point at another; the overview and the close-ups are all placed this way.
void Aim(engine::Entity& entity, engine::Vec3 from, engine::Vec3 at) {
  entity.GetTransform().SetPosition(from);
  entity.GetTransform().SetRotation(engine::Quat::LookRotation(at - from));
}

engine::Entity& VirtualCameraAt(engine::Entity& parent, const std::string& name, engine::Vec3 from,
                                engine::Vec3 at, int priority, float fieldOfView) {
  engine::Entity& entity = parent.CreateChild(name);
  Aim(entity, from, at);
  auto& camera = entity.AddComponent<platform::VirtualCamera>();
  camera.priority = priority;
  camera.fieldOfView = fieldOfView;
  return entity;
}

// The ground as blocks a little apart in height and shade, so it reads as land in a sea.
void BuildTiles(engine::Entity& island, const IslandContent& content) {
  const float size = content.cellSize;
  const float middle = (static_cast<float>(content.width) - 1) * size / 2;
  BuildShape(island, "Sea", engine::Mesh::Cube, {middle, -0.6f, middle},
             {static_cast<float>(content.width) * size * 3, 0.2f,
              static_cast<float>(content.height) * size * 3},
             {0.13f, 0.42f, 0.62f, 1});
  engine::Entity& tiles = island.CreateChild("Tiles");
  for (int y = 0; y < content.height; ++y) {
    for (int x = 0; x < content.width; ++x) {
      const Tile tile = content.TileAt({x, y});
      if (tile == Tile::Water) continue;
      const float shade = 0.94f + 0.06f * static_cast<float>((x * 7 + y * 13) % 5) / 4;
      engine::Color color = tile == Tile::Sand   ? engine::Color{0.86f, 0.78f, 0.55f, 1}
                            : tile == Tile::Wall ? engine::Color{0.45f, 0.43f, 0.40f, 1}
                                                 : engine::Color{0.36f, 0.62f, 0.30f, 1};
      color = {color.r * shade, color.g * shade, color.b * shade, 1};
      const float height =
          tile == Tile::Wall ? 1.6f : 0.5f + 0.05f * static_cast<float>((x + y) % 3);
      BuildShape(tiles, "Tile", engine::Mesh::Cube,
                 CellCentre(content, {x, y}) + engine::Vec3{0, height / 2 - 0.5f, 0},
                 {size, height, size}, color);
    }
  }
}

engine::Color ShapeColor(const std::string& shape) {
  if (shape == "log") return {0.45f, 0.30f, 0.17f, 1};
  if (shape == "pillar") return {0.80f, 0.76f, 0.66f, 1};
  if (shape == "statue") return {0.62f, 0.64f, 0.58f, 1};
  return {0.50f, 0.47f, 0.44f, 1};
}

engine::Mesh ShapeMesh(const std::string& shape) {
  if (shape == "log") return engine::Mesh::Cylinder;
  if (shape == "pillar") return engine::Mesh::Cylinder;
  if (shape == "statue") return engine::Mesh::Capsule;
  return engine::Mesh::Sphere;
}

game::WorldTrigger& AddTrigger(engine::Entity& entity, game::WorldInteractable& interactable,
                               const IslandContent::Interactable& thing) {
  auto& trigger = entity.AddComponent<game::WorldTrigger>();
  trigger.interactable = &interactable;
  trigger.artifactCost = thing.cost;
  trigger.confirmationheader = thing.confirmationHeader;
  trigger.formattedConfirmation = thing.confirmation;
  return trigger;
}

game::WorldInteractable& BuildInteractable(engine::Entity& areaEntity, game::Area& area,
                                           const IslandContent::Interactable& thing,
                                           const GameContent& content, game::IslandGrid& grid) {
  const IslandContent& island = content.Island();
  engine::Entity& entity = areaEntity.CreateChild(thing.key);
  const engine::Vec3 at = CellCentre(island, thing.cell);
  entity.GetTransform().SetPosition(at);
  const engine::Vec3 closeUp = at + engine::Vec3{0, 12, -9};
  game::WorldInteractable* made = nullptr;
  game::WorldTrigger* trigger = nullptr;
  switch (thing.kind) {
    case Kind::Obstacle: {
      engine::Entity& model = BuildShape(entity, "Model", ShapeMesh(thing.shape), {0, 1.1f, 0},
                                         {1.4f, 1.6f, 1.4f}, ShapeColor(thing.shape));
      VirtualCameraAt(entity, "CloseUp", closeUp, at, CLOSE_UP_PRIORITY, island.fieldOfView);
      auto& obstacle = entity.AddComponent<game::RotationInteractable>();
      obstacle.type = game::InteractableType::OBSTACLE;
      obstacle.target = &model;
      obstacle.rotation = thing.rotation;
      obstacle.duration = thing.duration;
      obstacle.ease = thing.ease;
      obstacle.removeObjectAfter = thing.removeAfter;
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
      engine::Entity& hinge = entity.CreateChild("Lid");
      hinge.GetTransform().SetLocalPosition({0, 0.95f, 0.45f});
      BuildShape(hinge, "Top", engine::Mesh::Cube, {0, 0.12f, -0.45f}, {1.35f, 0.25f, 0.95f},
                 {0.85f, 0.64f, 0.22f, 1});
      auto& box = entity.AddComponent<game::BoxInteractable>();
      box.type = game::InteractableType::REWARD;
      box.target = &hinge;
      box.rotation = thing.rotation;
      box.duration = thing.duration;
      box.ease = thing.ease;
      box.removeObjectAfter = thing.removeAfter;
      box.lootTable = thing.lootTable;
      box.rewardPopup = content.IslandPopupTemplates().reward;
      made = &box;
      trigger = &AddTrigger(entity, box, thing);
      break;
    }
    case Kind::Altar: {
      BuildShape(entity, "Base", engine::Mesh::Cube, {0, 0.4f, 0}, {1.5f, 0.5f, 1.5f},
                 {0.55f, 0.55f, 0.62f, 1});
      BuildShape(entity, "Crystal", engine::Mesh::Pyramid, {0, 1.4f, 0}, {0.9f, 1.5f, 0.9f},
                 {0.55f, 0.80f, 1.0f, 1});
      engine::Entity& blend = VirtualCameraAt(entity, "BlendCamera", closeUp, at, CLOSE_UP_PRIORITY,
                                              island.fieldOfView);
      auto& altar = entity.AddComponent<game::Altar>();
      altar.type = game::InteractableType::REWARD;
      // Altars never wear out: each visit opens the upgrades again, for free.
      altar.state = game::InteractableState::AVAILABLE;
      altar.altarTitle = thing.title;
      altar.upgradeManager = thing.tree;
      altar.altarUIPrefab = content.IslandPopupTemplates().altar;
      altar.cameraBlend = &blend;
      made = &altar;
      IslandContent::Interactable free = thing;
      free.cost = 0;
      trigger = &AddTrigger(entity, altar, free);
      trigger->stateAfterTrigger = game::InteractableState::AVAILABLE;
      break;
    }
  }
  made->key = thing.key;
  made->area = &area;
  grid.occupants.push_back({thing.cell, made, trigger});
  return *made;
}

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
    areas.push_back(&area);
  }
  grid.areaOf.resize(island.tiles.size());
  for (size_t i = 0; i < island.tiles.size(); ++i) {
    const int area = island.areaOfCell[i];
    if (area >= 0) grid.areaOf[i] = areas[static_cast<size_t>(area)];
  }
}

// The counters, the dice and chest buttons, and the play, shop, settings and tutorial buttons.
void BuildInterface(engine::Scene& scene, const GameContent& content) {
  engine::Entity& store = BuildShop(scene, content);
  engine::Entity& menu =
      BuildMenu(scene, content, ISLAND_MENU_PLAY, [] { game::PlayLevel::Play(RUN_SCENE_INDEX); });
  AddShellActions(menu, content, ISLAND_MENU_SETTINGS, ISLAND_MENU_TUTORIAL);
  auto& opener = menu.AddComponent<game::OpenStore>();
  opener.store = &store;
  AddMenuAction(menu, content, ISLAND_MENU_SHOP, [&opener] { opener.Open(); });
  AddMenuAction(menu, content, ISLAND_MENU_DICE, [] {
    if (game::UIManager* popups = game::UIManager::Instance()) popups->OpenDicePopup();
  });

  const WidgetLayout& layout = content.Layout(ISLAND_MENU_CHEST.layout);
  engine::Entity& chestPlace = layout.Place(ISLAND_MENU_CHEST.path).In(menu);
  auto& chest = chestPlace.AddComponent<game::ChestUI>();
  chest.openChestPrefab = content.IslandPopupTemplates().chest;
  chest.chestButton = chestPlace.GetComponent<engine::Button>();
  chest.textHolder = chestPlace.FindChild("Badge");
  chest.chestAmountText =
      chestPlace.FindChild("Badge")->FindChild("Count")->GetComponent<engine::Text>();
  AddMenuAction(menu, content, ISLAND_MENU_CHEST, [&chest] { chest.OpenNext(); });

  const GameContent::WellKnownItems& roles = content.Roles();
  const std::pair<const char*, const game::Item*> counters[] = {
      {"SafeArea/Moves", roles.moves},
      {"SafeArea/Artifacts", roles.artifact},
      {"SafeArea/Coins", roles.coin}};
  for (const auto& [path, item] : counters) {
    engine::Entity& place = layout.Place(path).In(menu);
    auto& display = place.AddComponent<game::RewardDisplay>();
    display.item = item;
    display.rewardText = place.FindChild("Value")->GetComponent<engine::Text>();
  }
}

}  // namespace

engine::SceneDefinition IslandScene(const GameContent& content) {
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

            engine::Entity& cameraEntity = scene.CreateEntity("MainCamera");
            cameraEntity.tag = "MainCamera";
            cameraEntity.AddComponent<engine::Camera>().fieldOfView = island.fieldOfView;
            cameraEntity.AddComponent<platform::CameraBrain>().blendTime = island.blendTime;
            Aim(cameraEntity, island.cameraPosition, island.cameraLookAt);
            engine::Entity& cameras = scene.CreateEntity("Cameras");
            VirtualCameraAt(cameras, "Overview", island.cameraPosition, island.cameraLookAt,
                            OVERVIEW_PRIORITY, island.fieldOfView);

            engine::Entity& islandEntity = scene.CreateEntity("Island");
            islandEntity.SetActive(false);  // the grid is filled before it wakes
            auto& grid = islandEntity.AddComponent<game::IslandGrid>();
            grid.grid = platform::WalkGrid(island.width, island.height, {}, island.cellSize);
            grid.land.resize(island.tiles.size());
            for (size_t i = 0; i < island.tiles.size(); ++i) {
              grid.land[i] = island.tiles[i] == Tile::Sand || island.tiles[i] == Tile::Ground;
            }
            BuildTiles(islandEntity, island);
            BuildAreas(scene, content, grid);
            grid.Refresh();
            islandEntity.SetActive(true);

            engine::Entity& character = scene.CreateEntity("Character");
            auto& walker = character.AddComponent<platform::GridWalker>();
            walker.grid = &grid.grid;
            walker.cellsPerSecond = island.walkSpeed;
            walker.PlaceOn(island.start);
            BuildShape(character, "Body", engine::Mesh::Capsule, {0, 1.2f, 0}, {0.8f, 1.1f, 0.8f},
                       {0.95f, 0.45f, 0.25f, 1});

            engine::Entity& world = scene.CreateEntity("World");
            world.SetActive(false);
            auto& finder = world.AddComponent<platform::GridPathFinder>();
            finder.grid = &grid.grid;
            finder.walker = &walker;
            finder.isBlocked = [] {
              game::UIManager* manager = game::UIManager::Instance();
              return manager && manager->HasPopup();
            };
            world.AddComponent<game::WorldController>();
            auto& input = world.AddComponent<game::WorldInput>();
            input.island = &grid;
            input.pathFinder = &finder;
            input.walker = &walker;
            world.SetActive(true);

            BuildInterface(scene, content);
          }};
}

}  // namespace content
