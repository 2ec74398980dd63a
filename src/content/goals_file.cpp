/*
 * Reads the goals file into the game content, one requirement object per entry. The entry's kind
 * decides which requirement type is made and which fields are allowed; the fields common to both
 * kinds are then filled through the base pointer. The content owns each goal from the moment it is
 * made, before its values are checked. A bad value is reported on the JSON node that holds it, and
 * the code counts on Fail not returning.
 */
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "goals/collection_requirement.h"
#include "goals/swipe_requirement.h"

namespace content {
namespace {

enum class GoalKind { Collection, Swipe };
// Listed in the order of GoalKind, so a new kind needs its name at the matching position.
constexpr std::array<std::string_view, 2> GOAL_KINDS = {"Collection", "Swipe"};

}  // namespace

// goals.json: the level goals runs draw from, by difficulty preset.
void LoadGoals(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"goals"});
  JsonNode goals = file["goals"];
  ReadEachEntry(goals, content, [&](const JsonNode& entry, size_t) {
    // Each case must set this, because the shared fields after the switch are written through it
    // without a null check.
    game::Requirement* goal = nullptr;
    switch (ReadEnum<GoalKind>(entry["kind"], GOAL_KINDS)) {
      case GoalKind::Collection: {
        // Checked inside the case because the allowed fields depend on the kind: maxSwipes is
        // refused here, and spawnInterval is refused on a swipe goal.
        entry.OnlyFields({"id", "kind", "collectable", "amount", "spawnInterval", "active", "icon",
                          "score", "reward"});
        auto& collection = content.Own(std::make_unique<game::CollectionRequirement>());
        std::string pickup = entry["collectable"].Id();
        collection.collectable = content.FindPickup(pickup);
        if (!collection.collectable)
          entry["collectable"].Fail("no pickup is called \"" + pickup + "\"");
        collection.amount = entry["amount"].Int();
        if (collection.amount < 1) entry["amount"].Fail("a goal asks for at least one pickup");
        // The goal's pickups are laid every so many cubes, so the spawner needs at least one.
        collection.spawnInterval = entry["spawnInterval"].Int();
        if (collection.spawnInterval < 1) {
          entry["spawnInterval"].Fail("the goal's pickups are laid every one cube or more");
        }
        // When the file leaves the field out, the value the requirement was constructed with
        // stays.
        collection.active = entry.Bool("active", collection.active);
        goal = &collection;
        break;
      }
      case GoalKind::Swipe: {
        entry.OnlyFields({"id", "kind", "maxSwipes", "icon", "score", "reward"});
        auto& swipes = content.Own(std::make_unique<game::SwipeRequirement>());
        swipes.maxSwipes = entry["maxSwipes"].Float();
        // Zero passes, for a goal that allows no swipe at all; -1 fails.
        if (swipes.maxSwipes < 0) entry["maxSwipes"].Fail("a swipe goal allows no swipes or more");
        goal = &swipes;
        break;
      }
    }
    goal->id = entry["id"].Id();
    content.Register(*goal, entry["id"]);
    goal->icon = entry.String("icon", "");
    // Paid as score and as experience: neither is ever taken away.
    goal->score = entry["score"].FloatAtLeast(0);
    // Nothing in a run pays it, so a goal may well carry none.
    if (std::optional<JsonNode> reward = entry.Find("reward")) {
      // A reward that is present must name a known item and an amount of 1 or more.
      reward->OnlyFields({"item", "amount"});
      const std::string key = (*reward)["item"].Id();
      const game::Item* item = content.FindItem(key);
      if (!item) (*reward)["item"].Fail("no item has the key \"" + key + "\"");
      // The name holds the item's key, and the sprite comes from the item found above, so the file
      // never states an icon for the reward.
      goal->reward = {
          .name = key, .sprite = item->icon, .amount = (*reward)["amount"].IntAtLeast(1)};
    }
    content.AddGoal(*goal);
  });
}

}  // namespace content
