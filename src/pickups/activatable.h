#pragma once

#include <functional>

#include "core/pausable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/task.h"
#include "pickups/powerup_state.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ColorScheme;
class Powerup;

// A power-up's button on the run overlay. It owns the power-up's timing: a use in small pausable
// steps, then a cooldown, refusing presses meanwhile; it shows the state by the icon's colour, a
// radial cooldown shade and the uses left.
class Activatable : public Pausable {
 public:
  // Remaining time drops by this much per step, however long the step really took.
  static constexpr float STEP_SECONDS = 0.02f;

  engine::Event<> OnStateChanged;

  // Designer-set.
  engine::Ref<Powerup> powerup;
  engine::Ref<engine::Image> icon;
  const ColorScheme* colors = nullptr;  // Primary while active, Secondary otherwise
  engine::Ref<engine::Image> cooldownOverlay;
  engine::Ref<engine::Text> usesLeftUI;

  PowerupState GetState() const { return state; }
  // The press. Accepted, and true, only while no use or cooldown runs and the power-up has a use
  // left.
  bool Use();
  engine::Task TriggerCooldown();
  // Steps every STEP_SECONDS of scaled time while `seconds` are left, calling onInterval(remaining,
  // total) at each; a pause holds it between steps.
  engine::Task PausableRoutine(float seconds, std::function<void(float, float)> onInterval);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ControlledStart() override;

 private:
  engine::Task UseInternal();
  void SetState(PowerupState next);
  void SetOverlay(float fill);
  void ShowUses();
  Powerup& Effect() const;
  void Activatable_OnStateChanged();

  PowerupState state = PowerupState::IDLE;
  // A handle counts as held only while its task runs, so a task cut short by the entity's
  // deactivation never leaves the button refusing presses.
  engine::TaskHandle co_UseInternal;
  engine::TaskHandle co_TriggerCooldown;
  engine::TaskHandle co_PausableRoutine;
};

}  // namespace game
