/*
 * Exercises coroutines run as tasks by a component: how they start, wait, end and get stopped.
 * StartTask runs a routine at once up to its first wait and returns a handle; after that each
 * runtime step resumes the tasks whose wait is over. The fixture offers one entity with a
 * TaskOwner and Frames to step the runtime, and most tests read progress from a journal. The
 * routines are lambdas held in local variables, because a suspended coroutine still reaches its
 * captures through the lambda object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/logged_errors.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A component that runs the routines the tests hand it.
class TaskOwner : public Component {};

class TaskTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }

  std::vector<std::string> journal;
  // The order matters: the entity and owner below are made from the runtime, and the journal above
  // outlives it.
  Runtime runtime;
  Entity& entity = runtime.CreateEntity("owner");
  TaskOwner& owner = entity.AddComponent<TaskOwner>();
};

TEST_F(TaskTest, StartRunsToTheFirstWaitAndLaterStepsRunOncePerFrame) {
  auto routine = [this]() -> Task {
    journal.push_back("a");
    co_await NextFrame();
    journal.push_back("b");
    co_await NextFrame();
    journal.push_back("c");
  };
  TaskHandle handle = owner.StartTask(routine());
  EXPECT_THAT(journal, ElementsAre("a"));
  EXPECT_TRUE(handle.IsRunning());
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("a", "b"));
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("a", "b", "c"));
  EXPECT_FALSE(handle.IsRunning());
}

struct SecondsCase {
  const char* name;
  float timeScale;
  bool real;
  // At a tenth of a second per frame, a scaled wait at half speed gains 0.05 s each frame and
  // needs 20 frames. A real-time wait ignores the scale and needs 10 even when game time stands
  // still.
  int framesOfTenthSecond;  // frames until the one-second wait is over
};

class WaitSecondsTest : public TaskTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTest, OneSecondWaitEndsAfterTheRightNumberOfFrames) {
  const SecondsCase& c = GetParam();
  runtime.time.timeScale = c.timeScale;
  bool done = false;
  auto routine = [&]() -> Task {
    if (c.real) {
      co_await WaitRealSeconds(1.0f);
    } else {
      co_await WaitSeconds(1.0f);
    }
    done = true;
  };
  owner.StartTask(routine());
  // Stopping one frame short checks that the wait does not end early; the single frame after it
  // checks that it does not end late.
  Frames(c.framesOfTenthSecond - 1);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(Clocks, WaitSecondsTest,
                         ::testing::Values(SecondsCase{"Scaled", 1.f, false, 10},
                                           SecondsCase{"ScaledAtHalfSpeed", 0.5f, false, 20},
                                           SecondsCase{"RealAtHalfSpeed", 0.5f, true, 10},
                                           SecondsCase{"RealWhileStopped", 0.f, true, 10}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskTest, TaskEndsWhenItsEntityIsDeactivatedOrDestroyed) {
  auto forever = [this]() -> Task {
    // A local of the coroutine, so its destructor shows that the suspended routine was really torn
    // down and not merely left without resuming.
    struct Cleanup {
      std::vector<std::string>& journal;
      ~Cleanup() { journal.push_back("cleanup"); }
    } cleanup{journal};
    while (true) co_await NextFrame();
  };
  TaskHandle first = owner.StartTask(forever());
  entity.SetActive(false);
  // Deactivating ends the task at once, with no step in between. Destroying the entity, further
  // down, is checked after a frame.
  EXPECT_FALSE(first.IsRunning());
  EXPECT_THAT(journal, ElementsAre("cleanup"));

  entity.SetActive(true);
  TaskHandle second = owner.StartTask(forever());
  runtime.Destroy(entity);
  Frames(1);
  EXPECT_FALSE(second.IsRunning());
  EXPECT_THAT(journal, ElementsAre("cleanup", "cleanup"));
}

TEST_F(TaskTest, DisablingTheComponentAloneLeavesItsTasksRunning) {
  int steps = 0;
  auto routine = [&]() -> Task {
    while (true) {
      ++steps;
      co_await NextFrame();
    }
  };
  owner.StartTask(routine());
  owner.SetEnabled(false);
  Frames(2);
  // One pass at the start and one for each of the two frames, despite the disabled component.
  EXPECT_EQ(steps, 3);
}

TEST_F(TaskTest, StartingOnAnInactiveEntityIsRefusedWithAWarning) {
  entity.SetActive(false);
  LogCapture log;
  bool ran = false;
  auto routine = [&]() -> Task {
    ran = true;
    co_return;
  };
  TaskHandle handle = owner.StartTask(routine());
  EXPECT_FALSE(handle.IsRunning());
  // Calling routine() makes the task without running its body; StartTask would run it, and refuses
  // here.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains("inactive", LogLevel::Warning));
}

TEST_F(TaskTest, ConditionWaitsAndWaitingForAnotherTask) {
  bool open = false;
  auto gate = [&]() -> Task {
    co_await WaitUntil([&] { return open; });
    journal.push_back("gate");
  };
  TaskHandle gateTask = owner.StartTask(gate());
  auto follower = [&]() -> Task {
    co_await WaitForTask(gateTask);
    journal.push_back("follower");
  };
  owner.StartTask(follower());
  auto alreadyTrue = [&]() -> Task {
    // The condition is already false, so the task does not suspend and finishes inside StartTask.
    co_await WaitWhile([] { return false; });
    journal.push_back("no wait");
  };
  owner.StartTask(alreadyTrue());
  EXPECT_THAT(journal, ElementsAre("no wait"));

  Frames(3);
  EXPECT_THAT(journal, ElementsAre("no wait"));
  open = true;
  // The predicate is checked again on each frame, so the gate opens on the first one after the
  // flag changes.
  Frames(1);
  // Tasks resume in start order, so the follower sees the gate end in the same frame.
  EXPECT_THAT(journal, ElementsAre("no wait", "gate", "follower"));
}

TEST_F(TaskTest, AwaitedTaskRunsInsideItsParentAndStopsWithIt) {
  auto child = [this](std::string name) -> Task {
    journal.push_back(name + " starts");
    co_await NextFrame();
    journal.push_back(name + " ends");
  };
  auto parent = [&]() -> Task {
    co_await child("one");
    co_await child("two");
    journal.push_back("parent ends");
  };
  TaskHandle handle = owner.StartTask(parent());
  EXPECT_THAT(journal, ElementsAre("one starts"));
  Frames(1);
  // The second child starts in the same frame in which the first ends; going from one to the next
  // costs no extra frame.
  EXPECT_THAT(journal, ElementsAre("one starts", "one ends", "two starts"));
  // Stopping the parent while it waits inside the second child ends that child too, so "two ends"
  // is not written.
  owner.StopTask(handle);
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("one starts", "one ends", "two starts"));
}

TEST_F(TaskTest, ATaskMayStopItselfAndGoesOnlyAtItsNextWait) {
  TaskHandle self;
  auto routine = [&]() -> Task {
    // Waiting first lets StartTask return and assign self; without it the routine would stop an
    // empty handle.
    co_await NextFrame();
    owner.StopTask(self);
    journal.push_back("after stop");
    // The stop takes hold here: the routine runs on to this wait and is not resumed.
    co_await NextFrame();
    journal.push_back("never");
  };
  self = owner.StartTask(routine());
  Frames(3);
  EXPECT_THAT(journal, ElementsAre("after stop"));
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(TaskTest, AFailingTaskIsLoggedAndEnds) {
  testing_support::ExpectErrors expectErrors;  // the failing task
  LogCapture log;
  auto routine = []() -> Task {
    co_await NextFrame();
    throw std::out_of_range("no such row");
  };
  TaskHandle handle = owner.StartTask(routine());
  // The exception does not leave the step; it is caught, logged with its text as an error, and
  // ends the task.
  Frames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log.Contains("no such row", LogLevel::Error));
}

TEST_F(TaskTest, StopAllEndsEveryTaskOfTheComponentOnly) {
  auto& other = runtime.CreateEntity("other").AddComponent<TaskOwner>();
  auto forever = []() -> Task {
    while (true) co_await NextFrame();
  };
  TaskHandle a = owner.StartTask(forever());
  TaskHandle b = owner.StartTask(forever());
  TaskHandle c = other.StartTask(forever());
  owner.StopAllTasks();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  // Its task belongs to another component, so stopping the owner's tasks leaves it alone.
  EXPECT_TRUE(c.IsRunning());
  EXPECT_EQ(owner.RunningTaskCount(), 0);
}

}  // namespace
}  // namespace engine
