/*
 * Steps small counting components through the static game clock to see which controlled callbacks
 * it lets through. `Make` puts a component on an entity, sets which clock signals it follows and
 * activates it; the tests then call the clock's start, pause, resume and end and advance the
 * runtime a frame at a time. The clock is shared static state, so each test relies on its own
 * fresh `Runtime` to begin with a stopped, unpaused clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/pausable.h"
#include "core/time_controller.h"
#include "engine/runtime.h"

namespace game {
namespace {

// Counts its controlled calls so tests can see what the clock let through.
class CountingPausable : public Pausable {
 public:
  int starts = 0, stops = 0, updates = 0, lateUpdates = 0;

 protected:
  void ControlledStart() override { ++starts; }
  void ControlledStop() override { ++stops; }
  void ControlledUpdate() override { ++updates; }
  void ControlledLateUpdate() override { ++lateUpdates; }
};

class CountingStartable : public Startable {
 public:
  int starts = 0, updates = 0;

 protected:
  void ControlledStart() override { ++starts; }
  void ControlledUpdate() override { ++updates; }
};

class ControlledLifecycleTest : public ::testing::Test {
 protected:
  template <class T>
  T& Make(bool followStart = true, bool followPause = true) {
    engine::Entity& entity = runtime.CreateEntity("controlled");
    // The entity is inactive while the component is added, so the two follow flags are in place
    // before activation enables it. Without this the component could meet the clock with its
    // default flags.
    entity.SetActive(false);
    T& component = entity.template AddComponent<T>();
    component.executeStartByTimeController = followStart;
    // Only pausable types have this flag. The compile-time branch lets `Make` serve a plain
    // `Startable` too, for which `followPause` has no effect.
    if constexpr (std::is_base_of_v<Pausable, T>)
      component.executePauseByTimeController = followPause;
    entity.SetActive(true);
    return component;
  }
  void Frame() { runtime.Step(1 / 60.f); }

  engine::Runtime runtime;
};

TEST_F(ControlledLifecycleTest, NothingTicksBeforeTheClockStartsAndEndStopsEveryone) {
  auto& pausable = Make<CountingPausable>();
  auto& startable = Make<CountingStartable>();
  Frame();
  EXPECT_EQ(pausable.updates + startable.updates, 0);

  TimeController::StartGame();
  Frame();
  EXPECT_EQ(pausable.starts, 1);
  EXPECT_EQ(pausable.updates, 1);
  EXPECT_EQ(pausable.lateUpdates, 1);
  EXPECT_EQ(startable.updates, 1);

  TimeController::EndGame();
  Frame();
  EXPECT_EQ(pausable.stops, 1);
  // The count is still 1 from the frame before `EndGame`, so the frame just stepped reached no
  // update.
  EXPECT_EQ(pausable.updates, 1);
  EXPECT_FALSE(pausable.HasStarted());
}

TEST_F(ControlledLifecycleTest, PausesAreNotCountedAndOnlyTogglePauseChangesIsPaused) {
  auto& pausable = Make<CountingPausable>();
  TimeController::StartGame();
  TimeController::PauseGame();
  // The second pause adds nothing: the single `ResumeGame` below undoes both. `IsPaused` stays
  // false because it reports only what `TogglePause` set, so it cannot tell whether components are
  // being held.
  TimeController::PauseGame();
  EXPECT_FALSE(TimeController::IsPaused());
  Frame();
  EXPECT_EQ(pausable.updates, 0);
  TimeController::ResumeGame();
  Frame();
  EXPECT_EQ(pausable.updates, 1);

  TimeController::TogglePause();
  EXPECT_TRUE(TimeController::IsPaused());
  EXPECT_TRUE(pausable.IsPaused());
  TimeController::TogglePause();
  EXPECT_FALSE(TimeController::IsPaused());
  EXPECT_FALSE(pausable.IsPaused());
}

TEST_F(ControlledLifecycleTest, PauseBeforeStartHoldsPausablesUntilAResume) {
  auto& pausable = Make<CountingPausable>();
  TimeController::PauseGame();
  TimeController::StartGame();
  Frame();
  // `StartGame` does not lift the earlier pause. The start callback runs, but updates stay at 0
  // until the resume.
  EXPECT_EQ(pausable.starts, 1);
  EXPECT_EQ(pausable.updates, 0);
  TimeController::ResumeGame();
  Frame();
  EXPECT_EQ(pausable.updates, 1);
}

TEST_F(ControlledLifecycleTest, EnabledWhileTheClockRunsStartsAtOnceAndAgainAfterReEnable) {
  TimeController::StartGame();
  auto& startable = Make<CountingStartable>();
  EXPECT_EQ(startable.starts, 1) << "no waiting for a start popup";
  startable.SetEnabled(false);
  EXPECT_TRUE(startable.HasStarted()) << "disabling neither clears started nor stops";
  startable.SetEnabled(true);
  // Re-enabling runs the start again although `HasStarted` was still true, so a `ControlledStart`
  // must cope with running twice with no stop in between.
  EXPECT_EQ(startable.starts, 2);
  TimeController::StartGame();
  EXPECT_EQ(startable.starts, 2) << "a started component does not wait for OnStart";
}

TEST_F(ControlledLifecycleTest, AStartedClockSurvivesASceneChange) {
  runtime.Scenes().SetBuildList({{"Next", [](engine::Scene& scene) {
                                    scene.CreateEntity("fresh").AddComponent<CountingStartable>();
                                  }}});
  TimeController::StartGame();
  runtime.Scenes().LoadScene("Next");
  Frame();
  // The component is looked up after a frame, when the new scene is in place. Nobody calls
  // `StartGame` again, so its one start comes from the clock still running.
  auto* fresh = runtime.FindComponent<CountingStartable>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->starts, 1);
  EXPECT_TRUE(TimeController::HasStarted());
}

TEST_F(ControlledLifecycleTest, APausedDisabledPausableMissesTheResumeAndStaysPaused) {
  auto& pausable = Make<CountingPausable>();
  TimeController::StartGame();
  TimeController::PauseGame();
  pausable.SetEnabled(false);
  TimeController::ResumeGame();
  pausable.SetEnabled(true);
  Frame();
  // Enabling does not catch up with the clock: the component keeps the pause it had when it was
  // disabled, and a direct `Resume` is needed to release it.
  EXPECT_TRUE(pausable.IsPaused());
  EXPECT_EQ(pausable.updates, 0);
  pausable.Resume();
  Frame();
  EXPECT_EQ(pausable.updates, 1);
}

TEST_F(ControlledLifecycleTest, ComponentsThatDoNotFollowTheClockAreDrivenByHand) {
  auto& handStarted = Make<CountingPausable>(/*followStart=*/false);
  auto& pauseDeaf = Make<CountingPausable>(/*followStart=*/true, /*followPause=*/false);
  TimeController::StartGame();
  TimeController::PauseGame();
  Frame();
  EXPECT_EQ(handStarted.updates, 0);
  EXPECT_EQ(pauseDeaf.updates, 1);

  handStarted.DoStart();
  // This component ignores the clock's start but still follows its pauses, so the `PauseGame`
  // above holds it. `DoStart` alone would not let updates through.
  handStarted.Resume();
  Frame();
  EXPECT_EQ(handStarted.starts, 1);
  EXPECT_EQ(handStarted.updates, 1);
  handStarted.DoStop();
  Frame();
  EXPECT_EQ(handStarted.updates, 1);
}

TEST(TimeControllerTest, ClockFlagsStartFreshWithANewRuntime) {
  {
    engine::Runtime first;
    TimeController::StartGame();
    TimeController::TogglePause();
  }
  // The first runtime is gone by now, leaving a clock that was started and paused. Creating this
  // one is what clears the flags.
  engine::Runtime second;
  EXPECT_FALSE(TimeController::HasStarted());
  EXPECT_FALSE(TimeController::IsPaused());
  EXPECT_EQ(TimeController::OnStart.Count(), 0);
}

}  // namespace
}  // namespace game
