/*
 * Tints one image in the locked or bought colour, doing nothing when there is no image to tint.
 */
#include "progression/upgrade_image.h"

#include "engine/entity.h"

namespace game {

void UpgradeImage::OnCreate() {
  // An image the designer has set is kept.
  if (!image) image = GetEntity().GetComponentInChildren<engine::Image>(true);
}

void UpgradeImage::Init() {
  if (engine::Image* shown = image.Get()) shown->color = lockedColor;
}

void UpgradeImage::Unlock() {
  if (engine::Image* shown = image.Get()) shown->color = unlockedColor;
}

}  // namespace game
