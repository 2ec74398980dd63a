#pragma once

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"

namespace engine {
class Entity;
}

namespace platform {

// A modal window on its own entity. Opening shows it over a backdrop that dims and blocks whatever
// is behind; closing takes the backdrop away at once, shrinks the window for CLOSE_SECONDS of game
// time while it takes no presses, and then destroys the entity. Until then it still counts as open.
// The backdrop is a canvas of its own, one sort order below the popup's canvas, so give popups a
// canvas above the overlay's with a gap of one.
class PopupWidget : public engine::Component {
 public:
  static constexpr float CLOSE_SECONDS = 0.25f;

  bool showBackdrop = true;
  engine::Color backdropColor{0, 0, 0, 0.6f};

  virtual ~PopupWidget() = default;
  // Activates the entity and shows it at full size. A closing popup stays closing.
  virtual void Open();
  // Plays the closing and destroys the entity after it; a second call changes nothing.
  virtual void Close();

  bool IsClosing() const { return closing_; }
  // Unscaled seconds of the runtime when the popup was last opened, for its growing in.
  double OpenedAt() const { return openedAt_; }
  engine::Entity* Backdrop() const { return backdrop_.Get(); }

 private:
  void ShowBackdrop();
  engine::Ref<engine::Entity> backdrop_;
  bool closing_ = false;
  double openedAt_ = 0;
};

}  // namespace platform
