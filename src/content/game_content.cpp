#include "content/game_content.h"

#include "content/content_error.h"
#include "content/content_files.h"
#include "content/interface_builders.h"
#include "content/island_popups.h"
#include "content/json_node.h"
#include "content/run_popups.h"
#include "content/scene_services.h"
#include "content/shell_popups.h"
#include "content/shop_screen.h"
#include "core/data_asset_registry.h"
#include "platform/simulated_purchases.h"

namespace content {

std::filesystem::path GameContent::DefaultFolder() {
  return QUARTERTURN_CONTENT_DIR;
}

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& folder) {
  auto content = std::make_unique<GameContent>();
  auto read = [&](const char* name) { return LoadJsonFile((folder / name).string(), name); };
  // Order matters: styles name sounds, pickups name items, goals and cubes name pickups, presets
  // name cubes and goals, trees and shop bundles name items, and the interface builds on the
  // layouts.
  LoadAudio(read("audio.json"), *content);
  LoadItems(read("items.json"), *content);
  LoadPickups(read("pickups.json"), *content);
  LoadGoals(read("goals.json"), *content);
  LoadCubeTemplates(read("cubes.json"), *content);
  LoadStyles(read("styles.json"), *content);
  LoadDifficultyPresets(read("difficulties.json"), *content);
  LoadUpgradeTrees(read("upgrades.json"), *content);
  LoadShop(read("shop.json"), *content);
  LoadLayouts(read("layouts.json"), *content);
  LoadLayouts(read("island_layouts.json"), *content);
  LoadInterface(read("ui.json"), *content);
  LoadPowerups(read("powerups.json"), *content);
  LoadTutorial(read("tutorial.json"), *content);
  LoadIsland(read("island.json"), *content);
  AddRunPopups(*content);
  AddShellPopups(*content);
  AddConfirmationPopup(*content);
  AddIslandPopups(*content);
  CheckSceneLayouts(*content);
  CheckShopLayouts(*content);
  return content;
}

const engine::EntityTemplate* GameContent::FindTemplate(std::string_view id) const {
  auto it = templates_.find(id);
  return it == templates_.end() ? nullptr : it->second.get();
}

const engine::EntityTemplate& GameContent::AddTemplate(std::string id,
                                                       std::function<void(engine::Entity&)> build,
                                                       bool carriesCube) {
  auto made =
      std::make_unique<engine::EntityTemplate>(engine::EntityTemplate{id, std::move(build)});
  const engine::EntityTemplate& kept = *made;
  if (carriesCube) cubeCarriers_.insert(&kept);
  templates_[std::move(id)] = std::move(made);
  return kept;
}

void GameContent::Register(game::DataAsset& asset, const JsonNode& where) {
  if (!assets_.emplace(asset.id, &asset).second) {
    where.Fail("the id \"" + asset.id + "\" is already used by another asset");
  }
}

void GameContent::Publish() const {
  for (const auto& [id, asset] : assets_) game::DataAssetRegistry::Register(*asset);
  for (game::UpgradeManager* tree : trees_) tree->OnEnable();
  platform::SimulatedPurchases::Get().SetCatalogue(shop_.products);
}

void GameContent::AddItem(game::Item& item, bool extra) {
  if (extra) {
    extraItems_.push_back(&item);
  } else {
    items_.push_back(&item);
  }
}

const game::LootTable* GameContent::FindLootTable(std::string_view id) const {
  for (const game::LootTable* table : lootTables_) {
    if (table->id == id) return table;
  }
  return nullptr;
}

game::Item* GameContent::FindItem(std::string_view key) const {
  for (game::Item* item : items_) {
    if (item->key == key) return item;
  }
  return nullptr;
}

void GameContent::AddPickup(std::string id, const engine::EntityTemplate& pickup) {
  pickups_[std::move(id)] = &pickup;
}

const engine::EntityTemplate* GameContent::FindPickup(std::string_view id) const {
  auto it = pickups_.find(id);
  return it == pickups_.end() ? nullptr : it->second;
}

engine::AudioClipRef GameContent::FindClip(std::string_view id) const {
  for (const engine::AudioClipRef& clip : clips_) {
    if (clip->Name() == id) return clip;
  }
  return nullptr;
}

game::Requirement* GameContent::FindGoal(std::string_view id) const {
  for (game::Requirement* goal : goals_) {
    if (goal->id == id) return goal;
  }
  return nullptr;
}

game::UpgradeManager* GameContent::FindTree(std::string_view key) const {
  for (game::UpgradeManager* tree : trees_) {
    if (tree->key == key) return tree;
  }
  return nullptr;
}

void GameContent::AddLayout(WidgetLayout layout) {
  std::string id = layout.Id();
  layouts_.emplace(std::move(id), std::move(layout));
}

const engine::VideoClip* GameContent::FindVideoClip(std::string_view id) const {
  for (const engine::VideoClip* clip : videoClips_) {
    if (clip->id == id) return clip;
  }
  return nullptr;
}

const WidgetLayout* GameContent::FindLayout(std::string_view id) const {
  auto it = layouts_.find(id);
  return it == layouts_.end() ? nullptr : &it->second;
}

const WidgetLayout& GameContent::Layout(std::string_view id) const {
  if (const WidgetLayout* layout = FindLayout(id)) return *layout;
  throw ContentError("layouts.json", "", "the game needs a layout \"" + std::string(id) + "\"");
}

}  // namespace content
