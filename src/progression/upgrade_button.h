#pragma once

#include "core/color_scheme.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

struct PowerUpgrade;
class UpgradePath;

// One step of an upgrade path in the altar popup: what it gives, its price in the path's item, and
// a colour for its state (bought, buyable now, not buyable). Its click buys the step.
class UpgradeButton : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> background;
  const ColorScheme* buttonColorScheme = nullptr;  // Primary, Secondary and Third are used
  const ColorScheme* textColorScheme = nullptr;    // Primary and Secondary are used
  engine::Ref<engine::Button> button;              // the one on this entity when not set

  // Set by Init; both belong to the upgrade tree the popup shows.
  PowerUpgrade* upgrade = nullptr;
  UpgradePath* path = nullptr;

  // A step was bought through a button; every row refreshes its buttons.
  static inline engine::StaticEvent<> OnUpgrade;

  void Init(UpgradePath& upgradePath, PowerUpgrade& step);
  // The click and the colours for the step's present state and the balance of the path's item.
  void UpdateUI();
  // The click: buys the step when it is the next one and affordable, then says so. Anything else
  // spends and shows nothing.
  void Upgrade();
  bool CanUpgrade() const;

 private:
  bool IsLocked() const;
  bool CanAfford() const;
  void UpdateColor();
  void UpdateBackground();
  void UpdateTextColor();
};

}  // namespace game
