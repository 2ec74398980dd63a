#include <gtest/gtest.h>

#include "goals/requirement_controller.h"
#include "goals/swipe_requirement.h"
#include "track/track_scene.h"

namespace game::testing {
namespace {

// In a real run scene the start popup is handed the goals the controller took.
TEST_F(TrackScene, TheStartPopupIsHandedTheGoalsTheControllerTook) {
  SwipeRequirement few;
  few.maxSwipes = 4;
  goals.requirements = {&few};
  runtime.CreateEntity("Goals").AddComponent<RequirementController>();
  Build();
  std::vector<Requirement*> handed;
  controller->seams.openStartPopup = [&](int, const std::vector<Requirement*>& g,
                                         const std::vector<const BlockerInfo*>&) { handed = g; };
  Frame();
  EXPECT_EQ(handed, std::vector<Requirement*>{&few});
  EXPECT_EQ(RequirementController::Instance()->GetRequirements(), handed);
}

}  // namespace
}  // namespace game::testing
