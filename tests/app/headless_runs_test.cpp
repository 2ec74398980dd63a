#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "headless_driver.h"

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
  nlohmann::json Play(const fs::path& saveFolder, int runs) {
    Options options;
    options.headless = options.autopilot = options.json = true;
    options.runs = runs;
    options.seed = 11;
    options.saveDir = saveFolder.string();
    ::testing::internal::CaptureStdout();
    const int exitCode = RunHeadless(options);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    // The record is the last line; the lines before it tell one run each.
    printed.erase(printed.find_last_not_of('\n') + 1);
    nlohmann::json record = nlohmann::json::parse(printed.substr(printed.rfind('\n') + 1));
    // Times and memory differ from one machine and one invocation to the next.
    for (const char* measured : {"wall_seconds", "sim_per_wall", "frame_us_median", "frame_us_p99",
                                 "frame_us_first_tenth", "frame_us_last_tenth", "peak_rss_kb"}) {
      record.erase(measured);
    }
    return record;
  }

  std::vector<fs::path> folders;
};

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

TEST_F(HeadlessRunsTest, TheSameSeedOnAFreshSavePlaysTheSameRecord) {
  EXPECT_EQ(Play(NewSaveFolder(), 2), Play(NewSaveFolder(), 2));
}

}  // namespace
}  // namespace app
