/*
 * Instantiates popup templates, opens the popup component they carry and then raises
 * OnPopupOpened. The opener's own template goes straight under its parent, while a template passed
 * in is first built in an inactive staging child, checked for a popup widget and capped in size
 * before it is shown. OpenPopupOnManager takes neither path and hands the template to UIManager.
 */
#include "ui/custom_popup_opener.h"

#include <algorithm>

#include "engine/entity.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "ui/custom_popup.h"
#include "ui/ui_manager.h"

namespace game {

namespace {
void OpenWidget(engine::Entity& popup) {
  // CustomPopup is tried first because it is a PopupWidget too: calling the widget's Open on it
  // would skip OnOpen.
  if (auto* custom = popup.GetComponent<CustomPopup>()) {
    custom->OpenPopup();
  } else if (auto* widget = popup.GetComponent<platform::PopupWidget>()) {
    widget->Open();
  }
}
}  // namespace

void CustomPopupOpener::OpenPopupOnManager() {
  if (UIManager* manager = UIManager::Instance()) manager->OpenPopup(popupTemplate, false);
}

void CustomPopupOpener::OpenPopup() {
  if (!popupTemplate) return;
  engine::Entity* under = parent ? parent.Get() : &GetEntity();
  engine::Entity& popup = GetRuntime().Instantiate(*popupTemplate, under);
  lastPopup = popup;
  popup.SetActive(true);
  popup.GetTransform().SetLocalScale(engine::Vec3::One());
  OpenWidget(popup);
  OnPopupOpened.Invoke();
}

engine::Entity* CustomPopupOpener::OpenPopup(const engine::EntityTemplate& popupPrefab) {
  // A null parent is passed on as it is; the overload then falls back to this entity.
  return OpenPopup(popupPrefab, parent.Get());
}

engine::Entity& CustomPopupOpener::Staging() {
  if (engine::Entity* existing = staging_.Get()) return *existing;
  engine::Entity& created = GetEntity().CreateChild("PopupStaging");
  created.SetActive(false);
  staging_ = created;
  return created;
}

engine::Entity* CustomPopupOpener::OpenPopup(const engine::EntityTemplate& popupPrefab,
                                             engine::Entity* popupParent) {
  engine::Runtime& runtime = GetRuntime();
  engine::Entity& popup = runtime.Instantiate(popupPrefab, &Staging());
  if (!popup.GetComponent<platform::PopupWidget>()) {
    runtime.Destroy(popup);
    return nullptr;
  }
  // Inactive until it is placed and capped, so its hooks see it as it will be shown.
  popup.SetActive(false);
  popup.SetParent(popupParent ? popupParent : &GetEntity(), false);
  if (auto* rect = popup.GetComponent<engine::RectTransform>()) {
    // Each axis is capped on its own, so a popup of 2400 by 900 becomes 1920 by 900.
    engine::Vec2 size = rect->Size();
    rect->SetSize({std::min(size.x, static_cast<float>(SCREEN_WIDTH)),
                   std::min(size.y, static_cast<float>(SCREEN_HEIGHT))});
  }
  popup.SetActive(true);
  popup.GetTransform().SetLocalScale(engine::Vec3::One());
  OpenWidget(popup);
  OnPopupOpened.Invoke();
  return &popup;
}

}  // namespace game
