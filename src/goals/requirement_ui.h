#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

class Requirement;

// One goal row of the run's overlay: the goal's picture, the amount still needed and a tick once
// it is complete. A swipe goal is a limit kept rather than a target reached, complete before any
// swipe: its row shows no tick and says its number is the swipes left. The start popup also uses
// the row as a static row for obstacles.
class RequirementUI : public engine::Component {
 public:
  // After the number of a limit's row.
  static constexpr std::string_view LIMIT_SUFFIX = " left";

  // Designer-set.
  engine::Ref<engine::Image> requirementSuccessfullIcon;  // the tick
  engine::Ref<engine::Text> currentValueText;             // never written
  engine::Ref<engine::Text> requiredValueText;            // the amount still needed
  engine::Ref<engine::Image> reqImage;                    // the goal's picture
  // The goal shown; none for a static row.
  engine::Ref<Requirement> requirement;

  // A live row: follows the goal's updates until the row is destroyed.
  void Init(Requirement& shown);
  // A static row. An empty text switches the value label off; a tick the template shows is only
  // ever hidden here.
  void Init(const std::string& icon, std::string_view text, bool isSuccess);
  void SetIcon(const std::string& sprite);
  void UpdateUI(std::string_view text);

  void Requirement_OnRequirementUpdated(float value);
  void OnDestroy() override;

  // Numbers as the rows show them: whole numbers without decimals, others as short as they read.
  static std::string NumberText(float value);

 private:
  void ShowTick(bool shown);
  void Unfollow();
  std::string AmountText(float value) const;

  bool showsLimit = false;  // the goal shown is a swipe limit
};

}  // namespace game
