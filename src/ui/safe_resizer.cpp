#include "ui/safe_resizer.h"

#include "engine/entity.h"
#include "engine/screen.h"

namespace game {

void SafeResizer::OnFirstFrame() {
  ResetSize();
}

void SafeResizer::ResetSize() {
  thisRect = GetComponent<engine::RectTransform>();
  engine::RectTransform* rect = thisRect.Get();
  const engine::Canvas* within =
      canvas ? canvas.Get() : GetEntity().GetComponentInParent<engine::Canvas>();
  if (!rect || !within) return;
  const engine::Vec2 units = within->Size();
  const float factor = within->ScaleFactor();
  const float width = units.x * factor, height = units.y * factor;
  // A window minimised to nothing has no area to fit into; keep the last fit.
  if (width <= 0 || height <= 0) return;
  const engine::Rect safe = engine::Screen::Get().SafeArea();
  rect->anchorMin = {safe.x / width, safe.y / height};
  rect->anchorMax = {(safe.x + safe.width) / width, (safe.y + safe.height) / height};
}

}  // namespace game
