#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "progression/i_upgradable.h"

namespace game {

class Item;
class Requirement;
class UpgradeManager;

// A timed effect a run's button triggers. The button owns the timing and only starts, steps and
// ends the effect; the effect also ends itself when the run is lost or its goals end it.
class Powerup : public engine::Component, public IUpgradable {
 public:
  // Designer-set.
  std::string activatableName;
  float duration = 0;    // seconds of the button's steps per use
  float cooldown = 10;   // seconds before the next use, and at the start of a run
  Item* item = nullptr;  // counts the uses left
  const UpgradeManager* upgrades = nullptr;  // none buys nothing

  bool isActive = false;

  // The inventory's amount of the item, fresh from the store; 0 without an inventory or item.
  int GetUses() const;
  const std::string& GetName() const { return activatableName; }
  float GetDuration() const { return duration; }
  float GetCooldown() const { return cooldown; }
  void SetDuration(float seconds) { duration = seconds; }
  void SetCooldown(float seconds) { cooldown = seconds; }
  bool IsActive() const { return isActive; }

  // percentageComplete: the fraction of the use already gone, 0 at the first step.
  virtual void Activate(float percentageComplete);
  // Spends one use; an inventory that holds none refuses with its warning and the effect starts.
  virtual void StartPowerup();
  virtual void EndPowerup();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Powerup() = default;

 private:
  void Health_OnHealthDepleted() { EndPowerup(); }
  void RequirementController_OnRequirementsCompleted(const std::vector<Requirement*>*) {
    EndPowerup();
  }
};

}  // namespace game
