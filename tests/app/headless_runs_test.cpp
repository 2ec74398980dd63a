#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/game_content.h"
#include "headless_driver.h"
#include "track/style_data.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Whole runs as `quarterturn --headless --autopilot --runs N --json` plays them, on a save
// folder of the test's own.
class HeadlessRunsTest : public ::testing::Test {
 protected:
  ~HeadlessRunsTest() override {
    for (const fs::path& folder : folders) fs::remove_all(folder);
  }
  fs::path NewSaveFolder() {
    folders.push_back(fs::temp_directory_path() / ("headless-runs-" + std::to_string(getpid()) +
                                                   "-" + std::to_string(folders.size())));
    fs::remove_all(folders.back());
    return folders.back();
  }
  nlohmann::json Play(const fs::path& saveFolder, int runs, std::string* told = nullptr,
                      std::optional<uint64_t> seed = 11, bool continues = true) {
    Options options;
    options.runs = runs;
    options.runsGiven = true;
    options.seed = seed;
    options.noContinues = !continues;
    return Play(saveFolder, options, told);
  }
  nlohmann::json Play(const fs::path& saveFolder, Options options, std::string* told = nullptr) {
    options.headless = options.autopilot = options.json = true;
    options.saveDir = saveFolder.string();
    ::testing::internal::CaptureStdout();
    const int exitCode = RunHeadless(options);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    if (told) *told = printed;
    nlohmann::json record = LastRecord(printed);
    // Times and memory differ from one machine and one invocation to the next.
    EXPECT_GT(record["scene_ready_ms"].get<double>(), 0) << "the first scene was shown";
    for (const char* measured :
         {"wall_seconds", "scene_ready_ms", "sim_per_wall", "frame_us_median", "frame_us_p99",
          "frame_us_first_tenth", "frame_us_last_tenth", "peak_rss_kb"}) {
      record.erase(measured);
    }
    return record;
  }

  // The record is the last line; the lines before it tell one run each.
  static nlohmann::json LastRecord(std::string printed) {
    printed.erase(printed.find_last_not_of('\n') + 1);
    return nlohmann::json::parse(printed.substr(printed.rfind('\n') + 1));
  }

  std::vector<fs::path> folders;
};

// The floor a start is compared with parses every content file and starts no game: no save is
// opened, so a floor never creates the player's save folder.
TEST_F(HeadlessRunsTest, TheParseFloorParsesEveryContentFileAndOpensNoSave) {
  Options options;
  options.headless = options.json = options.parseFloor = true;
  options.saveDir = NewSaveFolder().string();
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(RunHeadless(options), 0);
  const nlohmann::json record = LastRecord(::testing::internal::GetCapturedStdout());

  int files = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(content::GameContent::DefaultFolder())) {
    files += entry.path().extension() == ".json";
  }
  EXPECT_GT(files, 10);
  EXPECT_EQ(record["files"], files);
  EXPECT_GT(record["parse_floor_ms"].get<double>(), 0);
  EXPECT_FALSE(fs::exists(*options.saveDir));
}

TEST_F(HeadlessRunsTest, RunsPayIntoTheSaveAndTheNextInvocationGoesOnFromThere) {
  const fs::path folder = NewSaveFolder();
  nlohmann::json first = Play(folder, 2);
  ASSERT_EQ(first["runs"], 2);
  ASSERT_EQ(first["run_log"].size(), 2u);
  ASSERT_GE(first["won"].get<int>(), 1);
  EXPECT_EQ(first["levels_complete_end"], first["won"]);
  EXPECT_GT(first["xp_end"].get<double>(), 0);

  nlohmann::json second = Play(folder, 1);
  // The stored progress was read back: levels go on counting and experience keeps growing.
  EXPECT_EQ(second["run_log"][0]["level"].get<int>(), first["levels_complete_end"].get<int>() + 1);
  EXPECT_GE(second["levels_complete_end"].get<int>(), first["levels_complete_end"].get<int>());
  EXPECT_GT(second["xp_end"].get<double>(), first["xp_end"].get<double>());
}

// A save folder that cannot be one (here under a plain file) must not keep anyone from playing.
TEST_F(HeadlessRunsTest, WithoutAPlaceToSaveTheGamePlaysOnAndSaysNothingWillBeKept) {
  const fs::path file = NewSaveFolder();
  std::ofstream(file) << "not a folder";
  std::string told;
  const nlohmann::json record = Play(file / "save", 2, &told);
  EXPECT_EQ(record["runs"], 2);
  EXPECT_EQ(record["levels_complete_end"], record["won"]) << "progress is kept for the session";
  EXPECT_NE(told.find("Your progress cannot be saved on this device"), std::string::npos) << told;
  EXPECT_NE(told.find("this session will not be kept"), std::string::npos);
}

TEST_F(HeadlessRunsTest, TheSameSeedOnAFreshSavePlaysTheSameRecord) {
  EXPECT_EQ(Play(NewSaveFolder(), 4), Play(NewSaveFolder(), 4));
}

// Between runs the autopilot spends on the island what the runs paid; a later invocation finds
// the island as the last one left it.
TEST_F(HeadlessRunsTest, TheIslandSpendsWhatRunsPayAndIsFoundAsItWasLeft) {
  const fs::path folder = NewSaveFolder();
  nlohmann::json first = Play(folder, 8);
  EXPECT_GT(first["moves_spent"].get<int>(), 0);
  EXPECT_GT(first["dice_rolled"].get<int>(), 0);
  EXPECT_GE(first["areas_unlocked"].get<int>(), 1);
  EXPECT_GE(first["boxes_opened"].get<int>(), 1);
  EXPECT_GE(first["upgrades_bought"].get<int>(), 1);
  std::set<std::string> used;
  for (const nlohmann::json& visit : first["island_log"]) {
    for (const nlohmann::json& key : visit["used"]) used.insert(key.get<std::string>());
  }
  EXPECT_GE(first["interactables_used"].get<int>(), 3);

  nlohmann::json second = Play(folder, 2);
  const nlohmann::json& lastVisit = first["island_log"].back();
  const nlohmann::json& nextVisit = second["island_log"].front();
  EXPECT_EQ(nextVisit["arrived_at"], lastVisit["left_at"]);
  // What was paid for stays paid for: no obstacle or box is used twice, no area opens twice.
  for (const nlohmann::json& visit : second["island_log"]) {
    for (const nlohmann::json& key : visit["used"]) {
      const std::string name = key.get<std::string>();
      if (name.find("altar") == std::string::npos) {
        EXPECT_FALSE(used.contains(name)) << name;
      }
    }
    for (const nlohmann::json& area : visit["unlocked"]) {
      for (const nlohmann::json& earlier : first["island_log"]) {
        for (const nlohmann::json& opened : earlier["unlocked"]) EXPECT_NE(area, opened);
      }
    }
  }
}

// Without --seed each game is new, and says its seed so that it can be played again.
TEST_F(HeadlessRunsTest, WithoutASeedEachGameDiffersAndItsSeedReplaysIt) {
  nlohmann::json first = Play(NewSaveFolder(), 1, nullptr, std::nullopt);
  const nlohmann::json second = Play(NewSaveFolder(), 1, nullptr, std::nullopt);
  ASSERT_TRUE(first.contains("seed"));
  EXPECT_NE(first["seed"], second["seed"]);
  EXPECT_EQ(Play(NewSaveFolder(), 1, nullptr, first["seed"].get<uint64_t>()), first);
}

// The island's buttons sit over the map: a tap meant for a cell beneath one once opened the
// settings, which the autopilot never closed, and the session played no more runs.
TEST_F(HeadlessRunsTest, EveryRunAskedForIsPlayedWhateverTheIslandShows) {
  const nlohmann::json record = Play(NewSaveFolder(), 12, nullptr, /*seed=*/3);
  EXPECT_EQ(record["runs"], 12);
}

// Left to itself, without the continues that can save any run, the autopilot wins nearly every
// easy run, most normal ones and about half the hard ones. A lost run is played again at the same
// difficulty, so the hard ones are tried the most.
TEST_F(HeadlessRunsTest, WithoutContinuesEachDifficultyIsWonAsOftenAsItIsMeantToBe) {
  std::map<std::string, std::pair<int, int>> wonOfPlayed;
  for (uint64_t seed : {1, 2, 3}) {
    const nlohmann::json record = Play(NewSaveFolder(), 30, nullptr, seed, /*continues=*/false);
    EXPECT_EQ(record["continues_coin"].get<int>() + record["continues_ad"].get<int>(), 0);
    for (const auto& [difficulty, tally] : record["by_difficulty"].items()) {
      wonOfPlayed[difficulty].first += tally["won"].get<int>();
      wonOfPlayed[difficulty].second += tally["won"].get<int>() + tally["lost"].get<int>();
    }
  }
  auto share = [&](const char* difficulty) {
    const auto [won, played] = wonOfPlayed[difficulty];
    EXPECT_GE(played, 10) << difficulty << " was played too seldom to tell";
    return played ? static_cast<double>(won) / played : 0;
  };
  const double easy = share("EASY"), normal = share("NORMAL"), hard = share("HARD");
  EXPECT_GE(easy, 0.9);
  EXPECT_TRUE(normal >= 0.5 && normal <= 0.9) << normal;
  EXPECT_TRUE(hard >= 0.3 && hard <= 0.65) << hard;
  EXPECT_LT(hard, normal);
}

// Headless from the first screen the autopilot presses through the menus as it does in the
// window: it once stayed on the start screen for good.
TEST_F(HeadlessRunsTest, FromTheFirstScreenTheAutopilotReachesTheIslandAndPlaysARun) {
  Options options;
  options.scene = "boot";
  options.sceneGiven = true;
  const nlohmann::json record = Play(NewSaveFolder(), options);
  EXPECT_EQ(record["runs"], 1);
  EXPECT_GE(record["island_log"].size(), 1u);
  EXPECT_GT(record["run_log"][0]["distance"].get<double>(), 0);
}

struct LengthCase {
  const char* name;
  std::optional<int> runs, frames;
  int64_t playedFrames;  // 0: the frame the last run asked for ends on, whichever that is
  int playedRuns;        // at least
};

class HeadlessLengthTest : public HeadlessRunsTest,
                           public ::testing::WithParamInterface<LengthCase> {};

// --frames alone once stopped with the first run, well short of the frames asked for.
TEST_P(HeadlessLengthTest, TheSessionEndsWithItsFramesOrItsRunsAsAsked) {
  const LengthCase& c = GetParam();
  Options options;
  options.seed = 11;  // a level whose first run ends within the frames the cases give
  if (c.runs) {
    options.runs = *c.runs;
    options.runsGiven = true;
  }
  if (c.frames) {
    options.frames = *c.frames;
    options.framesGiven = true;
  }
  const nlohmann::json record = Play(NewSaveFolder(), options);
  if (c.playedFrames > 0) {
    EXPECT_EQ(record["frames"], c.playedFrames);
  } else {
    EXPECT_EQ(record["runs"], c.runs.value_or(1)) << "it stops on the frame the last run ends";
    EXPECT_LT(record["frames"].get<int64_t>(), FrameCap(options));
  }
  EXPECT_GE(record["runs"].get<int>(), c.playedRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, HeadlessLengthTest,
    ::testing::Values(LengthCase{"OneRunByDefault", std::nullopt, std::nullopt, 0, 1},
                      LengthCase{"FramesPastTheRun", std::nullopt, 3600, 3600, 1},
                      LengthCase{"FramesBeforeTheRunEnds", std::nullopt, 200, 200, 0},
                      LengthCase{"RunsBeforeTheFrames", 1, 100000, 0, 1},
                      LengthCase{"FramesBeforeTheRuns", 5, 3600, 3600, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// What the session prints tells the run as the player saw it: the style by the name the content
// gives it, and the cubes the runner passed, read before the run's track was gone.
TEST_F(HeadlessRunsTest, ItsLinesTellTheStyleByNameAndTheCubesPassed) {
  std::string told;
  const nlohmann::json record = Play(NewSaveFolder(), 2, &told);
  auto content = content::GameContent::Load(content::GameContent::DefaultFolder());
  for (size_t run = 0; run < record["run_log"].size(); ++run) {
    const nlohmann::json& entry = record["run_log"][run];
    std::string shown;
    for (const game::StyleData* style : content->Styles()) {
      if (std::string(game::STYLE_NAMES[static_cast<size_t>(style->style)]) == entry["style"]) {
        shown = style->name;
        break;
      }
    }
    ASSERT_FALSE(shown.empty()) << entry["style"];
    EXPECT_NE(shown, entry["style"]) << "the content names each style for the player";
    const std::string line = "run " + std::to_string(run + 1) + ": level " +
                             std::to_string(entry["level"].get<int>()) + ", " + shown + ", ";
    EXPECT_NE(told.find(line), std::string::npos) << told;
    EXPECT_GT(entry["cubes_passed"].get<int>(), 0);
  }
  const int passed = record["run_log"].back()["cubes_passed"].get<int>();
  EXPECT_EQ(record["cubes_passed"], passed);
  EXPECT_NE(told.find(" " + std::to_string(passed) + " passed in the last run; "),
            std::string::npos)
      << told;
}

}  // namespace
}  // namespace app
