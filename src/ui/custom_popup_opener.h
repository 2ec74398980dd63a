#pragma once

#include "engine/content_event.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "platform/popup_opener_widget.h"

namespace engine {
class Entity;
}

namespace game {

// Creates popups from templates under a designer-set parent, no larger than the screen the layout
// is made for.
class CustomPopupOpener : public platform::PopupOpenerWidget {
 public:
  static constexpr int SCREEN_WIDTH = 1920;
  static constexpr int SCREEN_HEIGHT = 1080;

  engine::Ref<engine::Entity> parent;  // designer-set; popups are created under it
  engine::ContentEvent<> OnPopupOpened;

  engine::Entity* GetPopupParent() const { return parent.Get(); }
  // Opens the opener's own template through UIManager, so the one-at-a-time rule holds.
  void OpenPopupOnManager();
  // Opens the opener's own template under parent, without the size cap.
  void OpenPopup() override;
  engine::Entity* OpenPopup(const engine::EntityTemplate& popupPrefab);
  // None, and nothing left behind, when the template carries no popup widget.
  engine::Entity* OpenPopup(const engine::EntityTemplate& popupPrefab, engine::Entity* popupParent);

 private:
  // Where a template is built, inactive, to see whether it is a popup before anything runs.
  engine::Entity& Staging();
  engine::Ref<engine::Entity> staging_;
};

}  // namespace game
