#pragma once

#include <string>

#include "core/data_asset.h"
#include "engine/event.h"
#include "engine/object.h"
#include "goals/i_requirement.h"
#include "goals/reward_amount.h"

namespace game {

// A level goal, a data asset shared by every run that uses it. Its progress lives here and is
// reset by Init at the start of each run. Rows and controllers hold it by Ref: the content may be
// dropped before the scenes at shutdown, and either side may go first.
class Requirement : public DataAsset, public engine::Object, public IRequirement {
 public:
  // The amount still needed.
  engine::Event<float> OnRequirementUpdated;
  // The goal became (or still is) complete after a change.
  engine::Event<> OnRequirementCompleted;
  // Raised only by RequirementSuccess, which no goal kind calls.
  engine::Event<Requirement&> OnRequirementSuccess;

  float startValue = 0;
  float currentValue = 0;
  float requiredValue = 0;
  // Designer-set.
  std::string icon;
  RewardAmount reward;  // carried by the asset; nothing in the run reads it
  float score = 0;      // score and experience a won run gives for this goal

  const std::string& GetIcon() const { return icon; }
  float GetScoreReward() const { return score; }

  virtual float GetRequiredValue() const { return requiredValue; }
  virtual float GetNeededToCollect() const { return requiredValue - currentValue; }
  virtual void Init() {}
  bool IsComplete() const override { return false; }
  bool IsSuccess() const override { return false; }

 protected:
  void RequirementUpdated(float toCollect) {
    if (OnRequirementUpdated.Count() > 0) OnRequirementUpdated.Raise(toCollect);
  }
  void RequirementCompleted() {
    if (OnRequirementCompleted.Count() > 0) OnRequirementCompleted.Raise();
  }
  void RequirementSuccess() {
    if (OnRequirementSuccess.Count() > 0) OnRequirementSuccess.Raise(*this);
  }
};

}  // namespace game
