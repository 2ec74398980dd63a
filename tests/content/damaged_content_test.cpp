/*
 * Breaks a private copy of the shipped content and checks what the load reports. A case edits the
 * parsed JSON of one file or replaces its whole text, then loads the copy, which gives back its
 * problems as one string, a line for each. The parameterised test looks for its expected line
 * anywhere in that string. The two tests after it cover how the problems of several files are put
 * together: their order, and how an unreadable file holds back those built on it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/json_node.h"
#include "content_copy.h"
#include "engine/runtime.h"

namespace content {
namespace {

// One mistake in one file of a copy of the shipped content: a change of its parsed JSON, or a
// whole text for what JSON cannot hold.
struct DamagedCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  const char* file;
  // Empty when the case passes nullptr, and then the text is written instead; when it is set, the
  // text is ignored.
  std::function<void(nlohmann::json&)> change;
  std::string text;
  // A line the load must report, whole, or its start where the JSON parser words the rest.
  const char* problem;
};

// A copy of the shipped content whose files a test changes as parsed JSON.
class DamagedCopyTest : public ::testing::Test {
 protected:
  // Reads the file back from the copy, so a second change to the same file adds to the first.
  // Arrays keep their order when written out, which the indices in the reported places rely on.
  void Change(const char* file, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json document;
    std::ifstream(copy.Folder() / file) >> document;
    change(document);
    copy.Write(file, document.dump(2));
  }

  engine::Runtime runtime;
  // The process id is added to this prefix, so test processes running side by side do not share a
  // folder.
  ContentCopy copy{"damaged-content"};
};

class DamagedContentTest : public DamagedCopyTest,
                           public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedContentTest, FailsTheLoadNamingTheFileAndThePlace) {
  const DamagedCase& damage = GetParam();
  if (damage.change) {
    Change(damage.file, damage.change);
  } else {
    copy.Write(damage.file, damage.text);
  }
  // A load that succeeds gives "loaded", which starts with no expected problem, so a mistake the
  // loader lets through fails the test too.
  const std::string problems = copy.LoadProblems();
  std::istringstream lines(problems);
  bool found = false;
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test: "items.json: not valid JSON: " is found whatever the parser adds after it.
    found = found || line.rfind(GetParam().problem, 0) == 0;
  }
  EXPECT_TRUE(found) << problems;
}

using Json = nlohmann::json;

// 1e400 is beyond the largest double, about 1.8e308, so it has to be written as text.
// FileOverTheBound puts one space fewer than the limit before "{}", which makes 4194303 + 2 =
// 4194305 bytes, one too many, in JSON that is still well formed. Indices count from 0 and follow
// the order of the shipped files.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, DamagedContentTest,
    ::testing::Values(
        DamagedCase{"NumberBeyondADouble", "items.json", nullptr,
                    R"({"coin": "coin", "items": [{"key": "coin", "defaultAmount": 1e400}]})",
                    "items.json: not valid JSON: "},
        DamagedCase{
            "NegativeChance", "difficulties.json",
            [](Json& d) {
              d["presets"][0]["cubeSpawnSettings"][0]["spawnableCubes"][1]["chance"] = -1;
            },
            "",
            "difficulties.json at /presets/0/cubeSpawnSettings/0/spawnableCubes/1/chance: a "
            "chance is 0 or more"},
        DamagedCase{
            "EveryChanceZero", "styles.json",
            [](Json& d) {
              // Zero is allowed for a single entry, so the problem belongs to the list and its
              // place ends without an index.
              for (Json& model : d["styles"][2]["obstacles"]) model["chance"] = 0;
            },
            "", "styles.json at /styles/2/obstacles: every chance is 0, so nothing could be drawn"},
        DamagedCase{"ChanceBeyondAFloat", "styles.json",
                    [](Json& d) { d["styles"][0]["obstacles"][0]["chance"] = 1e39; }, "",
                    "styles.json at /styles/0/obstacles/0/chance: the number 1e+39 lies beyond the "
                    "numbers the game holds (about 3.40282e+38)"},
        DamagedCase{"ChancesAddingUpBeyondAFloat", "difficulties.json",
                    [](Json& d) {
                      // One 3e38 fits below the float limit of about 3.4e38, but two already make
                      // 6e38, so the sum is refused and not an entry.
                      for (Json& entry : d["presets"][1]["cubeSpawnSettings"][0]["spawnableCubes"])
                        entry["chance"] = 3e38;
                    },
                    "",
                    "difficulties.json at /presets/1/cubeSpawnSettings/0/spawnableCubes: the "
                    "chances add up to more than the game can hold"},
        DamagedCase{"WholeNumberBeyondAnInt", "island.json",
                    [](Json& d) { d["dice"]["max"] = 3000000000.0; }, "",
                    "island.json at /dice/max: the number 3000000000.0 lies beyond the whole "
                    "numbers the game holds (-2147483648 to 2147483647)"},
        DamagedCase{"NegativeMaxSwipes", "goals.json",
                    [](Json& d) { d["goals"][4]["maxSwipes"] = -1; }, "",
                    "goals.json at /goals/4/maxSwipes: a swipe goal allows no swipes or more"},
        DamagedCase{"SpawnIntervalZero", "goals.json",
                    [](Json& d) { d["goals"][1]["spawnInterval"] = 0; }, "",
                    "goals.json at /goals/1/spawnInterval: the goal's pickups are laid every one "
                    "cube or more"},
        DamagedCase{"NoContinueCosts", "ui.json",
                    [](Json& d) { d["continueCosts"] = Json::array(); }, "",
                    "ui.json at /continueCosts: a coin continue needs at least one price"},
        DamagedCase{"FileOverTheBound", "layouts.json", nullptr,
                    std::string(MAX_CONTENT_FILE_BYTES - 1, ' ') + "{}",
                    "layouts.json: the file holds 4194305 bytes, more than the 4 MB a content "
                    "file may"},
        DamagedCase{"InvalidJson", "pickups.json", nullptr, R"({"pickups": [)",
                    "pickups.json: not valid JSON: "},
        DamagedCase{"MissingField", "items.json", [](Json& d) { d["items"][2].erase("name"); }, "",
                    "items.json at /items/2: the field \"name\" is missing"},
        DamagedCase{"WrongType", "goals.json", [](Json& d) { d["goals"][5]["maxSwipes"] = "many"; },
                    "", "goals.json at /goals/5/maxSwipes: expected a number, found string"},
        DamagedCase{"UnknownPickupOfAnItem", "items.json",
                    [](Json& d) { d["items"][0]["collectablePrefab"] = "gold"; }, "",
                    "items.json at /items/0/collectablePrefab: no pickup is called \"gold\""},
        DamagedCase{"UnknownObstacleShape", "island.json",
                    [](Json& d) { d["areas"][1]["interactables"][1]["shape"] = "boulder"; }, "",
                    "island.json at /areas/1/interactables/1/shape: \"boulder\" is none of rock, "
                    "log, pillar, statue"},
        DamagedCase{
            "StyleWithoutObstacles", "styles.json",
            [](Json& d) { d["styles"][3]["obstacles"] = Json::array(); }, "",
            "styles.json at /styles/3/obstacles: a style needs at least one obstacle model"},
        DamagedCase{"DifficultyWithoutRecipes", "difficulties.json",
                    [](Json& d) { d["presets"][2]["cubeSpawnSettings"] = Json::array(); }, "",
                    "difficulties.json at /presets/2/cubeSpawnSettings: a preset needs at least "
                    "one track recipe"},
        DamagedCase{"DifficultyWithoutGoalSets", "difficulties.json",
                    [](Json& d) { d["presets"][0]["requirementCollections"] = Json::array(); }, "",
                    "difficulties.json at /presets/0/requirementCollections: a preset needs at "
                    "least one goal collection"}),
    [](const auto& param) { return std::string(param.param.name); });

// A bad entry is left out and the rest of its file still read, and the other files too: every
// problem is told at once, sorted by file whatever the order the files were read in.
TEST_F(DamagedCopyTest, ProblemsOfTwoFilesAreBothToldSortedByFile) {
  // Damaged in the order ui, island, styles, but expected as island, styles, ui, so the report
  // cannot simply follow the edits.
  Change("ui.json", [](nlohmann::json& d) { d["continueCosts"] = nlohmann::json::array(); });
  Change("island.json",
         [](nlohmann::json& d) { d["areas"][1]["interactables"][1]["shape"] = "boulder"; });
  Change("styles.json", [](nlohmann::json& d) {
    d["styles"][0]["obstacles"][0]["chance"] = -1;
    d["styles"][5]["obstacles"][1]["chance"] = -2;
  });
  // Compared whole, so an additional line, a repeated problem or a newline at the end would fail.
  EXPECT_EQ(copy.LoadProblems(),
            "island.json at /areas/1/interactables/1/shape: \"boulder\" is none of rock, log, "
            "pillar, statue\n"
            "styles.json at /styles/0/obstacles/0/chance: a chance is 0 or more\n"
            "styles.json at /styles/5/obstacles/1/chance: a chance is 0 or more\n"
            "ui.json at /continueCosts: a coin continue needs at least one price");
}

// A file that cannot be read stops the files that build on it, which say so instead of failing
// on each of their references into it.
TEST_F(DamagedCopyTest, AFileThatCannotBeReadStopsTheFilesBuiltOnIt) {
  copy.Write("pickups.json", "{");
  const std::string problems = copy.LoadProblems();
  EXPECT_NE(problems.find("cubes.json: not checked, as it builds on pickups.json, which has "
                          "problems\n"),
            std::string::npos)
      << problems;
  // The text of cubes.json is intact; being left unchecked counts as having problems, which
  // carries the stop on to difficulties.json.
  EXPECT_NE(problems.find("difficulties.json: not checked, as it builds on cubes.json, which has "
                          "problems\n"),
            std::string::npos)
      << problems;
  // UnknownPickupOfAnItem expects this wording for a bad reference; here it would mean a file was
  // checked against pickups that never loaded.
  EXPECT_EQ(problems.find("no pickup is called"), std::string::npos) << problems;
}

}  // namespace
}  // namespace content
