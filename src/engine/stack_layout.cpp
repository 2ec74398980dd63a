#include "engine/stack_layout.h"

#include <algorithm>

#include "engine/entity.h"
#include "engine/rect_transform.h"

namespace engine {

uint64_t StackLayout::Signature() const {
  const Entity& entity = GetEntity();
  uint64_t signature = static_cast<uint64_t>(entity.ChildCount()) << 48;
  for (int i = 0; i < entity.ChildCount(); ++i) {
    // Past 48 children the activity bits wrap; the count still tells most changes apart.
    if (entity.GetChild(i).ActiveSelf()) signature ^= uint64_t{1} << (i % 48);
  }
  return signature;
}

float StackLayout::WrapWidth() const {
  if (!wrap || direction != Direction::Row) return -1;
  const auto* rect = GetEntity().GetComponent<RectTransform>();
  return rect ? rect->Size().x : -1;
}

void StackLayout::OnLateFrame() {
  if (Signature() != arrangedFor_ || WrapWidth() != arrangedWidth_) Arrange();
}

void StackLayout::Arrange() {
  arrangedFor_ = Signature();
  arrangedWidth_ = WrapWidth();
  if (arrangedWidth_ >= 0) {
    ArrangeLines(arrangedWidth_);
    return;
  }
  const Entity& entity = GetEntity();
  const bool row = direction == Direction::Row;
  float total = 0;
  int shown = 0;
  for (int i = 0; i < entity.ChildCount(); ++i) {
    const Entity& child = entity.GetChild(i);
    const auto* rect = child.GetComponent<RectTransform>();
    if (!child.ActiveSelf() || !rect) continue;
    total += row ? rect->Size().x : rect->Size().y;
    ++shown;
  }
  if (shown > 1) total += spacing * static_cast<float>(shown - 1);
  // A row is centred on the parent; a column hangs from its top edge.
  float at = row ? -total / 2 : 0;
  for (int i = 0; i < entity.ChildCount(); ++i) {
    Entity& child = entity.GetChild(i);
    auto* rect = child.GetComponent<RectTransform>();
    if (!child.ActiveSelf() || !rect) continue;
    const Vec2 size = rect->Size();
    rect->pivot = {0.5f, 0.5f};
    if (row) {
      rect->SetAnchored({0.5f, 0.5f}, size, {at + size.x / 2, 0});
      at += size.x + spacing;
    } else {
      rect->SetAnchored({0.5f, 1}, size, {0, at - size.y / 2});
      at -= size.y + spacing;
    }
  }
}

// Fills each line with as many children as fit across (at least one), then centres every line
// across and the block of lines up and down.
void StackLayout::ArrangeLines(float width) {
  Entity& entity = GetEntity();
  struct Line {
    int first = 0, end = 0;
    float width = 0, height = 0;
  };
  auto shown = [&entity](int i) -> RectTransform* {
    Entity& child = entity.GetChild(i);
    return child.ActiveSelf() ? child.GetComponent<RectTransform>() : nullptr;
  };
  // Two passes over the children, the first only to measure, so nothing is kept between frames.
  auto forEachLine = [&](auto&& visit) {
    Line line;
    int count = 0;
    for (int i = 0; i < entity.ChildCount(); ++i) {
      const RectTransform* rect = shown(i);
      if (!rect) continue;
      const Vec2 size = rect->Size();
      if (count > 0 && line.width + spacing + size.x > width) {
        line.end = i;
        visit(line);
        line = {i, i, 0, 0};
        count = 0;
      }
      line.width += (count > 0 ? spacing : 0) + size.x;
      line.height = std::max(line.height, size.y);
      ++count;
    }
    line.end = entity.ChildCount();
    if (count > 0) visit(line);
  };
  float block = 0;
  int lines = 0;
  forEachLine([&](const Line& line) { block += (lines++ > 0 ? spacing : 0) + line.height; });
  float top = block / 2;
  forEachLine([&](const Line& line) {
    float at = -line.width / 2;
    for (int i = line.first; i < line.end; ++i) {
      RectTransform* rect = shown(i);
      if (!rect) continue;
      const Vec2 size = rect->Size();
      rect->pivot = {0.5f, 0.5f};
      rect->SetAnchored({0.5f, 0.5f}, size, {at + size.x / 2, top - line.height / 2});
      at += size.x + spacing;
    }
    top -= line.height + spacing;
  });
}

}  // namespace engine
