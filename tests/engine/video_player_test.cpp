/*
 * Checks the playback clock of a video player against a scripted clip, whose current step is the
 * last one whose time has been reached. Each test gets a player that already has a looping clip
 * set and is playing, then advances it in whole frames and reads the time and step. Stopping,
 * reaching the end, changing the clip and hiding the entity are tried from there.
 */
#include "engine/video_player.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime.h"

namespace engine {
namespace {

// A two-second clip of three steps, played by a player on its own entity in quarter-second frames.
class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    clip.id = "turning";
    clip.length = 2;
    clip.steps = {{0, "cube_shown", ""}, {0.5f, "turn_up", ""}, {1.5f, "collect_coin", ""}};
    other.id = "other";
    other.length = 1;
    other.steps = {{0.25f, "other_step", ""}};
    player.SetClip(&clip);
  }
  void Frames(int count) {
    // A quarter second is exact in binary, so the times add up without rounding and can be
    // compared exactly.
    for (int i = 0; i < count; ++i) runtime.Step(0.25f);
  }
  std::string Step() const {
    const VideoClip::Step* step = player.CurrentStep();
    return step ? step->action : "";
  }

  // Order matters here: entity is initialised from runtime and player from entity, and the clips,
  // declared first, outlive the runtime whose player is given their addresses.
  VideoClip clip, other;
  Runtime runtime;
  Entity& entity = runtime.CreateEntity("Video");
  VideoPlayer& player = entity.AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, PlaysInRealTimeThroughItsStepsAndStartsOverAtTheEnd) {
  runtime.time.timeScale = 0;  // a paused game still shows its tutorial
  ASSERT_TRUE(player.IsPlaying());
  EXPECT_EQ(Step(), "cube_shown");
  Frames(2);
  EXPECT_DOUBLE_EQ(player.Time(), 0.5);
  EXPECT_EQ(Step(), "turn_up");
  Frames(4);
  EXPECT_EQ(Step(), "collect_coin");
  Frames(3);  // 2.25 s: a quarter second into the second time through
  EXPECT_DOUBLE_EQ(player.Time(), 0.25);
  EXPECT_EQ(Step(), "cube_shown");
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopStopsAtItsEndAndPlaysAgainFromTheStart) {
  player.isLooping = false;
  // Ten frames are 2.5 s, past the 2 s length, so the clock must hold at the end instead of
  // wrapping to 0.5.
  Frames(10);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 2);
  EXPECT_EQ(Step(), "collect_coin");
  player.Play();
  EXPECT_DOUBLE_EQ(player.Time(), 0);
  Frames(1);
  EXPECT_DOUBLE_EQ(player.Time(), 0.25);
}

TEST_F(VideoPlayerTest, ANewClipStartsFromItsBeginningAndStopWindsBack) {
  Frames(3);
  player.SetClip(&other);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 0);
  EXPECT_EQ(Step(), "") << "before the new clip's first step";
  Frames(1);
  EXPECT_EQ(Step(), "other_step");

  player.Stop();
  Frames(2);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 0);
  player.Play();
  Frames(1);
  EXPECT_DOUBLE_EQ(player.Time(), 0.25);
}

TEST_F(VideoPlayerTest, HiddenItStopsAndShownAgainItPlaysFromTheStart) {
  Frames(3);
  entity.SetActive(false);
  EXPECT_FALSE(player.IsPlaying());
  entity.SetActive(true);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 0);
}

TEST_F(VideoPlayerTest, WithoutAClipOrWithAnEmptyOneTheClockStaysAtZero) {
  // Its length is left at the default and its one step is at 0, so that step stays current while
  // the clock stands still.
  VideoClip empty;
  empty.steps = {{0, "only", ""}};
  player.SetClip(&empty);
  Frames(3);
  EXPECT_DOUBLE_EQ(player.Time(), 0);
  EXPECT_EQ(Step(), "only");

  player.SetClip(nullptr);
  EXPECT_FALSE(player.IsPlaying());
  Frames(1);
  EXPECT_EQ(player.CurrentStep(), nullptr);
  player.SetClip(&clip);
  EXPECT_TRUE(player.IsPlaying()) << "asked to play, it plays once it has a clip";
}

}  // namespace
}  // namespace engine
