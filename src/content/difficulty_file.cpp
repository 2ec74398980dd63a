/*
 * Reads the values all runs share, then one preset per entry, into assets that GameContent owns
 * and the presets link by pointer. The shared values must come first, as ReadRunner holds each
 * runner against the caps in content.Rules(). Cube and goal names are resolved on the spot, so
 * both must be loaded already. A problem in the shared values ends the whole file, while one
 * inside a preset is noted and the next preset is still read. At the end the difficulties are
 * checked for one without a preset.
 */
#include <string>
#include <vector>

#include "content/content_files.h"
#include "content/draw_weights.h"
#include "content/each_entry.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"

namespace content {
namespace {

// Resolves a name to a template held by GameContent, so callers may keep its address. The fallback
// cube and the weighted entries both come through here and meet the same two checks.
const engine::EntityTemplate& TrackTemplate(const GameContent& content, const JsonNode& node) {
  std::string id = node.Id();
  const engine::EntityTemplate* found = content.FindTemplate(id);
  if (!found) node.Fail("no cube or section template is called \"" + id + "\"");
  // A template without a cube would lay nothing, and a track made of such draws never ends.
  if (!content.CarriesCube(*found)) node.Fail("\"" + id + "\" carries no cube");
  return *found;
}

// The runner is owned and registered before its values are checked, so a failure further down
// leaves a half-read asset in the content. That asset never reaches the game, because the noted
// problem makes GameContent::Load throw.
const game::PlayerDifficultySetting& ReadRunner(const JsonNode& node, GameContent& content) {
  node.OnlyFields({"id", "startSpeed", "maxSpeed", "speedIncrease", "onObstacleHitSpeedModifier",
                   "startHealth", "startShield"});
  auto& runner = content.Own(std::make_unique<game::PlayerDifficultySetting>());
  runner.id = node["id"].Id();
  // Register files the asset under its id, so the id has to be set before this call.
  content.Register(runner, node["id"]);
  runner.startSpeed = node["startSpeed"].Float();
  runner.maxSpeed = node["maxSpeed"].Float();
  runner.speedIncrease = node["speedIncrease"].Float();
  runner.onObstacleHitSpeedModifier = node["onObstacleHitSpeedModifier"].Float();
  runner.startHealth = node["startHealth"].Int();
  runner.startShield = node["startShield"].Int();
  if (runner.startSpeed <= 0) node["startSpeed"].Fail("the runner must start moving");
  // Equal speeds pass: a start of 6 with a maximum of 6 is a runner that begins at its top speed.
  if (runner.maxSpeed < runner.startSpeed) node["maxSpeed"].Fail("below the start speed");
  if (runner.startHealth <= 0) node["startHealth"].Fail("a run starts with some health");
  // Healing and shielding stop at the caps, so the first heart or shield of a run that started
  // above one would take the excess away.
  const RunRules::Health& caps = content.Rules().health;
  if (runner.startHealth > caps.maxHealth) {
    node["startHealth"].Fail("above the health cap maxHealth (" + std::to_string(caps.maxHealth) +
                             ")");
  }
  // Unlike health, a start of 0 is valid here. With maxShields at 2, the values 0, 1 and 2 pass
  // and 3 fails.
  if (runner.startShield < 0 || runner.startShield > caps.maxShields) {
    node["startShield"].Fail("shields run from 0 to the cap maxShields (" +
                             std::to_string(caps.maxShields) + ")");
  }
  return runner;
}

// What every run has whatever its preset; the presets are checked against the caps.
void ReadRunRules(const JsonNode& file, GameContent& content) {
  RunRules& rules = content.MutableRules();
  rules.coinsToRestart = file["coinsToRestart"].IntAtLeast(0);

  JsonNode health = file["health"];
  health.OnlyFields({"maxHealth", "maxShields"});
  // A cap of 0 would leave no valid preset, since ReadRunner wants a start health above 0 and not
  // above this cap. The shield cap may be 0, because a run may start without shields.
  rules.health.maxHealth = health["maxHealth"].IntAtLeast(1);
  rules.health.maxShields = health["maxShields"].IntAtLeast(0);

  JsonNode input = file["inputController"];
  input.OnlyFields({"swipeDetectionDistance", "doubleClickTime"});
  rules.input.swipeDetectionDistance = input["swipeDetectionDistance"].FloatAtLeast(0);
  rules.input.doubleClickTime = input["doubleClickTime"].FloatAtLeast(0);

  // The ladder starts at milestoneBase grown once by the increase, and every rung lies further
  // on than the one before; a first rung at 0 would hand out a milestone every frame.
  JsonNode distance = file["distanceTracker"];
  distance.OnlyFields({"scaleToMetres", "milestoneBase", "nextMilestoneIncrease"});
  rules.distance.scaleToMetres = distance["scaleToMetres"].FloatAbove(0);
  rules.distance.milestoneBase = distance["milestoneBase"].FloatAbove(0);
  rules.distance.nextMilestoneIncrease = distance["nextMilestoneIncrease"].FloatAtLeast(0);

  JsonNode outcome = file["levelFinished"];
  outcome.OnlyFields({"maxAds", "levelCompleteReward", "rewardAmount"});
  rules.outcome.maxAds = outcome["maxAds"].IntAtLeast(0);
  const std::string key = outcome["levelCompleteReward"].Id();
  rules.outcome.levelCompleteReward = content.FindItem(key);
  if (!rules.outcome.levelCompleteReward) {
    outcome["levelCompleteReward"].Fail("no item has the key \"" + key + "\"");
  }
  rules.outcome.rewardAmount = outcome["rewardAmount"].IntAtLeast(0);
}

const game::CubeSpawnSettings& ReadRecipe(const JsonNode& node, GameContent& content) {
  node.OnlyFields(
      {"id", "fallBackCube", "minimumActiveCubes", "saveCubes", "cubeSize", "spawnableCubes"});
  auto& recipe = content.Own(std::make_unique<game::CubeSpawnSettings>());
  recipe.id = node["id"].Id();
  content.Register(recipe, node["id"]);
  recipe.fallBackCube = &TrackTemplate(content, node["fallBackCube"]);
  // The value already in the recipe is passed as the default, so an omitted field keeps what
  // CubeSpawnSettings sets.
  recipe.minimumActiveCubes = node.Int("minimumActiveCubes", recipe.minimumActiveCubes);
  recipe.saveCubes = node.Int("saveCubes", recipe.saveCubes);
  recipe.cubeSize = node["cubeSize"].Float();
  if (recipe.cubeSize <= 0) node["cubeSize"].Fail("cubes must lie some distance apart");
  if (recipe.minimumActiveCubes < 1) node["minimumActiveCubes"].Fail("the track needs cubes");
  JsonNode entries = node["spawnableCubes"];
  if (entries.Size() == 0) entries.Fail("a recipe needs at least one weighted template");
  for (size_t i = 0; i < entries.Size(); ++i) {
    JsonNode entry = entries.At(i);
    entry.OnlyFields({"cubesToSpawn", "chance", "spawnOnlyAfter", "spawnOnlyBefore", "active"});
    game::CubeSpawnChance chance;
    chance.cubesToSpawn = &TrackTemplate(content, entry["cubesToSpawn"]);
    chance.chance = ReadWeight(entry["chance"]);
    chance.spawnOnlyAfter = entry.Int("spawnOnlyAfter", chance.spawnOnlyAfter);
    chance.spawnOnlyBefore = entry.Int("spawnOnlyBefore", chance.spawnOnlyBefore);
    chance.active = entry.Bool("active", chance.active);
    recipe.spawnableCubes.push_back(chance);
  }
  std::vector<float> weights;
  for (const game::CubeSpawnChance& chance : recipe.spawnableCubes) {
    weights.push_back(chance.chance);
  }
  // A single negative chance has already failed at its own node in ReadWeight; the sum concerns
  // the list as a whole, so it is checked once all entries are in. Chances of 0 and 2 pass, while
  // 0 and 0 fail.
  CheckWeights(entries, weights);
  return recipe;
}

}  // namespace

// difficulties.json: one preset per difficulty, each with its runner values, its track recipes
// and its goal collections, and the values every run shares.
void LoadDifficultyPresets(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"coinsToRestart", "health", "inputController", "distanceTracker",
                   "levelFinished", "presets"});
  ReadRunRules(file, content);
  JsonNode presets = file["presets"];
  bool present[game::DIFFICULTY_COUNT] = {};
  ReadEachEntry(presets, content, [&](const JsonNode& node, size_t) {
    node.OnlyFields(
        {"id", "difficulty", "playerSettings", "cubeSpawnSettings", "requirementCollections"});
    auto& preset = content.Own(std::make_unique<game::DifficultySetting>());
    preset.id = node["id"].Id();
    content.Register(preset, node["id"]);
    preset.difficulty = ReadEnum<game::Difficulty>(node["difficulty"], game::DIFFICULTY_NAMES);
    // Marked before the rest of the preset is read, so a preset that fails further down is not
    // reported as missing too. One that fails before this point leaves its difficulty unmarked.
    present[static_cast<int>(preset.difficulty)] = true;
    preset.playerSettings = &ReadRunner(node["playerSettings"], content);

    JsonNode recipes = node["cubeSpawnSettings"];
    if (recipes.Size() == 0) recipes.Fail("a preset needs at least one track recipe");
    for (size_t r = 0; r < recipes.Size(); ++r) {
      // Recipes are not read through ReadEachEntry, so the first bad one ends this preset and its
      // later recipes go unchecked.
      preset.cubeSpawnSettings.push_back(&ReadRecipe(recipes.At(r), content));
    }

    JsonNode collections = node["requirementCollections"];
    if (collections.Size() == 0) collections.Fail("a preset needs at least one goal collection");
    for (size_t c = 0; c < collections.Size(); ++c) {
      JsonNode entry = collections.At(c);
      entry.OnlyFields({"id", "requirements"});
      auto& collection = content.Own(std::make_unique<game::RequirementCollection>());
      collection.id = entry["id"].Id();
      content.Register(collection, entry["id"]);
      JsonNode goals = entry["requirements"];
      if (goals.Size() == 0) goals.Fail("a goal collection needs at least one goal");
      for (size_t g = 0; g < goals.Size(); ++g) {
        std::string goalId = goals.At(g).Id();
        game::Requirement* goal = content.FindGoal(goalId);
        if (!goal) goals.At(g).Fail("no goal is called \"" + goalId + "\"");
        // The goal is shared and not copied: collections that name the same goal point to one
        // object.
        collection.requirements.push_back(goal);
      }
      preset.requirementCollections.push_back(&collection);
    }
    // Reached only when everything above succeeded, so the list of presets holds no partly read
    // one.
    content.AddPreset(preset);
  });
  // ReadEnum turns a name's position into the enum value, so index d stands for the same
  // difficulty in present and in DIFFICULTY_NAMES. The first gap throws, and later gaps are not
  // listed.
  for (int d = 0; d < game::DIFFICULTY_COUNT; ++d) {
    if (!present[d]) {
      presets.Fail("no preset for the difficulty " + std::string(game::DIFFICULTY_NAMES[d]));
    }
  }
}

}  // namespace content
