#include "frontend/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace frontend {
namespace {

struct DrawCase {
  const char* name;
  FrameFacts facts;
  bool draws;
};

TEST(FrameShouldDrawTest, ASkippedFrameIsOneWhosePictureIsOnScreenAndNeededByNobody) {
  auto with = [](auto set) {
    FrameFacts facts;
    set(facts);
    return facts;
  };
  const DrawCase cases[] = {
      {"an idle menu", {}, false},
      {"a changed picture", with([](FrameFacts& f) { f.pictureChanged = true; }), true},
      {"the screenshot frame", with([](FrameFacts& f) { f.screenshot = true; }), true},
      {"lockstep", with([](FrameFacts& f) { f.lockstep = true; }), true},
      {"the first frame", with([](FrameFacts& f) { f.nothingShown = true; }), true},
      {"an exposed window", with([](FrameFacts& f) { f.exposed = true; }), true},
      {"timing the swaps", with([](FrameFacts& f) { f.probing = true; }), true},
  };
  for (const DrawCase& c : cases) EXPECT_EQ(FrameShouldDraw(c.facts), c.draws) << c.name;
}

constexpr double STEP = FramePacer::STEP_SECONDS;
constexpr double REFRESH = 1.0 / 60;

// Plays frames on a clock of its own: each frame takes `busy` seconds from its start to the end
// of its swap, and the next begins when the pacer says (or at once, when that has passed).
struct PacedLoop {
  FramePacer pacer;
  double now = 0;

  // Whether the frame was drawn, and how long the loop was told to wait after it.
  struct Frame {
    bool drew;
    double waited;
  };
  Frame Play(uint64_t picture, double busy, bool screenshot = false) {
    pacer.FrameBegins(now);
    const bool drew = pacer.ShouldDraw(picture, screenshot);
    now += drew ? busy : 0.001;
    const double wake = pacer.FrameEnds(now, drew);
    const double waited = wake > now ? wake - now : 0;
    now += waited;
    return {drew, waited};
  }
  // Frames of a picture that changes every time, until the swaps have been timed.
  void Probe(double busy) {
    for (uint64_t picture = 1; pacer.Probing(); ++picture) Play(picture, busy);
  }
};

TEST(FramePacerTest, OnADisplayThatDoesNotHoldSwapsTheLoopSleepsOutEachStep) {
  PacedLoop loop{FramePacer(false, REFRESH)};
  loop.Probe(0.002);
  EXPECT_FALSE(loop.pacer.VsyncPaces());
  // A moving picture: drawn every frame, and the frames a step apart however quick the drawing.
  const double start = loop.now;
  for (uint64_t picture = 100; picture < 160; ++picture) {
    const PacedLoop::Frame frame = loop.Play(picture, 0.002);
    EXPECT_TRUE(frame.drew);
    EXPECT_GT(frame.waited, 0.0);
  }
  EXPECT_NEAR(loop.now - start, 60 * STEP, STEP);
  // The same picture again: not drawn, and the loop still ticks once a step.
  for (int i = 0; i < 30; ++i) {
    const PacedLoop::Frame frame = loop.Play(159, 0.002);
    EXPECT_FALSE(frame.drew);
    EXPECT_NEAR(frame.waited, STEP - 0.001, 1e-9);
  }
  EXPECT_TRUE(loop.Play(159, 0.002, /*screenshot=*/true).drew);
  loop.pacer.Expose();
  EXPECT_TRUE(loop.Play(159, 0.002).drew);
  EXPECT_FALSE(loop.Play(159, 0.002).drew);
}

TEST(FramePacerTest, WhereVsyncHoldsTheSwapsDrawnFramesDoNotSleepOnTopOfIt) {
  PacedLoop loop{FramePacer(false, REFRESH)};
  loop.Probe(REFRESH);
  EXPECT_TRUE(loop.pacer.VsyncPaces());
  for (uint64_t picture = 100; picture < 130; ++picture) {
    const PacedLoop::Frame frame = loop.Play(picture, REFRESH);
    EXPECT_TRUE(frame.drew);
    EXPECT_EQ(frame.waited, 0.0);
  }
  // Nothing to swap, so nothing holds the loop back but the pacer.
  EXPECT_GT(loop.Play(129, REFRESH).waited, STEP / 2);

  // The display stops holding the swaps (an occluded window, say): the pacer sleeps again.
  for (uint64_t picture = 200; picture < 200 + 2 * FramePacer::SAMPLES; ++picture) {
    loop.Play(picture, 0.002);
  }
  EXPECT_FALSE(loop.pacer.VsyncPaces());
  EXPECT_GT(loop.Play(999, 0.002).waited, 0.0);
}

TEST(FramePacerTest, AFrameThatRanLongStartsTheGridAfreshInsteadOfRushing) {
  PacedLoop loop{FramePacer(false, REFRESH)};
  loop.Probe(0.002);
  loop.Play(1, 0.002);
  loop.Play(2, 0.5);  // a scene load
  for (uint64_t picture = 3; picture < 8; ++picture) {
    EXPECT_GT(loop.Play(picture, 0.002).waited, STEP / 2) << picture;
  }
}

TEST(FramePacerTest, LockstepDrawsEveryFrameAndNeverWaits) {
  PacedLoop loop{FramePacer(true, REFRESH)};
  for (int i = 0; i < 40; ++i) {
    const PacedLoop::Frame frame = loop.Play(7, 0.002);
    EXPECT_TRUE(frame.drew);
    EXPECT_EQ(frame.waited, 0.0);
  }
  EXPECT_FALSE(loop.pacer.Probing());
}

}  // namespace
}  // namespace frontend
