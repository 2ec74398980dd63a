/*
 * Shows a popup at full scale over a backdrop child, and closes it by a shrinking tween with a
 * delayed destruction. The closing flag is set once and not cleared, so a popup that has begun to
 * close cannot be reopened.
 */
#include "platform/popup_widget.h"

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "platform/tween.h"

namespace platform {

void PopupWidget::Open() {
  engine::Entity& entity = GetEntity();
  entity.SetActive(true);
  if (closing_) return;
  openedAt_ = GetRuntime().time.unscaledTime;
  entity.GetTransform().SetLocalScale(engine::Vec3::One());
  // Opening an open popup again restarts its opening time but keeps the existing backdrop.
  if (showBackdrop && !backdrop_) ShowBackdrop();
}

void PopupWidget::ShowBackdrop() {
  engine::Entity& entity = GetEntity();
  const engine::Entity* parent = entity.GetParent();
  // The search starts at the parent. A canvas with sort order 10 puts the backdrop at 9; without
  // one it gets -1.
  const auto* canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
  engine::Entity& backdrop = entity.CreateChild("Backdrop");
  // A canvas of its own spans the whole screen whatever the popup's size, and sorts under it.
  backdrop.AddComponent<engine::Canvas>().sortOrder = (canvas ? canvas->sortOrder : 0) - 1;
  backdrop.AddComponent<engine::RectTransform>().Stretch();
  auto& image = backdrop.AddComponent<engine::Image>();
  image.color = backdropColor;
  backdrop_ = backdrop;
}

void PopupWidget::Close() {
  if (closing_) return;
  // Set first, so that a second call starts neither another tween nor another destruction.
  closing_ = true;
  engine::Entity& entity = GetEntity();
  engine::Runtime& runtime = GetRuntime();
  if (engine::Entity* backdrop = backdrop_.Get()) runtime.Destroy(*backdrop);
  backdrop_.Reset();
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = &entity.AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  engine::Transform* transform = &entity.GetTransform();
  TweenOptions options;
  options.ease = Ease::InQuad;
  options.link = &entity;
  TweenService::Get().Value(
      [transform](float scale) {
        transform->SetLocalScale({scale, scale, 1});
      },
      transform->LocalScale().x, 0, CLOSE_SECONDS, options);
  // Uses the same delay as the tween, so the entity goes when the scale reaches 0.
  runtime.Destroy(entity, CLOSE_SECONDS);
}

}  // namespace platform
