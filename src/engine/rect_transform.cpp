/*
 * Turns anchors, size, pivot and local scale into rectangles on a canvas. ResolveLayout climbs to
 * the nearest canvas, or to the whole screen outside one, and on the way back each LayoutIn places
 * a rectangle inside its parent's. No result is kept, so each query walks the chain again and sees
 * the current values.
 */
#include "engine/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/screen.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The scale that brings an extent within room, never above one.
float FitScale(float extent, float room) {
  // A negative extent is only mirrored, so its length counts: 200 in a room of 100 gives 0.5, and
  // a negative room gives 0.
  const float length = std::abs(extent);
  return length > room && length > 0 ? std::max(room, 0.f) / length : 1;
}

// Where a span of this length starts to lie within [low, high], as near to start as it can.
float FitStart(float start, float length, float low, float high) {
  const float lowest = std::min(start, start + length), span = std::abs(length);
  // Start 90 and length 30 within 10 to 100 moves to 70. A span longer than the range is held at
  // low, and the inner max keeps clamp's bounds in order.
  const float moved = std::clamp(lowest, low, std::max(high - span, low));
  return start + (moved - lowest);
}
}  // namespace

void RectTransform::SetAnchored(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // LayoutIn adds this to the anchored span, so with a centred pivot and a scale of one, inset
  // stays free on each side.
  sizeDelta = {-2 * inset, -2 * inset};
  anchoredPosition = {};
}

Canvas* RectTransform::GetCanvas() const {
  return GetEntity().GetComponentInParent<Canvas>();
}

RectTransform* RectTransform::ParentRect() const {
  if (GetEntity().GetComponent<Canvas>()) return nullptr;
  for (Entity* e = GetEntity().GetParent(); e; e = e->GetParent()) {
    // The rectangle is looked for before the canvas, so a canvas entity that has one still serves
    // as the parent.
    if (auto* rect = e->GetComponent<RectTransform>()) return rect;
    if (e->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

RectTransform::Layout RectTransform::CanvasLayout(const Canvas& canvas) {
  Vec2 size = canvas.Size();
  return {{0, 0, size.x, size.y}, {1, 1}, size};
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& parent) const {
  Vec3 localScale = GetTransform().LocalScale();
  Vec2 own{localScale.x, localScale.y};
  Vec2 from = Mul(parent.size, anchorMin);
  Vec2 span = Mul(parent.size, anchorMax) - from;
  Vec2 size = span + sizeDelta;
  Vec2 pivotAt = from + Mul(span, pivot) + anchoredPosition;
  Vec2 scaledSize = Mul(size, own);
  if (fitMargin) {
    const Vec2 room = parent.size - Vec2{2 * *fitMargin, 2 * *fitMargin};
    const float fit = std::min(FitScale(scaledSize.x, room.x), FitScale(scaledSize.y, room.y));
    own = own * fit;
    scaledSize = scaledSize * fit;
  }
  // In a parent 800 wide, anchors and pivot at 0.5, a width of 200 and an offset of 10 put the
  // pivot at 410 and the left edge at 310.
  Vec2 localMin = pivotAt - Mul(scaledSize, pivot);
  if (fitMargin) {
    const float m = *fitMargin;
    localMin = {FitStart(localMin.x, scaledSize.x, m, parent.size.x - m),
                FitStart(localMin.y, scaledSize.y, m, parent.size.y - m)};
  }
  Vec2 min = parent.rect.Min() + Mul(localMin, parent.scale);
  Vec2 extent = Mul(scaledSize, parent.scale);
  // The size goes back unscaled because children anchor within it, while the scale accumulates for
  // them.
  return {{min.x, min.y, extent.x, extent.y}, Mul(parent.scale, own), size};
}

RectTransform::Layout RectTransform::ResolveLayout() const {
  if (const Canvas* own = GetEntity().GetComponent<Canvas>()) return CanvasLayout(*own);
  if (const RectTransform* parent = ParentRect()) return LayoutIn(parent->ResolveLayout());
  if (const Canvas* canvas = GetCanvas()) return LayoutIn(CanvasLayout(*canvas));
  // Outside any canvas a unit is a pixel of the whole screen.
  const Screen& screen = Screen::Get();
  Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  return LayoutIn({{0, 0, size.x, size.y}, {1, 1}, size});
}

Vec2 RectTransform::Size() const {
  return ResolveLayout().size;
}

void RectTransform::SetSize(Vec2 size) {
  // The anchored span is not touched, so the missing difference goes into sizeDelta one to one.
  sizeDelta = sizeDelta + (size - Size());
}

Rect RectTransform::CanvasRect() const {
  return ResolveLayout().rect;
}

Rect RectTransform::ScreenRect() const {
  Rect rect = CanvasRect();
  const Canvas* canvas = GetCanvas();
  float factor = canvas ? canvas->ScaleFactor() : 1;
  return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

}  // namespace engine
