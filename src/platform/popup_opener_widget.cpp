/*
 * Instantiates the template under the opener's entity and records it as the last popup, even if it
 * has no popup widget to open.
 */
#include "platform/popup_opener_widget.h"

#include "engine/entity.h"
#include "engine/runtime.h"
#include "platform/popup_widget.h"

namespace platform {

void PopupOpenerWidget::OpenPopup() {
  if (!popupTemplate) return;
  engine::Entity& popup = GetRuntime().Instantiate(*popupTemplate, &GetEntity());
  lastPopup = popup;
  if (auto* widget = popup.GetComponent<PopupWidget>()) widget->Open();
}

}  // namespace platform
