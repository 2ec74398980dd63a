/*
 * Keeps one goal row in step with its goal, or fills it once as a static row. A live row writes
 * the current amount when bound and then changes only through the goal's update event. Images and
 * labels that are not set are skipped.
 */
#include "goals/requirement_ui.h"

#include "engine/entity.h"
#include "engine/number_text.h"
#include "goals/requirement.h"
#include "goals/swipe_requirement.h"

namespace game {

std::string RequirementUI::NumberText(float value) {
  // Seven significant digits, as a float holds: 100000 stays 100000, not 1e+05.
  return engine::SignificantText(value, 7);
}

// Also safe to follow with the goal's own Init, whose update overwrites the amount written here.
void RequirementUI::Init(Requirement& shown) {
  // A row given a second goal stops following the first.
  Unfollow();
  requirement = shown;
  showsLimit = dynamic_cast<const SwipeRequirement*>(&shown) != nullptr;
  ShowTick(false);
  SetIcon(shown.GetIcon());
  shown.OnRequirementUpdated.Subscribe(this, &RequirementUI::Requirement_OnRequirementUpdated);
  UpdateUI(AmountText(shown.GetNeededToCollect()));
}

std::string RequirementUI::AmountText(float value) const {
  return showsLimit ? NumberText(value) + std::string(LIMIT_SUFFIX) : NumberText(value);
}

void RequirementUI::Init(const std::string& icon, std::string_view text, bool isSuccess) {
  SetIcon(icon);
  if (engine::Text* label = requiredValueText.Get()) {
    // The whole label entity goes inactive, and nothing in this class switches it on again.
    if (text.empty()) label->GetEntity().SetActive(false);
    label->text = text;
  }
  if (!isSuccess) ShowTick(false);
}

void RequirementUI::SetIcon(const std::string& sprite) {
  if (engine::Image* image = reqImage.Get()) image->sprite = sprite;
}

void RequirementUI::UpdateUI(std::string_view text) {
  if (engine::Text* label = requiredValueText.Get()) label->text = text;
}

void RequirementUI::Requirement_OnRequirementUpdated(float value) {
  // The tick is settled before the negative check, so a goal that overshoots still gets one. With
  // 10 needed and 12 collected the value is -2: the tick shows and the label keeps its last
  // number.
  if (requirement && requirement->IsComplete() && !showsLimit) ShowTick(true);
  if (value < 0) return;
  UpdateUI(AmountText(value));
}

void RequirementUI::OnDestroy() {
  Unfollow();
}

void RequirementUI::ShowTick(bool shown) {
  if (engine::Image* tick = requirementSuccessfullIcon.Get()) tick->GetEntity().SetActive(shown);
}

void RequirementUI::Unfollow() {
  // A goal that was dropped first resolves to null and leaves nothing to unsubscribe from.
  if (Requirement* followed = requirement.Get()) {
    followed->OnRequirementUpdated.Unsubscribe(this,
                                               &RequirementUI::Requirement_OnRequirementUpdated);
  }
}

}  // namespace game
