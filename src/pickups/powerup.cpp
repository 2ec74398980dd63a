/*
 * Holds what the power-ups share: spending a use, the active flag, upgrades at creation and ending
 * on a lost run or met goals. The subclasses extend start and end by calling these versions first.
 */
#include "pickups/powerup.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/entity.h"
#include "engine/log.h"
#include "goals/requirement_controller.h"
#include "progression/item_manager.h"
#include "progression/upgrade_manager.h"
#include "runner/health.h"

namespace game {

int Powerup::GetUses() const {
  ItemManager* inventory = ItemManager::Instance();
  Item* held = inventory && item ? inventory->GetItem(*item) : nullptr;
  return held ? held->GetAmount() : 0;
}

void Powerup::Activate(float percentageComplete) {
  // Formatted on the stack: a use logs a line every step.
  char buffer[160];
  const auto written =
      fmt::format_to_n(buffer, std::size(buffer), "{} {}%", GetEntity().name, percentageComplete);
  // size is the full length the text needed, even when cut, so a line of 170 characters must be
  // capped at the 160 written.
  engine::Log::Debug(std::string_view(buffer, std::min(written.size, std::size(buffer))));
}

void Powerup::StartPowerup() {
  if (ItemManager* inventory = ItemManager::Instance(); inventory && item) {
    inventory->Spend(*item, 1);
  }
  isActive = true;
}

// A lost run and met goals call this through the virtual, whether or not a use is running, so
// overrides must cope with an end that had no start.
void Powerup::EndPowerup() {
  isActive = false;
}

void Powerup::OnCreate() {
  if (upgrades) ApplyUpgrades(upgrades->GetUpgrades(true));
}

void Powerup::OnEnable() {
  Health::OnHealthDepleted.Subscribe(this, &Powerup::Health_OnHealthDepleted);
  RequirementController::OnRequirementsCompleted.Subscribe(
      this, &Powerup::RequirementController_OnRequirementsCompleted);
}

void Powerup::OnDisable() {
  Health::OnHealthDepleted.Unsubscribe(this, &Powerup::Health_OnHealthDepleted);
  RequirementController::OnRequirementsCompleted.Unsubscribe(
      this, &Powerup::RequirementController_OnRequirementsCompleted);
}

}  // namespace game
