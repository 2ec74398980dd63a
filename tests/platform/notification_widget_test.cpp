#include "platform/notification_widget.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace platform {
namespace {

class NotificationWidgetTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }

  engine::Runtime runtime;
  engine::Entity& entity = runtime.CreateEntity("toast");
  NotificationWidget& widget = entity.AddComponent<NotificationWidget>();
  engine::Ref<engine::Entity> alive = &entity;
  int completions = 0;
};

TEST_F(NotificationWidgetTest, ComesInStaysGoesAndCompletesOnce) {
  widget.SetOnComplete([this] { ++completions; });
  EXPECT_EQ(widget.Phase(), NotificationPhase::Idle);
  widget.Launch(NotificationAnimation::SlideFromLeft, NotificationPosition::TopRight, 2, "T", "M");
  // 0.3 s in, 1.4 s shown, 0.3 s out.
  Frames(1);
  EXPECT_EQ(widget.Phase(), NotificationPhase::Entering);
  EXPECT_NEAR(widget.PhaseProgress(), 1 / 3.f, 1e-4);
  Frames(3);
  EXPECT_EQ(widget.Phase(), NotificationPhase::Showing);
  Frames(14);
  EXPECT_EQ(widget.Phase(), NotificationPhase::Leaving);
  EXPECT_EQ(completions, 0);
  Frames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(alive);
}

TEST_F(NotificationWidgetTest, RealTimeCountsSoASlowedGameDoesNotHoldIt) {
  widget.SetOnComplete([this] { ++completions; });
  runtime.time.timeScale = 0;
  widget.Launch(NotificationAnimation::Pop, NotificationPosition::Center, 0.5f, "T", "M");
  Frames(6);
  EXPECT_EQ(completions, 1);
}

TEST_F(NotificationWidgetTest, WithoutALaunchNothingEnds) {
  widget.SetOnComplete([this] { ++completions; });
  Frames(50);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(alive);
}

}  // namespace
}  // namespace platform
