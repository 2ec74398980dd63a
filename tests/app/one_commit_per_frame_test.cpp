#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "autopilot.h"
#include "engine/log.h"
#include "game_session.h"
#include "platform/sqlite_save_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Every frame's saves go to the disk in one commit, so no frame waits on it more than once: the
// autopilot plays runs and island visits on the shipped store from a fresh device, and each
// frame's commits are counted.
class OneCommitPerFrameTest : public ::testing::Test {
 protected:
  ~OneCommitPerFrameTest() override { fs::remove_all(folder); }

  fs::path folder = fs::temp_directory_path() / ("one-commit-" + std::to_string(getpid()));
};

TEST_F(OneCommitPerFrameTest, NoFrameOfPlayCommitsMoreThanOnce) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  fs::remove_all(folder);
  Options options;
  options.headless = options.autopilot = true;
  options.seed = 5;
  options.saveDir = folder.string();
  std::unique_ptr<GameSession> session = GameSession::Start(options, "run");
  ASSERT_TRUE(session);
  platform::SqliteSaveStore* store = session->SqliteStore();
  ASSERT_TRUE(store);
  EXPECT_LE(store->WritingCommits(), 1u) << "a fresh game's start-up stores its records at once";
  engine::Runtime& runtime = session->Runtime();
  Autopilot autopilot(runtime);

  // The frames that committed more than once, by scene: the first of them and its commits.
  std::map<std::string, std::pair<int, uint64_t>> worst;
  std::map<std::string, int> committingFrames;
  uint64_t commits = store->WritingCommits();
  for (int frame = 0; frame < 60 * 60 * 4; ++frame) {
    autopilot.BeforeFrame();
    runtime.Step(1.f / 60.f);
    const std::string scene = runtime.Scenes().GetActiveScene().Name();
    const uint64_t now = store->WritingCommits();
    if (now > commits) ++committingFrames[scene];
    if (now - commits > 1 && !worst.contains(scene)) worst[scene] = {frame, now - commits};
    commits = now;
  }
  EXPECT_TRUE(committingFrames.contains("RunLevel") && committingFrames.contains("IslandLevel"))
      << "the autopilot should have saved in both";
  for (const auto& [scene, first] : worst) {
    ADD_FAILURE() << "frame " << first.first << " in " << scene << " committed " << first.second
                  << " times";
  }
}

}  // namespace
}  // namespace app
