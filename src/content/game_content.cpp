/*
 * Loads the content files in dependency order, gathers their problems and answers lookups into
 * what was loaded. Load hands each parsed file to its reader, which adds assets and templates
 * through the methods below; later readers find them again by id. Templates, layouts and owned
 * assets keep their addresses, so the rest of the content can link to them by plain pointer. Names
 * that may refer to a template read later go through TemplateSlot and are resolved by
 * LinkTemplates after the last file. Load either returns content without a noted problem or throws
 * the whole list.
 */
#include "content/game_content.h"

#include <exception>
#include <initializer_list>
#include <optional>

#include "content/content_error.h"
#include "content/content_files.h"
#include "content/content_problems.h"
#include "content/interface_builders.h"
#include "content/island_popups.h"
#include "content/json_node.h"
#include "content/run_popups.h"
#include "content/scene_services.h"
#include "content/shell_popups.h"
#include "content/shop_screen.h"
#include "content/template_parts.h"
#include "core/data_asset_registry.h"
#include "platform/simulated_purchases.h"

namespace content {

std::filesystem::path GameContent::DefaultFolder() {
  return QUARTERTURN_CONTENT_DIR;
}

namespace {

using Reader = void (*)(const JsonNode&, GameContent&);

// Runs one step of a load; a problem it meets is noted. False when the step did not end.
template <class Step>
bool Attempt(GameContent& content, const char* file, Step step) {
  // ContentProblems is itself a ContentError, so its handler must come first for the problems in
  // it to be noted one by one.
  try {
    step();
    return true;
  } catch (const ContentProblems& problems) {
    for (const ContentError& problem : problems.Problems()) content.NoteProblem(problem);
  } catch (const ContentError& problem) {
    content.NoteProblem(problem);
  } catch (const std::exception& failure) {
    // Other exceptions carry no place in the content, so the problem is pinned to the file as a
    // whole.
    content.NoteProblem(ContentError(file, "", std::string("cannot be used: ") + failure.what()));
  }
  return false;
}

}  // namespace

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& folder) {
  auto content = std::make_unique<GameContent>();
  RegisterTemplateParts(*content);
  auto read = [&](const char* name) { return LoadJsonFile((folder / name).string(), name); };
  // A file that could not be read to its end stops the files that build on it, whose every
  // reference into it would repeat the same mistake.
  std::set<std::string, std::less<>> unread;
  // Kept for the check of its pickups at the end, rather than read and parsed a second time.
  std::optional<JsonNode> items;
  auto load = [&](const char* name, Reader reader, std::initializer_list<const char*> needs) {
    // Only files already tried can be in unread, so a file must be loaded after everything it
    // names here, or the check passes without effect.
    for (const char* need : needs) {
      if (unread.contains(need)) {
        // A skipped file counts as unread too, which carries the stop onwards: if items.json
        // breaks off, pickups.json is skipped, then cubes.json, then difficulties.json. Only the
        // first unread need is reported for each.
        unread.insert(name);
        content->NoteProblem(ContentError(
            name, "",
            std::string("not checked, as it builds on ") + need + ", which has problems"));
        return;
      }
    }
    // False means the reader threw. Problems that ReadEachEntry noted on single entries do not
    // count, so files that build on this one are still checked, and a reference to a left-out
    // entry is reported there as unknown.
    const bool whole = Attempt(*content, name, [&] {
      JsonNode file = read(name);
      if (reader == LoadItems) items = file;
      reader(file, *content);
    });
    if (!whole) unread.insert(name);
  };
  // Order matters: styles name sounds, pickups name items, goals and cubes name pickups, presets
  // name cubes and goals, trees and shop bundles name items, and the interface builds on the
  // layouts.
  load("audio.json", LoadAudio, {});
  load("items.json", LoadItems, {});
  load("pickups.json", LoadPickups, {"items.json"});
  load("goals.json", LoadGoals, {"pickups.json"});
  load("cubes.json", LoadCubeTemplates, {"pickups.json"});
  load("styles.json", LoadStyles, {"audio.json"});
  load("difficulties.json", LoadDifficultyPresets, {"cubes.json", "goals.json"});
  load("upgrades.json", LoadUpgradeTrees, {"items.json"});
  load("shop.json", LoadShop, {"items.json"});
  load("layouts.json", LoadLayouts, {"items.json"});
  load("island_layouts.json", LoadLayouts, {"items.json"});
  load("ui.json", LoadInterface, {"layouts.json", "island_layouts.json"});
  load("powerups.json", LoadPowerups,
       {"items.json", "upgrades.json", "layouts.json", "island_layouts.json"});
  load("tutorial.json", LoadTutorial, {});
  load("island.json", LoadIsland, {"items.json", "upgrades.json"});
  if (unread.empty()) {
    // With unread empty, items.json was parsed and read to its end, so the optional surely holds a
    // value here.
    Attempt(*content, "items.json", [&] { CheckItemPickups(*items, *content); });
  }
  // The templates built from the layouts rely on everything above being whole.
  if (content->problems_.empty()) {
    // All these steps share one attempt, so the first failure skips the rest. LinkTemplates leads,
    // so the slots are filled before the later steps run.
    Attempt(*content, "layouts.json", [&] {
      content->LinkTemplates();
      AddRunPopups(*content);
      AddShellPopups(*content);
      AddConfirmationPopup(*content);
      AddIslandPopups(*content);
      CheckSceneLayouts(*content);
      CheckShopLayouts(*content);
    });
  }
  // Throwing destroys the partly filled content, so a caller never holds one with known problems.
  if (!content->problems_.empty()) throw ContentProblems(content->problems_);
  return content;
}

std::vector<const engine::EntityTemplate*> GameContent::Templates() const {
  std::vector<const engine::EntityTemplate*> all;
  all.reserve(templates_.size());
  for (const auto& [id, made] : templates_) all.push_back(made.get());
  return all;
}

const engine::EntityTemplate* GameContent::FindTemplate(std::string_view id) const {
  auto it = templates_.find(id);
  return it == templates_.end() ? nullptr : it->second.get();
}

// Each template sits in its own allocation, so the returned reference, the pointers in sections
// and recipes and the entries of cubeCarriers_ survive growth of the map. An id already in use
// would have its template replaced and destroyed, so callers check for it first.
const engine::EntityTemplate& GameContent::AddTemplate(std::string id,
                                                       std::function<void(engine::Entity&)> build,
                                                       bool carriesCube) {
  auto made =
      std::make_unique<engine::EntityTemplate>(engine::EntityTemplate{id, std::move(build)});
  const engine::EntityTemplate& kept = *made;
  if (carriesCube) cubeCarriers_.insert(&kept);
  // The template took its own copy of the id above, so the parameter can be moved into the key.
  templates_[std::move(id)] = std::move(made);
  return kept;
}

void GameContent::Register(game::DataAsset& asset, const JsonNode& where) {
  // One map serves all kinds of asset, so a runner and a recipe cannot share an id either. A
  // refused emplace changes nothing, and the first asset keeps the id.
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

// Searches the pickups alone, so a cube face that names some other template gets null, which
// LoadCubeTemplates reports.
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

void GameContent::AddLayout(WidgetLayout layout, const JsonNode& where) {
  std::string id = layout.Id();
  // Both checks come before anything is stored, since the layout and its template go in under one
  // id and AddTemplate would overwrite an existing template.
  if (FindLayout(id)) where.Fail("the layout \"" + id + "\" is already defined");
  if (FindTemplate(id)) where.Fail("the id \"" + id + "\" is already a template's");
  // The builder below keeps a reference to this map element. Elements of a std::map do not move
  // when others are added, so it holds as long as the content does.
  const WidgetLayout& kept = layouts_.emplace(id, std::move(layout)).first->second;
  AddTemplate(
      id, [&kept](engine::Entity& root) { kept.Build(root); }, /*carriesCube=*/false);
}

const engine::EntityTemplate& GameContent::LayoutTemplate(std::string_view id) const {
  // Called for its exception when the layout is missing. Past it the template must exist, because
  // AddLayout adds both under the same id, so the result of FindTemplate can be dereferenced.
  Layout(id);
  return *FindTemplate(id);
}

const engine::EntityTemplate* const* GameContent::TemplateSlot(const JsonNode& value) {
  // The result is dropped; the call is there so that a malformed id fails now, at its own place,
  // and not when the slots are linked.
  value.Id();
  // The slot has its own allocation because the caller keeps its address while wantedTemplates_
  // grows and moves its elements. It reads null until LinkTemplates fills it, so it must not be
  // used during loading.
  auto slot = std::make_unique<const engine::EntityTemplate*>(nullptr);
  const engine::EntityTemplate* const* handed = slot.get();
  wantedTemplates_.push_back({value, std::move(slot)});
  return handed;
}

void GameContent::LinkTemplates() {
  for (WantedTemplate& wanted : wantedTemplates_) {
    const std::string id = wanted.where.String();
    *wanted.slot = FindTemplate(id);
    if (!*wanted.slot) wanted.where.Fail("there is no template \"" + id + "\"");
  }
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
  // The request comes from code and not from a JSON node, so the error has no pointer to give and
  // names the wanted id instead.
  throw ContentError("layouts.json", "", "the game needs a layout \"" + std::string(id) + "\"");
}

}  // namespace content
