#include <optional>
#include <set>
#include <string>

#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "progression/box.h"

namespace content {

// items.json: everything the player can own, and which of them play the five well-known roles
// (coins, artifacts, the simple box, free rolls, moves). Pickups are tied to items later, in
// pickups.json, so an item names no template here. A loot box is an item of the kind "box", with
// the table its slots are dealt from. The experience curve is here too, as levels pay in items.
void LoadItems(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"coin", "artifact", "boxSimple", "freeRolls", "moves", "items", "xpManager"});
  JsonNode items = file["items"];
  std::set<std::string> keys;
  ReadEachEntry(items, content, [&](const JsonNode& entry, size_t) {
    const bool isBox = entry.String("kind", "item") == "box";
    if (!isBox && entry.String("kind", "item") != "item") {
      entry["kind"].Fail("an item's kind is \"item\" or \"box\"");
    }
    if (isBox) {
      entry.OnlyFields({"key", "name", "icon", "defaultAmount", "collectablePrefab", "kind",
                        "rewardsToOpen", "lootTable"});
    } else {
      entry.OnlyFields({"key", "name", "icon", "defaultAmount", "collectablePrefab", "kind"});
    }
    game::Item& item = isBox ? content.Own(std::make_unique<game::Box>())
                             : content.Own(std::make_unique<game::Item>());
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
  });
  // A box's table names items of this same file, so it is read once they all exist.
  ReadEachEntry(items, content, [&](const JsonNode& entry, size_t) {
    auto* box = dynamic_cast<game::Box*>(content.FindItem(entry.String("key", "")));
    if (!box) return;
    box->rewardsToOpen = entry.Int("rewardsToOpen", 1);
    JsonNode table = entry["lootTable"];
    for (size_t r = 0; r < table.Size(); ++r) {
      JsonNode line = table.At(r);
      line.OnlyFields({"item", "amount"});
      const std::string key = line["item"].Id();
      game::Item* reward = content.FindItem(key);
      if (!reward) line["item"].Fail("no item has the key \"" + key + "\"");
      const int amount = line["amount"].Int();
      if (amount <= 0) line["amount"].Fail("a reward gives at least one");
      box->lootTable.push_back({reward, amount});
    }
    if (box->rewardsToOpen < 1 || box->rewardsToOpen > static_cast<int>(box->lootTable.size())) {
      entry["rewardsToOpen"].Fail("a box opens from 1 up to as many rewards as its table holds");
    }
  });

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
  for (game::Item* item : content.Items()) {
    if (!roleItems.contains(item)) extras.push_back(item);
  }
  for (game::Item* item : extras) content.AddItem(*item, /*extra=*/true);

  // The experience curve and the item each level-up grants. A growth below 1 would make the
  // curve stop rising, and the levels above its limit could never be reached.
  JsonNode experience = file["xpManager"];
  experience.OnlyFields({"baseXP", "increase", "levelupReward"});
  GameContent::ExperienceCurve& curve = content.MutableExperience();
  curve.baseXP = experience["baseXP"].FloatAbove(0);
  curve.increase = experience["increase"].FloatAtLeast(1);
  const std::string rewardKey = experience["levelupReward"].Id();
  curve.levelupReward = content.FindItem(rewardKey);
  if (!curve.levelupReward) {
    experience["levelupReward"].Fail("no item has the key \"" + rewardKey + "\"");
  }
}

void CheckItemPickups(const JsonNode& file, GameContent& content) {
  ReadEachEntry(file["items"], content, [&](const JsonNode& entry, size_t) {
    const std::optional<JsonNode> named = entry.Find("collectablePrefab");
    if (!named) return;
    const std::string id = named->Id();
    const engine::EntityTemplate* pickup = content.FindPickup(id);
    if (!pickup) named->Fail("no pickup is called \"" + id + "\"");
    const game::Item* item = content.FindItem(entry["key"].String());
    if (item && item->collectablePrefab != pickup) {
      named->Fail("the pickup \"" + id +
                  "\" does not give this item (its \"item\" in pickups.json)");
    }
  });
}

}  // namespace content
