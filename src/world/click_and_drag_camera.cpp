/*
 * Turns the pointer's movement between frames into a pan and the scroll wheel into a move along
 * the view. A press decides whether a drag may start, and later frames apply the change since
 * lastPos.
 */
#include "world/click_and_drag_camera.h"

#include "engine/input.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

engine::Vec3 ScreenPoint(engine::Vec2 position) {
  return {position.x, position.y, 0};
}

bool PopupOpen() {
  const UIManager* popups = UIManager::Instance();
  return popups && popups->HasPopup();
}

}  // namespace

void ClickAndDragCamera::OnDisable() {
  // lastPos is stale once a frame goes unseen; a press held across a re-enable would jump.
  dragging_ = false;
}

void ClickAndDragCamera::OnFrame() {
  const engine::Input& input = engine::Input::Get();
  engine::Transform& transform = GetTransform();
  const bool popupOpen = PopupOpen();
  // Ends a drag under way; closing the popup doesn't resume it, a new press must.
  if (popupOpen) dragging_ = false;

  if (!popupOpen && input.Scroll() != 0) {
    transform.Translate(transform.Forward() * (input.Scroll() * zoomSpeed));
  }

  if (input.PointerDown()) {
    lastPos = clickOrigin = ScreenPoint(input.PointerPosition());
    dragging_ = !popupOpen && !input.PointerOverUI();
  }
  currentPos = ScreenPoint(input.PointerPosition());
  if (!dragging_ || currentPos == lastPos || !input.PointerHeld()) return;

  // Negated so the map follows the pointer: 3 pixels right at speed 10 shifts x by -30. Screen y
  // drives z.
  transform.Translate(
      {-(currentPos.x - lastPos.x) * dragSpeed, 0, -(currentPos.y - lastPos.y) * dragSpeed});
  lastPos = currentPos;
}

}  // namespace game
