#include <array>
#include <memory>
#include <string>

#include "content/content_files.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "goals/collection_requirement.h"
#include "goals/swipe_requirement.h"

namespace content {
namespace {

enum class GoalKind { Collection, Swipe };
constexpr std::array<std::string_view, 2> GOAL_KINDS = {"Collection", "Swipe"};

}  // namespace

// goals.json: the level goals runs draw from, by difficulty preset.
void LoadGoals(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"goals"});
  JsonNode goals = file["goals"];
  for (size_t i = 0; i < goals.Size(); ++i) {
    JsonNode entry = goals.At(i);
    game::Requirement* goal = nullptr;
    switch (ReadEnum<GoalKind>(entry["kind"], GOAL_KINDS)) {
      case GoalKind::Collection: {
        entry.OnlyFields({"id", "kind", "collectable", "amount", "spawnInterval", "icon", "score"});
        auto& collection = content.Own(std::make_unique<game::CollectionRequirement>());
        std::string pickup = entry["collectable"].Id();
        collection.collectable = content.FindPickup(pickup);
        if (!collection.collectable)
          entry["collectable"].Fail("no pickup is called \"" + pickup + "\"");
        collection.amount = entry["amount"].Int();
        if (collection.amount < 1) entry["amount"].Fail("a goal asks for at least one pickup");
        collection.spawnInterval = entry.Int("spawnInterval", collection.spawnInterval);
        goal = &collection;
        break;
      }
      case GoalKind::Swipe: {
        entry.OnlyFields({"id", "kind", "maxSwipes", "icon", "score"});
        auto& swipes = content.Own(std::make_unique<game::SwipeRequirement>());
        swipes.maxSwipes = entry["maxSwipes"].Float();
        goal = &swipes;
        break;
      }
    }
    goal->id = entry["id"].Id();
    content.Register(*goal, entry["id"]);
    goal->icon = entry.String("icon", "");
    goal->score = entry.Float("score", 0);
    content.AddGoal(*goal);
  }
}

}  // namespace content
