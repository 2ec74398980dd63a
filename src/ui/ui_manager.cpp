/*
 * Tracks the one open popup and tells listeners when popups open and close. OpenPopup creates it
 * through the opener, records it in openPopup and hooks its OnClose; when that is raised,
 * ResetPopup announces the close and frees the slot, and the clock resumes if opening paused it.
 * Confirmations open the same way and are filled in afterwards. OnPopupClose is also raised on
 * enabling, on scene changes and on regaining focus without a popup, so its listeners must cope
 * with a close that no open came before.
 */
#include "ui/ui_manager.h"

#include <utility>

#include "core/time_controller.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "monetisation/ad_player.h"
#include "ui/confirmation_popup.h"
#include "ui/custom_popup.h"
#include "ui/custom_popup_opener.h"
#include "ui/world_map_scene.h"

namespace game {

void UIManager::OnCreate() {
  Singleton::OnCreate();
  // When another instance holds the singleton, this one looks up no opener.
  if (Instance() != this) return;
  if (!popupOpener) popupOpener = GetComponent<CustomPopupOpener>();
}

void UIManager::OnEnable() {
  OnPopupClose.Invoke();
  engine::SceneManager& scenes = GetRuntime().Scenes();
  scenes.sceneLoaded.Subscribe(this, &UIManager::SceneManager_OnSceneLoaded);
  scenes.activeSceneChanged.Subscribe(this, &UIManager::SceneManager_OnActiveSceneChanged);
}

void UIManager::OnDisable() {
  engine::SceneManager& scenes = GetRuntime().Scenes();
  scenes.sceneLoaded.Unsubscribe(this, &UIManager::SceneManager_OnSceneLoaded);
  scenes.activeSceneChanged.Unsubscribe(this, &UIManager::SceneManager_OnActiveSceneChanged);
}

void UIManager::OnFocus(bool focused) {
  // With a popup still up, raising the close would tell listeners it had gone.
  if (!focused || HasPopup()) return;
  engine::Log::Debug("CLOSING POPS");
  OnPopupClose.Invoke();
}

engine::Entity* UIManager::OpenPopup(const engine::EntityTemplate* popupPrefab,
                                     bool allowStoreOpen) {
  if (openPopup) return nullptr;
  // An open store blocks ordinary popups; ShowStoreConfirmation passes true to get past this.
  if (storeOpen && !allowStoreOpen) return nullptr;
  CustomPopupOpener* opener = popupOpener.Get();
  if (!opener || !popupPrefab) return nullptr;
  engine::Entity* popup = opener->OpenPopup(*popupPrefab);
  openPopup = popup;
  if (!popup) return nullptr;
  auto* custom = popup->GetComponent<CustomPopup>();
  if (custom) {
    // Removed before it is added, so a popup that is already hooked ends up with one ResetPopup
    // and not two.
    custom->OnClose.RemoveListener(this, &UIManager::ResetPopup);
    custom->OnClose.AddListener(this, &UIManager::ResetPopup);
  }
  // Only a popup's own close button lifts the pause, so one without a CustomPopup takes none.
  if (pauseOnOpen && custom) {
    TimeController::PauseGame();
    custom->OnClose.AddListener(this, &UIManager::ResumeGameOnClose);
  }
  // Raised before Show fills in a confirmation, so listeners cannot count on its texts yet.
  OnPopupOpen.Invoke();
  return popup;
}

void UIManager::ResumeGameOnClose() {
  TimeController::ResumeGame();
}

void UIManager::ShowConfirmation(const std::string& confirmationHeader,
                                 const std::string& confirmationText, float cost, bool canUse,
                                 const std::string& icon, std::function<void()> onConfirm,
                                 const std::vector<std::string>& args) {
  Show(confirmationPopupPrefab, false, confirmationHeader, confirmationText, cost, canUse, icon,
       std::move(onConfirm), args);
}

void UIManager::ShowStoreConfirmation(const std::string& confirmationHeader,
                                      const std::string& confirmationText, float cost, bool canUse,
                                      const std::string& icon, std::function<void()> onConfirm,
                                      const std::vector<std::string>& args) {
  Show(confirmationPopupPrefab, true, confirmationHeader, confirmationText, cost, canUse, icon,
       std::move(onConfirm), args);
}

void UIManager::Show(const engine::EntityTemplate* prefab, bool allowStoreOpen,
                     const std::string& header, const std::string& text, float cost, bool canUse,
                     const std::string& icon, std::function<void()> onConfirm,
                     const std::vector<std::string>& args) {
  if (openPopup) return;
  engine::Entity* popup = OpenPopup(prefab, allowStoreOpen);
  if (!popup) return;
  auto* confirmation = popup->GetComponent<ConfirmationPopup>();
  if (!confirmation) return;
  confirmation->Init(header, text, cost, icon, canUse, args);
  // An empty function is not subscribed, as calling one would throw.
  if (onConfirm) confirmation->OnConfirm.Subscribe(nullptr, std::move(onConfirm));
}

void UIManager::ClosePopup() {
  engine::Entity* popup = openPopup.Get();
  if (!popup) return;
  // openPopup stays set here; ResetPopup clears it when the popup raises OnClose.
  if (auto* widget = popup->GetComponent<platform::PopupWidget>()) widget->Close();
}

void UIManager::ClosePopup(const engine::Entity* obj) {
  // A caller still holding an earlier popup cannot close the one that replaced it.
  if (obj && openPopup.Get() == obj) ClosePopup();
}

void UIManager::CloseAfter(engine::Entity* obj, float seconds) {
  // One delayed close runs at a time: a request for 5 seconds made while one for 2 is waiting is
  // ignored, and the wait is not extended.
  if (!obj || openPopup.Get() != obj || co_CloseAfter.IsRunning()) return;
  co_CloseAfter = StartTask(CO_CloseAfter(obj, seconds));
}

engine::Task UIManager::CO_CloseAfter(engine::Ref<engine::Entity> obj, float seconds) {
  co_await engine::WaitSeconds(seconds);
  engine::Entity* popup = obj.Get();
  // The popup may have been closed and another opened during the wait; the comparison leaves the
  // new one alone.
  if (popup && openPopup.Get() == popup) ClosePopup();
}

engine::Entity* UIManager::GetPopupParent() const {
  const CustomPopupOpener* opener = popupOpener.Get();
  return opener ? opener->GetPopupParent() : nullptr;
}

void UIManager::ResetPopup() {
  engine::Entity* popup = openPopup.Get();
  // Once the slot is empty, a repeated call does not announce the close again.
  if (!popup) return;
  OnPopupClose.Invoke();
  // Cleared in the middle of the popup's OnClose raise: the listeners after this one still run.
  if (auto* custom = popup->GetComponent<CustomPopup>()) custom->OnClose.RemoveAllListeners();
  openPopup.Reset();
}

void UIManager::SceneManager_OnSceneLoaded(const engine::SceneInfo&) {
  OnPopupClose.Invoke();
}

void UIManager::SceneManager_OnActiveSceneChanged(const engine::SceneInfo&,
                                                  const engine::SceneInfo& next) {
  AdPlayer* ads = AdPlayer::Instance();
  if (ads) ads->LoadAds();
  OnPopupClose.Invoke();
  // Ads are loaded on every change of active scene, but the interstitial plays only on reaching a
  // world map scene, after listeners have heard the close.
  if (ads && IsWorldMapScene(next.name)) ads->PlayInterstitial();
}

}  // namespace game
