/*
 * Runs an altar's interaction: the camera blend goes on, and after the wait the upgrades load and
 * the popup opens with them. Closing the popup switches the blend off.
 */
#include "world/altar.h"

#include "engine/entity.h"
#include "progression/altar_popup.h"
#include "progression/upgrade_manager.h"
#include "ui/ui_manager.h"

namespace game {

void Altar::OnCreate() {
  WorldInteractable::OnCreate();
  if (engine::Entity* blend = cameraBlend.Get()) blend->SetActive(false);
}

engine::Task Altar::InteractInternal() {
  if (engine::Entity* blend = cameraBlend.Get()) {
    blend->SetActive(true);
    co_await engine::WaitSeconds(BLEND_WAIT);
  }
  // Loaded before Init hands the manager to the popup.
  if (upgradeManager) upgradeManager->Load();
  UIManager* popups = UIManager::Instance();
  engine::Entity* popup = popups ? popups->OpenPopup(altarUIPrefab, false) : nullptr;
  AltarPopup* altarPopup = popup ? popup->GetComponent<AltarPopup>() : nullptr;
  if (!altarPopup) co_return;
  // Ties the blend's end to this popup's close, so the coroutine needn't wait for it.
  altarPopup->OnClose.AddListener(this, &Altar::OnPopupClose);
  altarPopup->Init(altarTitle, upgradeManager);
}

void Altar::OnPopupClose() {
  if (engine::Entity* blend = cameraBlend.Get()) blend->SetActive(false);
}

}  // namespace game
