#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "headless_driver.h"
#include "platform/sqlite_save_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

Options Session(const fs::path& folder, int runs) {
  Options options;
  options.headless = options.autopilot = true;
  options.runs = runs;
  options.seed = 5;
  options.saveDir = folder.string();
  return options;
}

// A session of runs and island visits killed at a random moment, again and again: each restart
// finds a store that opens without recovery and holds no record it cannot read, and plays on.
TEST(IslandCrashTest, AKilledSessionLeavesEveryRecordReadable) {
  const fs::path folder = fs::temp_directory_path() / ("island-crash-" + std::to_string(getpid()));
  fs::remove_all(folder);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMillis(20, 400);
  for (int kill = 0; kill < 4; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Quiet, so the test's output stays readable.
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(3);
      _exit(RunHeadless(Session(folder, 40)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMillis(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    platform::SqliteSaveStore store(folder);
    EXPECT_FALSE(store.RecoveryMessage().has_value()) << *store.RecoveryMessage();
    EXPECT_TRUE(store.QuarantinedValues().empty());
  }
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int exitCode = RunHeadless(Session(folder, 1));
  ::testing::internal::GetCapturedStdout();
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(warnings.find("could not be read"), std::string::npos) << warnings;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace app
