/*
 * Drives a die through simulated frames and checks the sprite names and positions its tumble
 * produces, then asks for single poses directly. The fixture builds an inactive panel with a
 * shadow and a die, fills in the fields, activates the panel and calls Init. One test runs a roll
 * to its result and one cuts it off by deactivating the panel; both end in ExpectAtRest. The
 * parameterised cases start no roll: they pass elapsed times straight to Rolling and Settling.
 */
#include "progression/dice_tumble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "progression/dice_roll_ui.h"

namespace game::testing {
namespace {

using engine::Entity;

// A die of faces "f1" to "f6" showing five faces a tenth apart, tumbling through the frames
// "_a", "_b", upright, "_c", with a shadow under it; both at rest away from their defaults.
class DiceTumbleTest : public ::testing::Test {
 protected:
  DiceTumbleTest() {
    Entity& panel = runtime.CreateEntity("panel");
    panel.SetActive(false);
    panel.AddComponent<engine::RectTransform>();
    Entity& under = panel.CreateChild("shadow");
    shadow = &under.AddComponent<engine::RectTransform>();
    under.GetTransform().SetLocalScale({2, 1, 1});
    Entity& dieEntity = panel.CreateChild("die");
    rect = &dieEntity.AddComponent<engine::RectTransform>();
    // Position and scale differ from {0, 0} and 1, so a tumble that reset the die to fixed values
    // instead of those it started from would fail ExpectAtRest.
    rect->anchoredPosition = REST;
    dieEntity.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    die = &dieEntity.AddComponent<DiceRollUI>();
    die->image = &dieEntity.AddComponent<engine::Image>();
    die->rolls = 5;
    die->diceEyeSprites = {"f1", "f2", "f3", "f4", "f5", "f6"};
    tumble = &dieEntity.AddComponent<DiceTumble>();
    tumble->shadow = shadow;
    tumble->comingUp = {"_a", "_b"};
    tumble->goingOver = {"_c"};
    panel.SetActive(true);
    die->Init(1, 6);
  }

  // The sprite is compared whole: with face 4 shown it must be exactly "f4", and a leftover turn
  // such as "f4_a" fails.
  void ExpectAtRest() const {
    EXPECT_EQ(rect->anchoredPosition, REST);
    EXPECT_EQ(die->GetTransform().LocalScale(), (engine::Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(shadow->GetTransform().LocalScale(), (engine::Vec3{2, 1, 1}));
    EXPECT_EQ(die->image->sprite, "f" + std::to_string(die->Shown())) << "upright";
  }

  static constexpr engine::Vec2 REST{0, -40};
  engine::Runtime runtime;
  engine::RectTransform* rect = nullptr;
  engine::RectTransform* shadow = nullptr;
  DiceRollUI* die = nullptr;
  DiceTumble* tumble = nullptr;
};

TEST_F(DiceTumbleTest, EveryFaceShowsThroughTheTumbleAndTheDieSettlesUprightOnTheResult) {
  std::vector<int> results;
  die->OnStopRoll.Subscribe(nullptr, [&](int result) { results.push_back(result); });
  die->StartRoll();
  float highest = 0;
  std::vector<std::string> frames;
  // The limit of one simulated second keeps the loop finite if no result arrives; the size check
  // after it then fails.
  for (int frame = 0; frame < 60 && results.empty(); ++frame) {
    runtime.Step(1 / 60.f);
    const std::string face = "f" + std::to_string(die->Shown());
    const std::string& sprite = die->image->sprite;
    // The prefix has to match before the cut below means anything: "f3_b" leaves "_b", and an
    // upright "f3" leaves an empty string.
    ASSERT_TRUE(sprite.starts_with(face)) << sprite << " while " << face << " is shown";
    frames.push_back(sprite.substr(face.size()));
    highest = std::max(highest, rect->anchoredPosition.y - REST.y);
    EXPECT_EQ(rect->anchoredPosition.x, REST.x);
  }
  ASSERT_EQ(results.size(), 1u);
  EXPECT_GT(highest, 20.f) << "it hops";
  for (const char* turn : {"_a", "_b", "_c", ""}) {
    EXPECT_NE(std::find(frames.begin(), frames.end(), turn), frames.end()) << turn;
  }
  // Once the result is in it settles on the ground, coming upright.
  runtime.Step(1 / 60.f);
  EXPECT_EQ(rect->anchoredPosition, REST);
  EXPECT_EQ(die->image->sprite, "f" + std::to_string(results[0]) + "_a");
  // Half a second is longer than the 0.3 after which the pose cases expect Settling to be upright.
  for (int frame = 0; frame < 30; ++frame) runtime.Step(1 / 60.f);
  EXPECT_EQ(die->Shown(), results[0]);
  ExpectAtRest();
  EXPECT_EQ(tumble->RunningTaskCount(), 0) << "nothing ticks once the die is still";
}

TEST_F(DiceTumbleTest, ARollCutShortLeavesTheDieUprightAtRest) {
  die->StartRoll();
  // About 0.13 seconds in, the die is in mid-roll. The assertion that it has left its rest
  // position keeps the later checks from passing on a die that never moved.
  for (int frame = 0; frame < 8; ++frame) runtime.Step(1 / 60.f);
  ASSERT_NE(rect->anchoredPosition, REST);
  // No frame runs between this and the check, so the deactivation itself has to put the die and
  // shadow back.
  die->GetEntity().GetParent()->SetActive(false);
  ExpectAtRest();
  // Reactivation must not resume the interrupted roll, which the step after it would reveal.
  die->GetEntity().GetParent()->SetActive(true);
  runtime.Step(1 / 60.f);
  ExpectAtRest();
}

// One moment of a tumble and the pose expected there. facesShown is not used when settling is set.
struct PoseCase {
  const char* name;
  int facesShown;
  float sinceFace;  // tenths of the interval
  bool settling;
  const char* turn;
  bool grounded;
};

class DiceTumblePoseTest : public DiceTumbleTest, public ::testing::WithParamInterface<PoseCase> {};

// A face arrives turned and leaves upright between; the hops land on the last face.
TEST_P(DiceTumblePoseTest, TheTurnAndTheHopFollowTheFaces) {
  const PoseCase& at = GetParam();
  // A sinceFace of 6 gives 0.06, six tenths of the 0.1 interval passed to Rolling. Settling gets
  // three times the value, so 10 becomes 0.3.
  const float since = at.sinceFace * 0.01f;
  const DiceTumble::Pose pose =
      at.settling ? tumble->Settling(since * 3) : tumble->Rolling(at.facesShown, since, 0.1f, 5);
  EXPECT_EQ(pose.turn, at.turn);
  // The two bounds leave a gap: a pose lifted by 0.5 is neither on the ground nor in a hop, and
  // fails either way.
  if (at.grounded) {
    EXPECT_NEAR(pose.lift, 0, 1e-3f);
  } else {
    EXPECT_GT(pose.lift, 1.f);
  }
}

// With a sinceFace of 30, three intervals have passed, yet the pose holds "_c" in the air instead
// of wrapping round. With four of the five faces shown and a full interval gone, the hop is back
// on the ground.
INSTANTIATE_TEST_SUITE_P(
    Moments, DiceTumblePoseTest,
    ::testing::Values(PoseCase{"StartsUprightOnTheGround", 0, 0, false, "", true},
                      PoseCase{"TurnsAwayBeforeTheFirstFace", 0, 6, false, "_c", false},
                      PoseCase{"AFaceArrivesTurned", 2, 0, false, "_a", false},
                      PoseCase{"ComesUprightMidway", 2, 6, false, "", false},
                      PoseCase{"LeavesTurnedTheOtherWay", 2, 9, false, "_c", false},
                      PoseCase{"ALateFaceWaitsOnTheLastFrame", 2, 30, false, "_c", false},
                      PoseCase{"TheLastFaceLands", 4, 10, false, "_c", true},
                      PoseCase{"SettlesThroughTheArrivingFrames", 5, 4, true, "_b", true},
                      PoseCase{"EndsUpright", 5, 10, true, "", true}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace game::testing
