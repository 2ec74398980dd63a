#include <set>
#include <string>

#include "content/content_files.h"
#include "content/game_content.h"
#include "content/json_node.h"

namespace content {

// items.json: everything the player can own, and which of them play the five well-known roles
// (coins, artifacts, the simple box, free rolls, moves). Pickups are tied to items later, in
// pickups.json, so an item names no template here.
void LoadItems(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"coin", "artifact", "boxSimple", "freeRolls", "moves", "items"});
  JsonNode items = file["items"];
  std::set<std::string> keys;
  for (size_t i = 0; i < items.Size(); ++i) {
    JsonNode entry = items.At(i);
    entry.OnlyFields({"key", "name", "icon", "defaultAmount", "collectablePrefab"});
    auto& item = content.Own(std::make_unique<game::Item>());
    item.key = entry["key"].Id();
    if (!keys.insert(item.key).second)
      entry["key"].Fail("the item key \"" + item.key + "\" is used twice");
    item.id = "item_" + item.key;
    content.Register(item, entry["key"]);
    item.name = entry["name"].String();
    item.icon = entry.String("icon", "");
    item.defaultAmount = entry.Int("defaultAmount", 0);
    if (item.defaultAmount < 0) entry["defaultAmount"].Fail("a player cannot start owing items");
    content.AddItem(item, /*extra=*/false);
  }

  GameContent::WellKnownItems& roles = content.MutableRoles();
  const std::pair<const char*, game::Item**> slots[] = {{"artifact", &roles.artifact},
                                                        {"coin", &roles.coin},
                                                        {"boxSimple", &roles.boxSimple},
                                                        {"freeRolls", &roles.freeRolls},
                                                        {"moves", &roles.moves}};
  std::set<const game::Item*> roleItems;
  for (const auto& [role, slot] : slots) {
    JsonNode node = file[role];
    std::string key = node.Id();
    *slot = content.FindItem(key);
    if (!*slot) node.Fail("no item has the key \"" + key + "\"");
    roleItems.insert(*slot);
  }
  // The inventory lists the role items itself, so only the others are its designer entries.
  std::vector<game::Item*> extras;
  for (size_t i = 0; i < items.Size(); ++i) {
    game::Item* item = content.FindItem(items.At(i)["key"].String());
    if (!roleItems.contains(item)) extras.push_back(item);
  }
  for (game::Item* item : extras) content.AddItem(*item, /*extra=*/true);
}

}  // namespace content
