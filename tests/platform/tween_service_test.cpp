/*
 * Drives the tween service through a real engine runtime: a test starts tweens on a target,
 * advances the runtime in fixed steps, then reads the target, the handle and the completion
 * counter. The shared fixture owns the runtime and the targets, and the parameterised suites add
 * tables of operations, curves, clocks, durations and ways to lose a target. Tweens advance as the
 * runtime steps, so what a test sees depends on how many frames it has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/runtime.h"
#include "platform/tween.h"
#include "support/logged_errors.h"

namespace platform {
namespace {

using engine::Color;
using engine::Quat;
using engine::Vec3;

// At this step 0.25 s is 15 frames and 0.5 s is 30, which is where the frame counts in the tests
// come from.
constexpr float FRAME = 1 / 60.f;

class TweenServiceTest : public ::testing::Test {
 public:
  // Tests with long tweens pass a larger step to cover the time in fewer frames.
  void Frames(int count, float seconds = FRAME) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }

  // Has to stay the first member: the entity and its transform are initialised from it, in
  // declaration order.
  engine::Runtime runtime;
  engine::Entity& entity = runtime.CreateEntity("target");
  engine::Transform& transform = entity.GetTransform();
  engine::Material material;
  // Held by pointer so that a test can destroy it while a tween is still running on it.
  std::unique_ptr<engine::Material> ownedMaterial = std::make_unique<engine::Material>();
  TweenService& tweens = TweenService::Get();
  int completions = 0;
  // Starts outside the ranges the value tweens here cover, so a setter that was not called shows
  // up.
  float lastValue = -1;
  std::function<void()> countCompletion = [this] { ++completions; };
};

// Each operation, over 0.5 s: not at its end halfway, exactly at it once the time is up.
struct OperationCase {
  const char* name;
  // Takes the options by value, so a case can set fields of its own, such as relative or link,
  // before handing them on.
  std::function<TweenHandle(TweenServiceTest&, TweenOptions)> start;
  // Compares with ==, without a tolerance, because the end value has to be hit exactly.
  std::function<bool(TweenServiceTest&)> atEnd;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TweenOperationTest : public TweenServiceTest,
                           public ::testing::WithParamInterface<OperationCase> {};

TEST_P(TweenOperationTest, ReachesItsEndValueExactlyAndCompletesOnce) {
  const OperationCase& c = GetParam();
  // Neither start value is a default, so relative and partial changes can be told apart: (1, 2, 3)
  // moved by (0, -2, 1) must end at (1, 0, 4), and a fade must leave 0.2, 0.4 and 0.6 alone.
  transform.SetPosition({1, 2, 3});
  material.color = {0.2f, 0.4f, 0.6f, 1};
  // Back overshoots past 1 before settling, so an end taken from the curve would miss.
  TweenHandle handle = c.start(*this, {.ease = Ease::InOutBack, .onComplete = countCompletion});

  // Half of the 30 frames, where the in-out curve is midway between start and end.
  Frames(15);
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_FALSE(c.atEnd(*this));
  Frames(15);
  EXPECT_TRUE(c.atEnd(*this));
  EXPECT_FALSE(handle.IsRunning());
  // Running on past the end shows that the finished tween neither writes another value nor
  // completes a second time.
  Frames(5);
  EXPECT_TRUE(c.atEnd(*this));
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TweenOperationTest,
    ::testing::Values(
        OperationCase{"RotateShortest",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        return fx.tweens.Rotate(fx.transform, {0, 90, 0}, 0.5f,
                                                RotateMode::Shortest, std::move(o));
                      },
                      [](TweenServiceTest& fx) {
                        // The comparison is exact, so the expected rotation is normalised as well.
                        return fx.transform.Rotation() == Quat::Euler(0, 90, 0).Normalized();
                      }},
        OperationCase{"LocalRotate",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        return fx.tweens.LocalRotate(fx.transform, {30, 0, 10}, 0.5f, std::move(o));
                      },
                      [](TweenServiceTest& fx) {
                        return fx.transform.LocalRotation() == Quat::Euler(30, 0, 10).Normalized();
                      }},
        OperationCase{"Move",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        return fx.tweens.Move(fx.transform, {4, 5, 6}, 0.5f, std::move(o));
                      },
                      [](TweenServiceTest& fx) {
                        return fx.transform.Position() == Vec3{4, 5, 6};
                      }},
        OperationCase{"RelativeMove",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        // Makes the vector an offset from the start position instead of a
                        // destination.
                        o.relative = true;
                        return fx.tweens.Move(fx.transform, {0, -2, 1}, 0.5f, std::move(o));
                      },
                      [](TweenServiceTest& fx) {
                        return fx.transform.Position() == Vec3{1, 0, 4};
                      }},
        OperationCase{"LocalMove",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        return fx.tweens.LocalMove(fx.transform, {-1, 0, 7}, 0.5f, std::move(o));
                      },
                      [](TweenServiceTest& fx) {
                        return fx.transform.LocalPosition() == Vec3{-1, 0, 7};
                      }},
        OperationCase{"FadeKeepsTheColour",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        return fx.tweens.Fade(fx.material, 0, 0.5f, std::move(o));
                      },
                      [](TweenServiceTest& fx) {
                        Color c = fx.material.color;
                        // The three colour channels must be bit for bit what the test set, with
                        // only alpha changed.
                        return c.r == 0.2f && c.g == 0.4f && c.b == 0.6f && c.a == 0;
                      }},
        OperationCase{"Color",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        return fx.tweens.Color(fx.material, Color::Red(), 0.5f, std::move(o));
                      },
                      [](TweenServiceTest& fx) {
                        Color c = fx.material.color;
                        return c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1;
                      }},
        OperationCase{"Value",
                      [](TweenServiceTest& fx, TweenOptions o) {
                        // The range 2 to 3.5 starts away from 0, so a setter handed the bare curve
                        // value instead of the interpolated one would end at 1 and fail.
                        return fx.tweens.Value([&fx](float v) { fx.lastValue = v; }, 2, 3.5f, 0.5f,
                                               std::move(o));
                      },
                      [](TweenServiceTest& fx) { return fx.lastValue == 3.5f; }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Position along a one-second move from x 0 to 1, a quarter and a half of the way in.
struct EaseCase {
  Ease ease;
  float atQuarter, atHalf;
};

void PrintTo(const EaseCase& c, std::ostream* out) {
  *out << Easing::Name(c.ease);
}

class TweenEaseTest : public TweenServiceTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, FollowsTheCurve) {
  const EaseCase& c = GetParam();
  // With a distance of 1 over 1 s, x is the curve's own value: out-quad after 15 frames gives 1 -
  // 0.75^2 = 0.4375.
  tweens.Move(transform, {1, 0, 0}, 1, {.ease = c.ease});
  Frames(15);
  EXPECT_NEAR(transform.Position().x, c.atQuarter, 1e-4f);
  Frames(15);
  EXPECT_NEAR(transform.Position().x, c.atHalf, 1e-4f);
}

// In-out cubic crosses the middle where linear does; its quarter point tells them apart.
INSTANTIATE_TEST_SUITE_P(Curves, TweenEaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{Ease::InOutCubic, 0.0625f, 0.5f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f}));

TEST_F(TweenServiceTest, DefaultCurveIsOutQuad) {
  tweens.Value([this](float v) { lastValue = v; }, 0, 1, 1);
  // Halfway, out-quad gives 1 - 0.5^2 = 0.75, where linear would give 0.5 and in-quad 0.25.
  Frames(30);
  EXPECT_NEAR(lastValue, 0.75f, 1e-4f);
}

// Where a linear one-second value tween stands after half a second of real time.
struct ClockCase {
  const char* name;
  float timeScale;
  bool unscaledTime;
  float expected;
};

class TweenClockTest : public TweenServiceTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
  const ClockCase& c = GetParam();
  // The scale is set before the tween starts, so it applies to the whole run.
  runtime.time.timeScale = c.timeScale;
  // Tells "called with 0" from "not called": the stopped case expects 0, so a scaled tween must
  // still write its start value while its clock stands still.
  float value = -1;
  TweenHandle handle = tweens.Value([&](float v) { value = v; }, 0, 1, 1,
                                    {.ease = Ease::Linear, .unscaledTime = c.unscaledTime});
  Frames(30);
  EXPECT_NEAR(value, c.expected, 1e-4f);
  EXPECT_TRUE(handle.IsRunning());
}

// The scaled rows expect 0.5 s times the scale, so 0.25 at half speed; the unscaled rows stay at
// 0.5 even when the scale is 0. All of them end short of 1, which is why the handle must still be
// running.
INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         ::testing::Values(ClockCase{"Scaled", 1, false, 0.5f},
                                           ClockCase{"ScaledHalfSpeed", 0.5f, false, 0.25f},
                                           ClockCase{"ScaledStopped", 0, false, 0},
                                           ClockCase{"UnscaledHalfSpeed", 0.5f, true, 0.5f},
                                           ClockCase{"UnscaledStopped", 0, true, 0.5f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A tween that is due completes in the step where its time runs out, and never again.
struct DueCase {
  const char* name;
  float duration;
  // A duration of zero still needs one step, because completion does not happen inside the
  // starting call.
  int framesToEnd;
};

class TweenCompletionTest : public TweenServiceTest,
                            public ::testing::WithParamInterface<DueCase> {};

TEST_P(TweenCompletionTest, CompletesExactlyOnceInTheStepItIsDue) {
  const DueCase& c = GetParam();
  TweenHandle handle = tweens.Rotate(transform, {90, 0, 0}, c.duration, RotateMode::Add,
                                     {.ease = Ease::Linear,
                                      .relative = true,
                                      .unscaledTime = true,
                                      .onComplete = countCompletion});
  EXPECT_EQ(completions, 0);  // never from inside the call that starts it
  // Stops one frame short of the end. For the one-frame cases this is Frames(0), which does not
  // step at all.
  Frames(c.framesToEnd - 1);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsRunning());
  // Exact again: fifteen linear steps must not leave a rounding error in the final rotation.
  EXPECT_EQ(transform.Rotation(), Quat::Euler(90, 0, 0).Normalized());
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.RunningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, TweenCompletionTest,
                         ::testing::Values(DueCase{"Zero", 0, 1}, DueCase{"OneFrame", FRAME, 1},
                                           DueCase{"QuarterSecond", 0.25f, 15}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TweenServiceTest, SeventySecondTweenRunsItsWholeLength) {
  // Past 65.5 s, a 16-bit millisecond duration would have wrapped to under 5 s.
  float value = -1;
  // From 0 to 70 in 70 s, the value equals the elapsed seconds: 10 steps of 0.5 s give 5, 139 give
  // 69.5 and the 140th ends it.
  TweenHandle handle = tweens.Value([&](float v) { value = v; }, 0, 70, 70,
                                    {.ease = Ease::Linear, .onComplete = countCompletion});
  Frames(10, 0.5f);
  EXPECT_FLOAT_EQ(value, 5);
  // One step before the end is also past the 65.5 s mark, so the tween must still be running here.
  Frames(129, 0.5f);
  EXPECT_FLOAT_EQ(value, 69.5f);
  EXPECT_TRUE(handle.IsRunning());
  Frames(1, 0.5f);
  EXPECT_EQ(value, 70);
  EXPECT_EQ(completions, 1);
}

struct BadDuration {
  float seconds;
};

void PrintTo(const BadDuration& c, std::ostream* out) {
  *out << c.seconds;
}

class TweenDurationTest : public TweenServiceTest,
                          public ::testing::WithParamInterface<BadDuration> {};

TEST_P(TweenDurationTest, NegativeOrNonFiniteDurationIsRefused) {
  // Caught by hand instead of with EXPECT_THROW, so that the name of the offending parameter can
  // be checked too.
  try {
    tweens.Move(transform, {1, 0, 0}, GetParam().seconds);
    // FAIL also returns from the test, so the count below is checked only after a refusal.
    FAIL() << "accepted " << GetParam().seconds;
  } catch (const engine::ArgumentOutOfRangeError& failure) {
    EXPECT_EQ(failure.Parameter(), "duration");
  }
  // The refusal must come before anything is registered, or a half-made tween would stay behind.
  EXPECT_EQ(tweens.RunningCount(), 0);
}

// NaN needs a row of its own, since it compares false with everything and so slips past a plain
// "less than zero" check.
INSTANTIATE_TEST_SUITE_P(Durations, TweenDurationTest,
                         ::testing::Values(BadDuration{-0.1f},
                                           BadDuration{std::numeric_limits<float>::infinity()},
                                           BadDuration{std::numeric_limits<float>::quiet_NaN()}));

TEST_F(TweenServiceTest, AddModeTurnsAboutTheTargetsOwnAxes) {
  // Starting a quarter turn about y makes the target's x axis differ from the world's; from the
  // identity both orders of multiplication would agree and the test would prove nothing.
  const Quat start = Quat::Euler(0, 90, 0);
  transform.SetRotation(start);
  tweens.Rotate(transform, {90, 0, 0}, 1, RotateMode::Add,
                {.ease = Ease::Linear, .relative = true});
  Frames(30);
  // Halfway through a linear turn of 90 degrees, 45 must have been added on the right of the start
  // rotation, which means about its own axes.
  EXPECT_TRUE(Quat::Approximately(transform.Rotation(), start * Quat::Euler(45, 0, 0)));
  Frames(30);
  EXPECT_TRUE(Quat::Approximately(transform.Rotation(), start * Quat::Euler(90, 0, 0)));
  // About the world's x axis instead, it would have ended elsewhere.
  EXPECT_FALSE(Quat::Approximately(transform.Rotation(), Quat::Euler(90, 0, 0) * start, 1));
}

TEST_F(TweenServiceTest, TurnsChainedFromTheCallbackAddUpToAHalfTurn) {
  // The cube's pattern: the handle marks the turn in progress, the callback clears it and the
  // next turn starts from there.
  TweenHandle turn;
  int turnsLeft = 2;
  // A std::function, because the callback has to call it again by name. It and the variables it
  // captures by reference must outlive the frames run below.
  std::function<void()> startTurn = [&] {
    turn = tweens.Rotate(
        transform, {90, 0, 0}, 0.25f, RotateMode::Add,
        {.ease = Ease::Linear, .relative = true, .unscaledTime = true, .onComplete = [&] {
           // The handle already reads as finished when the callback runs, so code that uses it as
           // a busy flag can start the next turn from here.
           EXPECT_FALSE(turn.IsRunning());
           // Must come before startTurn, which stores the new turn in the same handle; resetting
           // afterwards would drop the new one.
           turn.Reset();
           // Counts 2 to 1 and starts the second turn, then 1 to 0 and stops, for 180 degrees in
           // all.
           if (--turnsLeft > 0) startTurn();
         }});
  };
  startTurn();
  // Two turns take 15 frames each; the other ten leave room for the handover between them.
  Frames(40);
  EXPECT_EQ(turnsLeft, 0);
  EXPECT_FALSE(turn.IsRunning());
  // Compared approximately, because the second turn builds on the result of the first.
  EXPECT_TRUE(Quat::Approximately(transform.Rotation(), Quat::AngleAxis(180, Vec3::Right())));
}

// A turn that changes nothing must not be cut short: callers waiting for its callback still get it
// at 0.25 s, frame 15, and not sooner.
TEST_F(TweenServiceTest, ZeroDegreeAddTurnStillRunsForItsDuration) {
  TweenHandle handle = tweens.Rotate(transform, {0, 0, 0}, 0.25f, RotateMode::Add,
                                     {.relative = true, .onComplete = countCompletion});
  Frames(10);
  EXPECT_TRUE(handle.IsRunning());
  Frames(5);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(transform.Rotation(), Quat::Identity());
}

TEST_F(TweenServiceTest, FlashToRedThenFromItsCompletionToWhite) {
  material.color = Color::White();
  // Captures by reference, which holds because the test body outlasts both tweens.
  tweens.Color(material, Color::Red(), 0.5f, {.onComplete = [&] {
                 ++completions;
                 EXPECT_EQ(material.color.g, 0);  // red has been applied before the callback runs
                 // Started inside the completion callback, so the service has to accept a new
                 // tween on the same material at that moment.
                 tweens.Color(material, Color::White(), 0.5f, {.onComplete = countCompletion});
               }});
  Frames(30);
  EXPECT_EQ(completions, 1);
  // Only the tween to white is left; the one to red no longer counts.
  EXPECT_EQ(tweens.RunningCount(), 1);
  // One frame more than the 30 that 0.5 s takes, so the tween started during a step may make its
  // first advance in the next.
  Frames(31);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(material.color.g, 1);
  EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(TweenServiceTest, CallbacksAndSettersMayStartManyTweensWhileTheServiceSteps) {
  // Far more than the pool holds, so it grows under the step that is calling back.
  int valueCompletions = 0;
  // Adds 300 tweens in one go, each adding one to the count as it ends.
  auto startMany = [&] {
    for (int i = 0; i < 300; ++i) {
      tweens.Value([](float) {}, 0, 1, 0.1f, {.onComplete = [&] { ++valueCompletions; }});
    }
  };
  bool setterStarted = false;
  tweens.Value(
      [&](float) {
        // The setter runs again on later steps, so exchange lets only the first call through: it
        // returns the old value, false once and true from then on.
        if (!std::exchange(setterStarted, true)) startMany();
      },
      0, 1, 0.2f);
  for (int i = 0; i < 10; ++i) {
    engine::Entity& mover = runtime.CreateEntity("mover");
    // Ten moves of equal length fall due together, so several batches are added around the same
    // step.
    tweens.Move(mover.GetTransform(), {1, 0, 0}, 0.05f, {.onComplete = [&] {
                  ++completions;
                  startMany();
                }});
  }
  // The longest chain is well inside the 0.5 s run here: a 0.05 s move followed by 0.1 s values,
  // next to the 0.2 s tween whose setter starts a batch.
  Frames(30);
  EXPECT_EQ(completions, 10);
  // Ten batches from the moves and one from the setter; a tween lost or run twice while the pool
  // grows would change the total.
  EXPECT_EQ(valueCompletions, 11 * 300);
  EXPECT_EQ(tweens.RunningCount(), 0);
}

TEST_F(TweenServiceTest, FailingCallbackIsLoggedAndOtherTweensGoOn) {
  testing_support::ExpectErrors expectErrors;  // the failing callback
  engine::LogCapture log;
  // Due at 0.1 s, before the fade ends at 0.2 s, so the fade has to carry on after the exception
  // has been thrown.
  tweens.Move(transform, {1, 0, 0}, 0.1f, {.onComplete = [] { throw std::runtime_error("boom"); }});
  TweenHandle other = tweens.Fade(material, 0, 0.2f, {.onComplete = countCompletion});
  Frames(20);
  // The log line must carry the exception's own text, "boom", after the service's prefix.
  EXPECT_TRUE(log.Contains("Tween completion callback failed: boom", engine::LogLevel::Error));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(material.color.a, 0);
}

// A target destroyed mid-tween: the tween ends without touching it and without its callback.
struct LossCase {
  const char* name;
  // Returns the handle so the test can see the tween end even though its target is gone.
  std::function<TweenHandle(TweenServiceTest&, TweenOptions)> start;
  std::function<void(TweenServiceTest&)> destroy;
};

class TweenTargetLossTest : public TweenServiceTest,
                            public ::testing::WithParamInterface<LossCase> {};

TEST_P(TweenTargetLossTest, EndsQuietlyWithoutItsCallback) {
  const LossCase& c = GetParam();
  TweenHandle handle = c.start(*this, {.onComplete = countCompletion});
  // Five frames are about 0.08 s, well inside the 0.5 s each case runs for, so the target goes
  // while the tween is active.
  Frames(5);
  c.destroy(*this);
  // Long enough to pass the time when the tween would have completed, so a callback that was
  // merely late would be counted.
  Frames(60);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.RunningCount(), 0);
}

// Stands in for a component that owns a value tween; it has no behaviour of its own.
class Writer : public engine::Component {};

INSTANTIATE_TEST_SUITE_P(
    Targets, TweenTargetLossTest,
    ::testing::Values(LossCase{"Entity",
                               [](TweenServiceTest& fx, TweenOptions o) {
                                 return fx.tweens.Rotate(fx.transform, {0, 180, 0}, 0.5f,
                                                         RotateMode::Add, std::move(o));
                               },
                               [](TweenServiceTest& fx) { fx.runtime.Destroy(fx.entity); }},
                      LossCase{"Material",
                               [](TweenServiceTest& fx, TweenOptions o) {
                                 return fx.tweens.Fade(*fx.ownedMaterial, 0, 0.5f, std::move(o));
                               },
                               [](TweenServiceTest& fx) { fx.ownedMaterial.reset(); }},
                      LossCase{"Link",
                               [](TweenServiceTest& fx, TweenOptions o) {
                                 Writer& writer = fx.entity.AddComponent<Writer>();
                                 // A value tween has only a setter and no target to watch, so the
                                 // link tells the service whose lifetime it depends on.
                                 o.link = &writer;
                                 return fx.tweens.Value(
                                     [&writer](float) { EXPECT_TRUE(writer.Enabled()); }, 0, 1,
                                     0.5f, std::move(o));
                               },
                               [](TweenServiceTest& fx) {
                                 // Looked up again, because the reference made when the tween
                                 // started is local to that function.
                                 fx.runtime.Destroy(*fx.entity.GetComponent<Writer>());
                               }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Does without the fixture, whose runtime would last until after the test body; here the runtime
// has to end first.
TEST(TweenHandleTest, ReadsNotRunningOnceItsRuntimeIsGone) {
  TweenHandle handle;
  EXPECT_FALSE(handle.IsRunning());
  {
    engine::Runtime runtime;
    engine::Entity& entity = runtime.CreateEntity("target");
    // Ten seconds and no step at all, so the tween cannot finish by itself and only the end of the
    // runtime can change the answer below.
    handle = TweenService::Get().Move(entity.GetTransform(), {1, 0, 0}, 10);
    EXPECT_TRUE(handle.IsRunning());
  }
  // The handle outlives the runtime, so it must be able to answer without reaching into anything
  // the runtime owned.
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace platform
