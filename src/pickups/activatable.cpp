/*
 * Runs a power-up button through active, cooldown and idle. Use starts UseInternal, which drives
 * the effect through PausableRoutine for its duration, then starts TriggerCooldown and waits for
 * it; ControlledStart can enter the cooldown without a use. SetState raises OnStateChanged, and
 * the component's own subscription recolours the icon.
 */
#include "pickups/activatable.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/color_scheme.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/text.h"
#include "pickups/powerup.h"

namespace game {

bool Activatable::Use() {
  // Both handles are tested because the cooldown begun by ControlledStart has no UseInternal
  // around it.
  if (co_UseInternal.IsRunning() || co_TriggerCooldown.IsRunning()) return false;
  // Without a use left, the press would run the effect for free.
  if (Effect().GetUses() <= 0) return false;
  co_UseInternal = StartTask(UseInternal());
  return true;
}

engine::Task Activatable::UseInternal() {
  Powerup& effect = Effect();
  SetState(PowerupState::ACTIVE);
  effect.StartPowerup();
  SetOverlay(0);
  co_PausableRoutine =
      StartTask(PausableRoutine(effect.GetDuration(), [this](float remaining, float total) {
        // Progress runs upward from 0: with 2 of 5 seconds remaining it is 1 - 2/5 = 0.6. No
        // closing call follows once the time is up, so finishing work belongs in EndPowerup.
        Effect().Activate(1 - remaining / total);
      }));
  co_await engine::WaitForTask(co_PausableRoutine);
  ShowUses();
  Effect().EndPowerup();
  co_TriggerCooldown = StartTask(TriggerCooldown());
  co_await engine::WaitForTask(co_TriggerCooldown);
}

engine::Task Activatable::TriggerCooldown() {
  SetState(PowerupState::COOLDOWN);
  SetOverlay(1);
  co_PausableRoutine =
      StartTask(PausableRoutine(Effect().GetCooldown(), [this](float remaining, float total) {
        // The shade shrinks with the time left: 3 of 4 seconds remaining fills 0.75 of it.
        SetOverlay(remaining / total);
      }));
  co_await engine::WaitForTask(co_PausableRoutine);
  SetState(PowerupState::IDLE);
  SetOverlay(0);
}

engine::Task Activatable::PausableRoutine(float seconds,
                                          std::function<void(float, float)> onInterval) {
  const float total = seconds;
  // A length of zero or less skips the loop, so the callbacks never divide by a zero total.
  while (seconds > 0) {
    // A pause is noticed between steps; the remaining time waits with it.
    if (paused) co_await engine::WaitWhile([this] { return paused; });
    onInterval(seconds, total);
    co_await engine::WaitSeconds(STEP_SECONDS);
    seconds -= STEP_SECONDS;
  }
}

void Activatable::ControlledStart() {
  SetState(PowerupState::COOLDOWN);
  if (Effect().GetUses() <= 0) {
    // Nothing to use this run: the button stays shaded.
    SetState(PowerupState::COOLDOWN);
    // No task is started here to end this state, and Use refuses presses while no use is left.
    SetOverlay(1);
    return;
  }
  co_TriggerCooldown = StartTask(TriggerCooldown());
}

void Activatable::OnCreate() {
  ShowUses();
}

void Activatable::OnEnable() {
  Pausable::OnEnable();
  OnStateChanged.Subscribe(this, &Activatable::Activatable_OnStateChanged);
}

void Activatable::OnDisable() {
  Pausable::OnDisable();
  OnStateChanged.Unsubscribe(this, &Activatable::Activatable_OnStateChanged);
}

void Activatable::SetState(PowerupState next) {
  state = next;
  // Raised even when the state is unchanged, so subscribers must tolerate repeats.
  OnStateChanged.Raise();
}

void Activatable::Activatable_OnStateChanged() {
  if (!icon || !colors) return;
  icon->color = state == PowerupState::ACTIVE ? colors->Primary : colors->Secondary;
}

void Activatable::SetOverlay(float fill) {
  if (cooldownOverlay) cooldownOverlay->fillAmount = fill;
}

void Activatable::ShowUses() {
  if (!usesLeftUI) return;
  char buffer[16];
  // The call writes at most 16 characters but reports the full untruncated length, hence the min
  // below. It adds no terminator, so the text is assigned by length.
  const auto written = fmt::format_to_n(buffer, std::size(buffer), "{}", Effect().GetUses());
  usesLeftUI->text.assign(buffer, std::min(written.size, std::size(buffer)));
}

// Throws instead of returning null, so callers use the result unchecked. A button with a uses
// label but no power-up already fails in OnCreate, through ShowUses.
Powerup& Activatable::Effect() const {
  Powerup* effect = powerup.Get();
  if (!effect)
    throw std::logic_error("The power-up button '" + GetEntity().name + "' has no power-up");
  return *effect;
}

}  // namespace game
