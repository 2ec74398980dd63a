/*
 * Checks content loading from both sides: the shipped folder must load and publish as a set of
 * assets that agree with one another, and a copy with files replaced must be refused with a
 * message that names the file, the JSON place and the reason. The refusal tests share one fixture,
 * where Write swaps a file in the copy and LoadError then gives the text to compare. Most of the
 * mistakes are rows of RefusedFile, which a single parameterised test sends down that path. The
 * macros supply the rest of a file, so that the mistake under test is the one reported.
 */
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "content_copy.h"
#include "core/data_asset_registry.h"
#include "engine/runtime.h"
#include "engine/template_prototypes.h"
#include "track/cube.h"
#include "track/obstacle_chance.h"

namespace content {
namespace {

// Walks the loaded assets from the outside in: first the counts, then the styles and their
// obstacles, then the goals of the presets, and last the templates their recipes lay. The counts
// are exact, so adding a preset or a style to the shipped files means changing the numbers here as
// well.
TEST(GameContentTest, TheShippedContentLoadsWithAPresetPerDifficultyAndEveryStyle) {
  // Declared before the runtime, so it is destroyed after it and its assets are still there while
  // the runtime is torn down.
  std::unique_ptr<GameContent> content = GameContent::Load(GameContent::DefaultFolder());
  engine::Runtime runtime;
  ASSERT_EQ(content->Presets().size(), 3u);
  EXPECT_EQ(content->Styles().size(), 15u);
  // Must match the number of styles, as there is one entry of faces for each style.
  EXPECT_EQ(content->FacesPerStyle().size(), 15u);
  // The registry lookups below depend on this call, so it has to stay ahead of the first Find.
  content->Publish();
  EXPECT_NE(game::DataAssetRegistry::Find("easy"), nullptr);
  for (const game::StyleData* style : content->Styles()) {
    // A style needs between two and four obstacle models. The style's id is streamed into the
    // failure, since the loop would otherwise not tell which of the fifteen broke the range.
    EXPECT_GE(style->obstaclePrefabs.size(), 2u) << style->id;
    EXPECT_LE(style->obstaclePrefabs.size(), 4u) << style->id;
    for (const game::ObstacleChance& model : style->obstaclePrefabs)
      EXPECT_NE(model.blocker, nullptr);
  }
  ASSERT_NE(content->Roles().coin, nullptr);
  // Compares pointers and not ids: the item and the pickup list must lead to the same prefab
  // object, so a second prefab built for the same key would fail here.
  EXPECT_EQ(content->FindItem("coin")->collectablePrefab, content->FindPickup("coin"));
  EXPECT_NE(content->FindTree("runner"), nullptr);
  // Every preset's goal collections hold goals that resolve, each a collection goal at least.
  for (const game::DifficultySetting* preset : content->Presets()) {
    // Fatal checks guard the steps that lean on them: a preset with too few collections, an empty
    // collection or a null goal ends the test before the goal's id is read.
    ASSERT_GE(preset->requirementCollections.size(), 2u) << preset->id;
    for (const game::RequirementCollection* collection : preset->requirementCollections) {
      ASSERT_FALSE(collection->requirements.empty()) << collection->id;
      for (game::Requirement* goal : collection->requirements) {
        ASSERT_NE(goal, nullptr);
        // The typed lookup by id must return this very goal. A different object under the same id
        // would pass a check for null but fail this comparison.
        EXPECT_EQ(game::DataAssetRegistry::Find<game::Requirement>(goal->id), goal);
      }
    }
  }

  // Every template a recipe lays builds a cube, or a section whose children are cubes. The copies
  // stay asleep: awake, their obstacles would ask for a style no run has set.
  engine::TemplatePrototypes prototypes("ContentCheck");
  // Goes through the presets again, this time for the cube templates. A recipe shared by two
  // presets is simply inspected twice.
  for (const game::DifficultySetting* preset : content->Presets()) {
    for (const game::CubeSpawnSettings* recipe : preset->cubeSpawnSettings) {
      ASSERT_NE(recipe->fallBackCube, nullptr);
      // A fatal check inside the lambda leaves the lambda and not the test, so after a fallback
      // without a cube the recipe's other templates are still inspected. Within the lambda it
      // keeps the next line from reading the faces of a null cube.
      prototypes.Inspect(*recipe->fallBackCube, [&](const engine::Entity& fallBack) {
        ASSERT_NE(fallBack.GetComponent<game::Cube>(), nullptr) << recipe->id;
        EXPECT_EQ(fallBack.GetComponent<game::Cube>()->GetFaceParents().size(), 4u);
      });
      for (const game::CubeSpawnChance& entry : recipe->spawnableCubes) {
        prototypes.Inspect(*entry.cubesToSpawn, [&](const engine::Entity& built) {
          // Either shape will do: the built entity carries the cube itself, or it is a section and
          // its first child carries one. ChildCount is tested first, so a template without
          // children never has GetChild(0) called on it.
          bool cube = built.GetComponent<game::Cube>() != nullptr;
          bool section = built.ChildCount() > 0 && built.GetChild(0).GetComponent<game::Cube>();
          EXPECT_TRUE(cube || section) << entry.cubesToSpawn->name;
        });
      }
    }
  }
}

// What a whole difficulties.json, items.json or powerups.json holds besides the part a test breaks.
#define RUN_RULES                                                                 \
  R"("coinsToRestart": 500, "health": {"maxHealth": 3, "maxShields": 2},)"        \
  R"("inputController": {"swipeDetectionDistance": 20, "doubleClickTime": 0.5},)" \
  R"("distanceTracker": {"scaleToMetres": 2, "milestoneBase": 200,)"              \
  R"("nextMilestoneIncrease": 150},)"                                             \
  R"("levelFinished": {"maxAds": 3, "levelCompleteReward": "artifact", "rewardAmount": 1},)"
// Ends in a comma, as RUN_RULES and MAGNET do, because another field has to follow it. The
// compiler joins neighbouring literals, so \"{\" XP_MANAGER R\"(\"coin\": ...)\" becomes one JSON
// text.
#define XP_MANAGER R"("xpManager": {"baseXP": 10000, "increase": 1.1, "levelupReward": "coin"},)"
// Stands ahead of the powerups list in the rows that replace powerups.json, so their error comes
// from the power-up itself and not from absent magnet settings.
#define MAGNET R"("magnet": {"radius": 6, "speed": 30, "unfollowAfter": 1},)"

// A copy of the shipped content with one file replaced, to see how a designer's mistake is told.
class BrokenContentTest : public ::testing::Test {
 protected:
  // Replaces a whole file and does not merge into it, so the text has to carry the fields the
  // loader needs besides the broken one. Call it before LoadError.
  void Write(const char* name, const std::string& text) { copy.Write(name, text); }
  // Can be asked more than once in a test, with a Write in between, to see the answer change with
  // the files.
  std::string LoadError() const { return copy.LoadError(); }

  // Members are built in the order they are declared and destroyed in reverse, so the runtime is
  // there before the copy and outlasts it. GoogleTest makes a new fixture for each test and each
  // parameter, so none of them starts with the members another one has used.
  engine::Runtime runtime;
  ContentCopy copy{"content"};
};

// Being a known template is not enough for a recipe entry: jungle_scenery is found by its id and
// is still refused, because it carries no cube. The fallback is plain_cube, so the complaint can
// only concern the entry in spawnableCubes.
TEST_F(BrokenContentTest, ARecipeNamingATemplateWithoutCubesIsRefused) {
  // The file holds a preset for EASY alone, yet the expected text is about the template. The
  // entry's own check therefore has to speak before the one that misses the other difficulties.
  Write("difficulties.json", "{" RUN_RULES R"("presets": [{"id": "easy", "difficulty": "EASY",
    "playerSettings": {"id": "r", "startSpeed": 5, "maxSpeed": 9, "speedIncrease": 1,
                       "onObstacleHitSpeedModifier": 0.5, "startHealth": 3, "startShield": 0},
    "cubeSpawnSettings": [{"id": "t", "fallBackCube": "plain_cube", "cubeSize": 2,
                           "spawnableCubes": [{"cubesToSpawn": "jungle_scenery", "chance": 1}]}],
    "requirementCollections": [{"id": "g", "requirements": []}]}]})");
  EXPECT_EQ(LoadError(),
            "difficulties.json at /presets/0/cubeSpawnSettings/0/spawnableCubes/0/cubesToSpawn: "
            "\"jungle_scenery\" carries no cube");
}

// Two mistakes are tried in turn on the same copy. The test does not put difficulties.json back
// before it breaks styles.json, so the second expectation also needs the unknown style to be
// reported ahead of the missing presets.
TEST_F(BrokenContentTest, AMissingDifficultyAndAnUnknownStyleAreRefused) {
  Write("difficulties.json", "{" RUN_RULES R"("presets": []})");
  // With no presets at all, each difficulty is missing, and the message names EASY. The place is
  // the list itself, since there is no entry to point at.
  EXPECT_EQ(LoadError(), "difficulties.json at /presets: no preset for the difficulty EASY");
  Write("styles.json", R"({"styles": [{"id": "x", "style": "SWAMP"}]})");
  // Looks for the start of the message and not the whole of it, because the names of the other
  // styles follow JUNGLE. The test thus keeps passing when a style is added after it.
  EXPECT_NE(LoadError().find("styles.json at /styles/0/style: \"SWAMP\" is none of JUNGLE"),
            std::string::npos);
}

// The first use of an id stands and the second is the mistake. Places count from 0, so the second
// cube is /cubes/1.
TEST_F(BrokenContentTest, TwoAssetsWithOneIdAreRefused) {
  Write("cubes.json", R"({"cubes": [{"id": "plain_cube"}, {"id": "plain_cube"}]})");
  EXPECT_EQ(LoadError(),
            "cubes.json at /cubes/1/id: the template id \"plain_cube\" is already used");
}

// One mistake and the answer it must get. The members are plain pointers to string literals, which
// live as long as the program, so the rows can be copied about freely. The rows fill the members
// by position, so their order here must not change.
struct RefusedFile {
  // Becomes the last part of the test's name, so it may hold letters, digits and underscores alone
  // and must be unique within its suite instantiation.
  const char* name;
  const char* file;
  // The complete new contents of the file. Files that the row does not name keep their shipped
  // contents, and some rows rely on that for the ids they refer to.
  const char* text;
  // Compared in full, so a change in wording or place breaks the row. Indexes count from 0: in
  // OneKindScoringUnlike the third pickup, /pickups/2, clashes with the first at 10 against 20,
  // while the stone between them scores 3 without complaint because it is of another kind.
  const char* message;
};

// Adds the parameter to the fixture, so that the rows of all three instantiations below run
// through the same test body. A new mistake needs a new row and no new code.
class RefusedContentTest : public BrokenContentTest,
                           public ::testing::WithParamInterface<RefusedFile> {};

// Holds for any row whose mistake lies in one file. A mistake that takes two replaced files needs
// a test of its own.
TEST_P(RefusedContentTest, IsRefusedWithItsPlace) {
  Write(GetParam().file, GetParam().text);
  EXPECT_EQ(LoadError(), GetParam().message);
}

// Some rows lean on shipped files they leave alone. PowerUpButtonNotInTheOverlay expects
// run_overlay at /layouts/7, so a layout inserted before it shifts the number.
// SlowTimeThatUpgradesCouldStop gives a scale of 0.1, which is above 0 by itself and fails only
// once the upgrades of slow_time are counted in. HeartsOnAMagnet lists the known fields, so a new
// field for that kind changes its text. In ClipStepsOutOfOrder the times run 1, then 0.5, and the
// later entry, step 1, is blamed.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefusedContentTest,
    ::testing::Values(
        RefusedFile{"DuplicateItemKey", "items.json",
                    "{" XP_MANAGER R"("coin": "coin", "artifact": "coin", "boxSimple": "coin",
                        "freeRolls": "coin", "moves": "coin", "items": [
                          {"key": "coin", "name": "Coins"}, {"key": "coin", "name": "More coins"}]})",
                    "items.json at /items/1/key: the item key \"coin\" is used twice"},
        RefusedFile{"SharedPickupId", "pickups.json",
                    R"({"pickups": [{"id": "gem", "kind": "LevelCollectable", "mesh": "Torus"},
                                    {"id": "gem", "kind": "StoneCollectable", "mesh": "Cube"}]})",
                    "pickups.json at /pickups/1/id: the pickup id \"gem\" is already used by "
                    "another pickup"},
        RefusedFile{"EmptyTreeKey", "upgrades.json", R"({"trees": [{"key": "", "paths": []}]})",
                    "upgrades.json at /trees/0/key: an id must not be empty"},
        RefusedFile{
            "DuplicateTreeKey", "upgrades.json",
            R"({"trees": [{"key": "runner", "paths": []}, {"key": "runner", "paths": []}]})",
            "upgrades.json at /trees/1/key: the tree key \"runner\" is used twice"},
        RefusedFile{"NoLayouts", "layouts.json", R"({"layouts": []})",
                    "layouts.json: the game needs a layout \"notification\""},
        RefusedFile{"PowerUpOfAnUnknownItem", "powerups.json",
                    "{" MAGNET R"("powerups": [{"id": "m", "kind": "MAGNET", "name": "Magnet",
                        "item": "charge_nothing", "duration": 3, "colors":
                        {"primary": "#ffffff", "secondary": "#000000"}, "button": "SafeArea/PowerUps/Magnet"}]})",
                    "powerups.json at /powerups/0/item: no item has the key \"charge_nothing\""},
        RefusedFile{"PowerUpButtonNotInTheOverlay", "powerups.json",
                    "{" MAGNET R"("powerups": [{"id": "m", "kind": "MAGNET", "name": "Magnet",
                        "item": "charge_magnet", "duration": 3, "colors":
                        {"primary": "#ffffff", "secondary": "#000000"}, "button": "SafeArea/PowerUps/Gone"}]})",
                    "powerups.json at /powerups/0/button: layouts.json at /layouts/7: the layout "
                    "\"run_overlay\" needs the widget \"SafeArea/PowerUps/Gone\""},
        RefusedFile{
            "HeartsOnAMagnet", "powerups.json",
            "{" MAGNET R"("powerups": [{"id": "m", "kind": "MAGNET", "name": "Magnet",
                        "item": "charge_magnet", "duration": 3, "heartsToRegenerate": 1}]})",
            "powerups.json at /powerups/0: unknown field \"heartsToRegenerate\" (known fields: id, "
            "kind, name, item, upgrades, duration, cooldown, colors, button)"},
        RefusedFile{"SlowTimeThatUpgradesCouldStop", "powerups.json",
                    "{" MAGNET R"("powerups": [{"id": "s", "kind": "SLOW_TIME", "name": "Slow",
                        "item": "charge_slow_time", "upgrades": "slow_time", "duration": 3,
                        "scale": 0.1, "colors": {"primary": "#ffffff", "secondary": "#000000"},
                        "button": "SafeArea/PowerUps/SlowTime"}]})",
                    "powerups.json at /powerups/0/scale: the time scale, with every slowing "
                    "upgrade bought, must stay above 0"},
        RefusedFile{"TutorialWithoutClips", "tutorial.json",
                    R"({"clips": [{"id": "turn", "length": 2, "steps": []}], "tutorial": []})",
                    "tutorial.json at /tutorial: the tutorial needs at least one clip"},
        RefusedFile{"TutorialNamingAMissingClip", "tutorial.json",
                    R"({"clips": [{"id": "turn", "length": 2, "steps": []}],
                        "tutorial": ["turn", "jump"]})",
                    "tutorial.json at /tutorial/1: no clip is called \"jump\""},
        RefusedFile{"ClipStepsOutOfOrder", "tutorial.json",
                    R"({"clips": [{"id": "turn", "length": 2, "steps": [
                          {"time": 1, "action": "turn_up"}, {"time": 0.5, "action": "turn_down"}]}],
                        "tutorial": ["turn"]})",
                    "tutorial.json at /clips/0/steps/1/time: steps come in time order"},
        RefusedFile{"ClipStepAfterItsEnd", "tutorial.json",
                    R"({"clips": [{"id": "turn", "length": 2, "steps": [
                          {"time": 3, "action": "turn_up"}]}], "tutorial": ["turn"]})",
                    "tutorial.json at /clips/0/steps/0/time: a step lies within its clip's length"},
        RefusedFile{"DuplicateBundleId", "shop.json",
                    R"({"products": [], "store": {"realMoney": [], "forCoins": []}, "bundles": [
                      {"id": "rolls", "purchaseText": "rolls", "items": [{"item": "free_rolls", "quantity": 5}]},
                      {"id": "rolls", "purchaseText": "more", "items": [{"item": "coin", "quantity": 5}]}]})",
                    "shop.json at /bundles/1/id: the bundle id \"rolls\" is used twice"},
        RefusedFile{"BundleOfAnUnknownItem", "shop.json",
                    R"({"products": [], "store": {"realMoney": [], "forCoins": []}, "bundles": [
                      {"id": "gems", "purchaseText": "gems", "items": [{"item": "gem", "quantity": 5}]}]})",
                    "shop.json at /bundles/0/items/0/item: no item has the key \"gem\""},
        RefusedFile{
            "ProductWithoutABundle", "shop.json",
            R"({"products": [{"id": "pouch", "title": "Pouch", "priceText": "1", "payout": 1}],
                        "bundles": [], "store": {"realMoney": [], "forCoins": []}})",
            "shop.json at /products/0/id: no bundle grants the product \"pouch\""},
        RefusedFile{
            "OfferWithoutAPrice", "shop.json",
            R"({"products": [], "store": {"realMoney": [], "forCoins": ["rolls"]}, "bundles": [
                      {"id": "rolls", "purchaseText": "rolls", "items": [{"item": "free_rolls", "quantity": 5}]}]})",
            "shop.json at /store/forCoins/0: the bundle \"rolls\" has no price in an item"},
        RefusedFile{"CubeWithoutASafeFace", "cubes.json",
                    R"({"cubes": [{"id": "plain_cube", "faces": [{"obstacle": {}}, {"obstacle": {}},
                                   {"obstacle": {}}, {"obstacle": {}}]}]})",
                    "cubes.json at /cubes/0/faces: every face carries an obstacle, so the cube "
                    "cannot be passed"}),
    [](const auto& param) { return std::string(param.param.name); });

// A pickup's value is what it heals, shields, scores and tallies; a score counter takes a kind.
INSTANTIATE_TEST_SUITE_P(
    Pickups, RefusedContentTest,
    ::testing::Values(
        RefusedFile{"NegativeValue", "pickups.json",
                    R"({"pickups": [{"id": "gem", "kind": "LevelCollectable", "value": -1,
                                     "mesh": "Torus"}]})",
                    "pickups.json at /pickups/0/value: expected an amount of zero or more"},
        RefusedFile{"ScoreNotANumber", "pickups.json",
                    R"({"pickups": [{"id": "gem", "kind": "LevelCollectable", "score": true,
                                     "mesh": "Torus"}]})",
                    "pickups.json at /pickups/0/score: expected a number, found boolean"},
        RefusedFile{"NegativeScore", "pickups.json",
                    R"({"pickups": [{"id": "gem", "kind": "LevelCollectable", "score": -5,
                                     "mesh": "Torus"}]})",
                    "pickups.json at /pickups/0/score: expected a score of zero or more"},
        RefusedFile{"OneKindScoringUnlike", "pickups.json",
                    R"({"pickups": [{"id": "blue", "kind": "LevelCollectable", "score": 20,
                                     "mesh": "Torus"},
                                    {"id": "stone", "kind": "StoneCollectable", "score": 3,
                                     "mesh": "Cube"},
                                    {"id": "red", "kind": "LevelCollectable", "score": 10,
                                     "mesh": "Cone"}]})",
                    "pickups.json at /pickups/2/score: every LevelCollectable scores alike, as "
                    "one counter takes them all: \"blue\" scores 20"},
        RefusedFile{"OneKindScoringInPart", "pickups.json",
                    R"({"pickups": [{"id": "blue", "kind": "LevelCollectable", "mesh": "Torus"},
                                    {"id": "red", "kind": "LevelCollectable", "score": 10,
                                     "mesh": "Cone"}]})",
                    "pickups.json at /pickups/1/score: every LevelCollectable scores alike, as "
                    "one counter takes them all: \"blue\" scores nothing"},
        RefusedFile{"OneKindScoringInPartAtTheEnd", "pickups.json",
                    R"({"pickups": [{"id": "blue", "kind": "LevelCollectable", "score": 20,
                                     "mesh": "Torus"},
                                    {"id": "red", "kind": "LevelCollectable", "mesh": "Cone"}]})",
                    "pickups.json at /pickups/1: every LevelCollectable scores alike, as one "
                    "counter takes them all: \"blue\" scores 20"}),
    [](const auto& param) { return std::string(param.param.name); });

// Sound recipes: each file below is whole, with one mistake in it.
#define AUDIO_FILE(effects, loops, lists)                                                       \
  R"({"sampleRate": 22050, "effects": )" effects R"(, "loops": )" loops R"(, "soundManager": )" \
  R"({"swipeSounds": [], "damagedSounds": [], "collectSounds": [], "coinCollectSound": "c"},)"  \
  R"("musicPlayer": )" lists "}"
// The id \"c\" is the one AUDIO_FILE gives as coinCollectSound and GOOD_LISTS as both songs.
// Renaming it here alone would make those references the mistake that is found.
#define GOOD_EFFECT R"([{"id": "c", "seconds": 0.1, "layers": [{"wave": "sine", "from": 440}]}])"
// Names one song in each playlist, because an empty list is a mistake too, as the EmptyPlaylist
// row shows.
#define GOOD_LISTS R"({"menuSongs": ["c"], "runSongs": ["c"]})"

// The sample rate in AUDIO_FILE is 22050, so the highest pitch is 22050 / 2 = 11025 and a slide to
// 12000 is refused. Steps in notes count from 1 and the bar is not one of them: in \"C4 ~ | H4 -\"
// the H4 is step 3. \"C4 ~ E4 ~\" has 4 steps against 3 in \"C2 - C2\". The last row has a sound
// audio.json, but the shipped styles.json asks for a clip it no longer holds, so the error names
// styles.json.
INSTANTIATE_TEST_SUITE_P(
    AudioRecipes, RefusedContentTest,
    ::testing::Values(
        RefusedFile{"UnknownWave", "audio.json",
                    AUDIO_FILE(R"([{"id": "c", "seconds": 0.1, "layers": [{"wave": "sawtooth"}]}])",
                               "[]", GOOD_LISTS),
                    "audio.json at /effects/0/layers/0/wave: \"sawtooth\" is none of sine, "
                    "triangle, square, saw, noise"},
        RefusedFile{"PitchAboveHalfTheRate", "audio.json",
                    AUDIO_FILE(R"([{"id": "c", "seconds": 0.1,
                                    "layers": [{"wave": "sine", "from": 440, "to": 12000}]}])",
                               "[]", GOOD_LISTS),
                    "audio.json at /effects/0/layers/0/to: must lie between 20 and 11025"},
        RefusedFile{"SilentEffect", "audio.json",
                    AUDIO_FILE(R"([{"id": "c", "seconds": 0.1,
                                    "layers": [{"wave": "noise", "volume": 0}]}])",
                               "[]", GOOD_LISTS),
                    "audio.json at /effects/0: the clip \"c\" renders silent"},
        RefusedFile{"NotANote", "audio.json",
                    AUDIO_FILE(GOOD_EFFECT, R"([{"id": "m", "bpm": 120, "tracks": [
                                    {"wave": "sine", "notes": "C4 ~ | H4 -"}]}])",
                               GOOD_LISTS),
                    "audio.json at /loops/0/tracks/0/notes: step 3: \"H4\" is not a note (such "
                    "as A4, C#3 or Bb2), \"-\" or \"~\""},
        RefusedFile{"TracksOfUnequalLength", "audio.json",
                    AUDIO_FILE(GOOD_EFFECT, R"([{"id": "m", "bpm": 120, "tracks": [
                                    {"wave": "sine", "notes": "C4 ~ E4 ~"},
                                    {"wave": "noise", "notes": "C2 - C2"}]}])",
                               GOOD_LISTS),
                    "audio.json at /loops/0/tracks/1/notes: has 3 steps where the first track "
                    "has 4"},
        RefusedFile{"UnknownClipInAPlaylist", "audio.json",
                    AUDIO_FILE(GOOD_EFFECT, "[]", R"({"menuSongs": ["c"], "runSongs": ["song"]})"),
                    "audio.json at /musicPlayer/runSongs/0: no clip has the id \"song\""},
        RefusedFile{"EmptyPlaylist", "audio.json",
                    AUDIO_FILE(GOOD_EFFECT, "[]", R"({"menuSongs": [], "runSongs": ["c"]})"),
                    "audio.json at /musicPlayer/menuSongs: the playlist needs at least one song"},
        RefusedFile{"ObstacleSoundNotInTheRecipes", "audio.json",
                    AUDIO_FILE(GOOD_EFFECT, "[]", GOOD_LISTS),
                    "styles.json at /styles/0/obstacles/0/blocker/onDestroy: no clip in "
                    "audio.json has the id \"shatter\""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content
