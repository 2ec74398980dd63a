/*
 * Draws the player's level and the progress through it from the XP manager's current state. The
 * events serve only as a signal: both handlers drop their arguments and run UpdateUI, which reads
 * everything afresh. OnCreate must take the label's format before its first refresh overwrites
 * that text.
 */
#include "progression/xp_meter.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "progression/xp_manager.h"

namespace game {
namespace {

// The figure rounded to the nearest whole number, halves to even.
std::string WholeNumber(float value) {
  return std::to_string(static_cast<int64_t>(std::nearbyint(static_cast<double>(value))));
}

void Replace(std::string& text, std::string_view placeholder, const std::string& value) {
  // The search resumes after the inserted value, so a value that holds the placeholder itself
  // cannot loop forever.
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

void XPMeter::OnCreate() {
  if (const engine::Text* label = text.Get()) format = label->text;
  UpdateUI();
}

void XPMeter::OnEnable() {
  XPManager::OnXPUpdated.Subscribe(this, &XPMeter::XPManager_OnXPUpdated);
  XPManager::OnLevelup.Subscribe(this, &XPMeter::XPManager_OnLevelup);
}

void XPMeter::OnDisable() {
  XPManager::OnXPUpdated.Unsubscribe(this, &XPMeter::XPManager_OnXPUpdated);
  XPManager::OnLevelup.Unsubscribe(this, &XPMeter::XPManager_OnLevelup);
}

void XPMeter::UpdateUI() {
  XPManager* xp = XPManager::Instance();
  if (!xp) return;
  const int level = xp->GetLevel();
  if (engine::Text* label = levelText.Get()) label->text = std::to_string(level);
  if (engine::Slider* slider = image.Get())
    slider->SetValue(xp->XPForNextLevelInPercentage() / 100);
  engine::Text* label = text.Get();
  if (!label) return;
  // Both figures count from the level's own start: with bounds of 100 and 250 and 160 XP, {0}
  // becomes 60 and {1} becomes 150.
  const float lower = xp->XPNeededForLevel(level - 1);
  const float upper = xp->XPNeededForLevel(level);
  std::string formatted = format;
  Replace(formatted, "{0}", WholeNumber(xp->GetXP() - lower));
  Replace(formatted, "{1}", WholeNumber(upper - lower));
  label->text = std::move(formatted);
}

void XPMeter::XPManager_OnXPUpdated(float, float) {
  UpdateUI();
}

void XPMeter::XPManager_OnLevelup(int, float, float, float) {
  UpdateUI();
}

}  // namespace game
