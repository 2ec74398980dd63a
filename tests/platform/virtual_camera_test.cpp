/*
 * Checks which virtual camera wins the static Best query as cameras are added, toggled,
 * reprioritised and destroyed. The cameras belong to a runtime, and the tests change them through
 * ordinary component and entity calls, asking again after each change. The highest priority wins,
 * the latest enable breaks ties, and null means that nobody bids.
 */
#include "platform/virtual_camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime.h"

namespace platform {
namespace {

class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCamera& Add(const std::string& name, int priority) {
    // The component is added first and given its priority afterwards, so Best cannot rely on a
    // value read when the camera was enabled.
    auto& camera = runtime.CreateEntity(name).AddComponent<VirtualCamera>();
    camera.priority = priority;
    return camera;
  }

  engine::Runtime runtime;
};

TEST_F(VirtualCameraTest, TheHighestPriorityBidsWhateverTheOrder) {
  EXPECT_EQ(VirtualCamera::Best(), nullptr);
  VirtualCamera& low = Add("low", 5);
  VirtualCamera& high = Add("high", 20);
  Add("middle", 10);
  EXPECT_EQ(VirtualCamera::Best(), &high);
  high.priority = 1;  // read at each ask, not kept from the enable
  EXPECT_EQ(VirtualCamera::Best()->GetEntity().name, "middle");
  low.priority = 30;
  EXPECT_EQ(VirtualCamera::Best(), &low);
}

TEST_F(VirtualCameraTest, OfEqualPrioritiesTheLatestEnabledWins) {
  VirtualCamera& first = Add("first", 10);
  VirtualCamera& second = Add("second", 10);
  EXPECT_EQ(VirtualCamera::Best(), &second);
  // Off and on again moves this camera behind the second in enable order, so it now wins the tie.
  first.SetEnabled(false);
  first.SetEnabled(true);
  EXPECT_EQ(VirtualCamera::Best(), &first);
  // Reactivating the entity counts as a fresh enable too.
  second.GetEntity().SetActive(false);
  second.GetEntity().SetActive(true);
  EXPECT_EQ(VirtualCamera::Best(), &second);
}

TEST_F(VirtualCameraTest, DisabledInactiveAndDestroyedCamerasDoNotBid) {
  VirtualCamera& fallback = Add("fallback", 1);
  VirtualCamera& disabled = Add("disabled", 50);
  VirtualCamera& hidden = Add("hidden", 40);
  VirtualCamera& doomed = Add("doomed", 30);
  disabled.SetEnabled(false);
  EXPECT_EQ(VirtualCamera::Best(), &hidden);
  hidden.GetEntity().SetActive(false);
  EXPECT_EQ(VirtualCamera::Best(), &doomed);
  runtime.Destroy(doomed.GetEntity());
  // Steps once so that the destruction has gone through before the next question.
  runtime.Step(0.1f);
  EXPECT_EQ(VirtualCamera::Best(), &fallback);
  fallback.SetEnabled(false);
  EXPECT_EQ(VirtualCamera::Best(), nullptr);
}

// Each runtime starts with no bidders, as a fresh process would.
TEST(VirtualCameraRuntimeTest, ANewRuntimeStartsWithNoCameras) {
  // Held by pointer so that it can be ended before the second runtime is created.
  auto first = std::make_unique<engine::Runtime>();
  // High enough to beat the later camera's 1, should it be left over.
  first->CreateEntity("old").AddComponent<VirtualCamera>().priority = 100;
  ASSERT_NE(VirtualCamera::Best(), nullptr);
  first.reset();
  engine::Runtime second;
  EXPECT_EQ(VirtualCamera::Best(), nullptr);
  VirtualCamera& fresh = second.CreateEntity("fresh").AddComponent<VirtualCamera>();
  fresh.priority = 1;
  EXPECT_EQ(VirtualCamera::Best(), &fresh);
}

}  // namespace
}  // namespace platform
