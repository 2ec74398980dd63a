/*
 * Redraws a row of icons when the health component announces a new health or shield count. It
 * listens from creation to destruction, not just while enabled, and leaves the icons as they are
 * until the first event arrives. Both handlers share Show and differ only in the row they pass.
 */
#include "runner/health_display.h"

#include <algorithm>

namespace game {

void HealthDisplay::OnCreate() {
  if (!health) return;
  health->OnHealthUpdated.Subscribe(this, &HealthDisplay::Health_OnHealthUpdated);
  health->OnShieldUpdated.Subscribe(this, &HealthDisplay::Health_OnShieldUpdated);
}

void HealthDisplay::OnDestroy() {
  if (!health) return;
  health->OnHealthUpdated.Unsubscribe(this, &HealthDisplay::Health_OnHealthUpdated);
  health->OnShieldUpdated.Unsubscribe(this, &HealthDisplay::Health_OnShieldUpdated);
}

void HealthDisplay::Health_OnHealthUpdated(int current) {
  Show(healthImages, current);
}

void HealthDisplay::Health_OnShieldUpdated(int current) {
  Show(shieldImages, current);
}

void HealthDisplay::Show(const std::vector<engine::Ref<engine::Entity>>& images, int current) {
  for (const auto& image : images) {
    if (image) image->SetActive(false);
  }
  // A value beyond the row shows the whole row; the content brings enough icons for every value.
  const int shown = std::clamp(current, 0, static_cast<int>(images.size()));
  // With 3 icons and a count of 2, icons 0 and 1 light up; an empty reference still takes up its
  // place.
  for (int i = 0; i < shown; ++i) {
    if (const auto& image = images[static_cast<size_t>(i)]) image->SetActive(true);
  }
}

}  // namespace game
