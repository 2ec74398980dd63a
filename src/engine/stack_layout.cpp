#include "engine/stack_layout.h"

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

void StackLayout::OnLateFrame() {
  if (Signature() != arrangedFor_) Arrange();
}

void StackLayout::Arrange() {
  arrangedFor_ = Signature();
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

}  // namespace engine
