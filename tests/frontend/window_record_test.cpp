#include <string>

#include "screenshot_fixture.h"

namespace frontend {
namespace {

// The window steps the same game as the headless driver, whatever its size and however many steps
// a drawn frame takes: the autopilot's run on a fresh save is the same run, record for record.
using WindowRecordTest = ScreenshotTest;

TEST_F(WindowRecordTest, AFastWindowPlaysTheHeadlessGamesRunAndStopsAfterIt) {
  const std::string game = "--scene run --autopilot --runs 1 --seed 5";
  PlayHeadless(game);
  const nlohmann::json headless = Record();
  ASSERT_EQ(headless["runs"], 1) << output;

  // Upright, as on a phone, so the screen's shape differs too.
  PlayInWindow(game + " --fast --window 390x844", "390x844");
  const nlohmann::json window = Record();
  EXPECT_EQ(window["runs"], 1) << output;
  EXPECT_EQ(window["run_log"], headless["run_log"]);
  // Many steps a frame: the run is over in far fewer frames than it has steps.
  EXPECT_LT(window["frames"].get<int>(), 600) << output;
}

TEST_F(WindowRecordTest, EachSlowFrameSaysWhereItsTimeWentAndThePartsMakeUpTheWhole) {
  // In lockstep, so frames after the first second are kept however fast the machine.
  PlayInWindow("--scene run --autopilot --frames 90 --seed 5", "390x844");
  const nlohmann::json window = Record();
  ASSERT_FALSE(window["slowest_frames"].empty()) << output;
  for (const nlohmann::json& slow : window["slowest_frames"]) {
    ASSERT_TRUE(slow.contains("step_ms")) << slow;
    const double parts = slow["step_ms"].get<double>() + slow["layout_ms"].get<double>() +
                         slow["draw_ms"].get<double>() + slow["rest_ms"].get<double>();
    EXPECT_NEAR(parts, slow["ms"].get<double>(), 1e-6) << slow;
    EXPECT_GE(slow["rest_ms"].get<double>(), 0) << slow;
  }
}

}  // namespace
}  // namespace frontend
