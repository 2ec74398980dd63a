#pragma once

#include "engine/content_event.h"
#include "platform/popup_widget.h"

namespace game {

// The component every popup opened through UIManager carries: the popup widget, with events for
// being opened and for being closed by its own close button.
class CustomPopup : public platform::PopupWidget {
 public:
  engine::ContentEvent<> OnOpen;
  engine::ContentEvent<> OnClose;

  void OpenPopup();
  // Raises OnClose before the widget's closing starts, so listeners still find the popup whole.
  void ClosePopup();
  void PauseGame();
};

}  // namespace game
