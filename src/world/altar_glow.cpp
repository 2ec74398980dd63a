/*
 * Checks whether any upgrade path can be bought and pulses the crystal while one can. Refresh
 * decides and sets the halo; OnFrame only animates the colour from that result.
 */
#include "world/altar_glow.h"

#include <cmath>
#include <numbers>

#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "engine/runtime.h"
#include "progression/item_manager.h"
#include "progression/upgrade_manager.h"
#include "world/altar.h"

namespace game {

void AltarGlow::OnEnable() {
  ItemManager::OnItemUpdated.Subscribe(this, &AltarGlow::ItemManager_OnItemUpdated);
  // Item changes go unheard while disabled, so the answer is worked out afresh.
  Refresh();
}

void AltarGlow::OnDisable() {
  ItemManager::OnItemUpdated.Unsubscribe(this, &AltarGlow::ItemManager_OnItemUpdated);
}

void AltarGlow::ItemManager_OnItemUpdated(Item&) {
  Refresh();
}

void AltarGlow::Refresh() {
  bool affordable = false;
  if (const Altar* shrine = altar.Get(); shrine && shrine->upgradeManager) {
    for (UpgradePath& path : shrine->upgradeManager->GetPaths()) {
      if (path.CanUpgrade()) {
        affordable = true;
        break;
      }
    }
  }
  glowing_ = affordable;
  if (engine::Entity* ring = halo.Get()) ring->SetActive(affordable);
  // OnFrame stops writing the colour once the glow ends, so the crystal would otherwise keep its
  // last pulse shade.
  if (!affordable) {
    if (engine::MeshRenderer* renderer = crystal.Get()) renderer->material->color = restColor;
  }
}

void AltarGlow::OnFrame() {
  engine::MeshRenderer* renderer = crystal.Get();
  if (!glowing_ || !renderer || pulseSeconds <= 0) return;
  // With 1.6 seconds a pulse, 0.4 seconds adds 0.25; fmod wraps the phase below 1.
  phase_ = std::fmod(phase_ + GetRuntime().time.unscaledDeltaTime / pulseSeconds, 1.f);
  // Maps the sine to 0..1: phase 0.25 gives the full glow colour, 0.75 the rest colour.
  const float shine = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * phase_);
  renderer->material->color = engine::Color::Lerp(restColor, glowColor, shine);
}

}  // namespace game
