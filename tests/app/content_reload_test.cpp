/*
 * Starts a game session on a private copy of the content, edits that copy and asks the session to
 * reload it. A refused reload must return the problems and leave the running scene alone; an
 * accepted one returns nullopt and goes on in the scene of the same name.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/content_copy.h"
#include "engine/runtime.h"
#include "game_session.h"

namespace app {
namespace {

// F5's reload, as the window asks it of the session.
class ContentReloadTest : public ::testing::Test {
 protected:
  ContentReloadTest() {
    options.contentDir = copy.Folder().string();
    options.saveDir = saveFolder.string();
    options.seed = 5;
    options.scene = "island";
    options.sceneGiven = true;
  }
  // The session is local to the test body, so it is gone before its save folder is removed.
  ~ContentReloadTest() override { std::filesystem::remove_all(saveFolder); }
  void Frames(engine::Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1 / 60.f);
  }

  content::ContentCopy copy{"reload"};
  // The process id keeps test processes running side by side out of each other's saves.
  std::filesystem::path saveFolder =
      std::filesystem::temp_directory_path() / ("reload-save-" + std::to_string(getpid()));
  Options options;
};

TEST_F(ContentReloadTest, BrokenContentKeepsTheGameGoingAndMendedContentRestartsTheScene) {
  std::unique_ptr<GameSession> session = GameSession::Start(options, "run");
  ASSERT_NE(session, nullptr);
  engine::Runtime& runtime = session->Runtime();
  Frames(runtime, 10);
  const std::string scene = runtime.Scenes().GetActiveScene().Name();
  // Taken before the faulty reload; an unchanged count afterwards indicates that the scene was not
  // torn down or rebuilt.
  const int entities = runtime.EntityCount();

  copy.Edit("ui.json", "\"continueCosts\": [100, 200, 400]", "\"continueCosts\": []");
  const std::optional<std::string> problems = session->ReloadContent();
  ASSERT_TRUE(problems);
  EXPECT_EQ(*problems, "ui.json at /continueCosts: a coin continue needs at least one price");
  EXPECT_EQ(runtime.EntityCount(), entities);
  Frames(runtime, 10);
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), scene);

  copy.Edit("ui.json", "\"continueCosts\": []", "\"continueCosts\": [50]");
  // A coin continue needs one price or more, so a single one is enough to be accepted.
  EXPECT_EQ(session->ReloadContent(), std::nullopt);
  // The new runtime stands where the old one did, so a driver's reference to it still holds.
  EXPECT_EQ(&session->Runtime(), &runtime);
  Frames(runtime, 10);
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), scene);
}

}  // namespace
}  // namespace app
