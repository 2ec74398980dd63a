#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/content_event.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/task.h"

namespace game {

class CustomPopupOpener;

// Opens every modal window of the game, one at a time, and tells the rest of the interface when a
// popup opened or closed. Refused opens return none; the shop being open refuses them unless the
// caller allows it. Also where the active scene's change asks for ads.
class UIManager : public Singleton<UIManager> {
 public:
  engine::ContentEvent<> OnPopupOpen;
  engine::ContentEvent<> OnPopupClose;

  engine::Ref<CustomPopupOpener> popupOpener;  // designer-set; else the one on this entity
  const engine::EntityTemplate* confirmationPopupPrefab = nullptr;
  const engine::EntityTemplate* dicePopupPrefab = nullptr;
  const engine::EntityTemplate* settingsPopupPrefab = nullptr;
  const engine::EntityTemplate* tutorialPopup = nullptr;
  bool pauseOnOpen = false;
  bool storeOpen = false;
  std::string INFO_SPRITE, SUCCESS_SPRITE, WARNING_SPRITE, ERROR_SPRITE;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

  engine::Entity* OpenPopup(const engine::EntityTemplate* popupPrefab, bool allowStoreOpen);
  void OpenCustomPopup(const engine::EntityTemplate* popup) { OpenPopup(popup, false); }
  void OpenDicePopup() { OpenPopup(dicePopupPrefab, false); }
  // What the settings and tutorial buttons call, and the front end on its back or escape key; none
  // when refused.
  engine::Entity* OpenSettingsPopup() { return OpenPopup(settingsPopupPrefab, false); }
  engine::Entity* OpenTutorialPopup() { return OpenPopup(tutorialPopup, false); }

  // Opens the confirmation popup and adds onConfirm to its actions; nothing when a popup is open.
  void ShowConfirmation(const std::string& confirmationHeader, const std::string& confirmationText,
                        float cost, bool canUse, const std::string& icon,
                        std::function<void()> onConfirm, const std::vector<std::string>& args = {});
  // The same, also while the shop is open.
  void ShowStoreConfirmation(const std::string& confirmationHeader,
                             const std::string& confirmationText, float cost, bool canUse,
                             const std::string& icon, std::function<void()> onConfirm,
                             const std::vector<std::string>& args = {});

  // Closes the open popup with the widget's own closing: its OnClose is not raised, so the
  // manager is not reset and a pause taken on opening stays; the popup counts as open until the
  // widget destroys it.
  void ClosePopup();
  void ClosePopup(const engine::Entity* obj);
  // Closes obj after seconds of game time if it is still the open popup then. One at a time.
  void CloseAfter(engine::Entity* obj, float seconds);
  bool HasPopup() const { return openPopup.Get() != nullptr || storeOpen; }
  void StoreOpen(bool isOpen) { storeOpen = isOpen; }
  engine::Entity* GetPopupParent() const;
  // The popup open through the manager, or none (a destroyed one counts as none).
  engine::Entity* OpenPopupEntity() const { return openPopup.Get(); }
  bool IsCloseAfterPending() const { return co_CloseAfter.IsRunning(); }

  // Listener on the open popup's OnClose.
  void ResetPopup();

 private:
  void Show(const engine::EntityTemplate* prefab, bool allowStoreOpen, const std::string& header,
            const std::string& text, float cost, bool canUse, const std::string& icon,
            std::function<void()> onConfirm, const std::vector<std::string>& args);
  void ResumeGameOnClose();
  void SceneManager_OnSceneLoaded(const engine::SceneInfo& scene);
  void SceneManager_OnActiveSceneChanged(const engine::SceneInfo& previous,
                                         const engine::SceneInfo& next);
  engine::Task CO_CloseAfter(engine::Ref<engine::Entity> obj, float seconds);

  engine::Ref<engine::Entity> openPopup;
  engine::TaskHandle co_CloseAfter;
};

}  // namespace game
