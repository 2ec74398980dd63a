/*
 * Lays the widgets of the canvases out as quads, frame by frame, and draws them. Prepare puts the
 * frame's clock, size and pressed button into the Walk, opens the painter's frame and sends the
 * canvases through DrawCanvas; Submit ends the painter's frame and keeps its count of draw calls.
 * DrawCanvas sets the pixel factors and canvas size that its tree then reads, so one canvas has to
 * be finished before the next begins. Down a tree, layout, opacity and state are passed by value,
 * so a popup or pressed button affects its own subtree and not its siblings.
 */
#include "frontend/ui_renderer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/user_interface.h"
#include "engine/video_player.h"
#include "frontend/ad_card.h"
#include "frontend/picture_hash.h"
#include "frontend/ui_motion.h"
#include "frontend/ui_painter.h"
#include "platform/notification_widget.h"
#include "platform/popup_widget.h"

namespace frontend {

using engine::Entity;
using engine::Rect;
using engine::RectTransform;

namespace {

// The widgets on one entity, found in one pass over its components.
struct Parts {
  const RectTransform* rect = nullptr;
  const engine::Canvas* canvas = nullptr;
  const engine::Image* image = nullptr;
  const engine::Text* text = nullptr;
  const engine::Button* button = nullptr;
  const engine::Slider* slider = nullptr;
  const engine::CanvasGroup* group = nullptr;
  const platform::PopupWidget* popup = nullptr;
  const platform::NotificationWidget* notification = nullptr;
  const engine::VideoPlayer* video = nullptr;

  explicit Parts(const Entity& entity) {
    for (int i = 0; i < entity.ComponentCount(); ++i) {
      const engine::Component* c = &entity.GetComponentAt(i);
      // In this chain the first component of a kind wins: a failed cast leaves the field null for
      // the next component to try, and a filled field is not cast for again.
      if (!rect && (rect = dynamic_cast<const RectTransform*>(c))) continue;
      if (!image && (image = dynamic_cast<const engine::Image*>(c))) continue;
      if (!text && (text = dynamic_cast<const engine::Text*>(c))) continue;
      if (!canvas && (canvas = dynamic_cast<const engine::Canvas*>(c))) continue;
      if (!button && (button = dynamic_cast<const engine::Button*>(c))) continue;
      if (!slider && (slider = dynamic_cast<const engine::Slider*>(c))) continue;
      if (!group && (group = dynamic_cast<const engine::CanvasGroup*>(c))) continue;
      if (!popup && (popup = dynamic_cast<const platform::PopupWidget*>(c))) continue;
      if (!notification && (notification = dynamic_cast<const platform::NotificationWidget*>(c)))
        continue;
      if (!video) video = dynamic_cast<const engine::VideoPlayer*>(c);
    }
  }
};

// Applies a motion pose to a layout. DrawTree hands the result to the children as their parent
// layout, so they follow the motion too.
RectTransform::Layout Posed(RectTransform::Layout layout, const UiPose& pose) {
  layout.rect = UiMotion::Apply(layout.rect, pose);
  layout.scale = layout.scale * pose.scale;
  return layout;
}

}  // namespace

// One frame's walk over the canvases, and what it keeps between frames.
struct UiRenderer::Walk {
  explicit Walk(const std::string& fontFolder) : painter(fontFolder) {}

  UiPainter painter;
  engine::Ref<AdCard> adCard;
  // Read once per Prepare, so popups opened together are posed for the same instant.
  double now = 0;
  float pixelsX = 1, pixelsY = 1;  // drawable pixels per canvas unit
  engine::Vec2 canvasSize;
  // Compared by address only and fetched again by each Prepare.
  const engine::Button* pressed = nullptr;

  Rect ToPixels(const Rect& r) const {
    return {r.x * pixelsX, r.y * pixelsY, r.width * pixelsX, r.height * pixelsY};
  }

  float SecondsOpen(const platform::PopupWidget& popup) const {
    return static_cast<float>(now - popup.OpenedAt());
  }

  void DrawCanvas(const engine::Canvas& canvas) {
    const Entity& root = canvas.GetEntity();
    if (!root.ActiveInHierarchy()) return;
    // The groups that bear on the root are taken in here, so DrawTree leaves out the root's own
    // group; applied twice, an alpha of 0.5 would become 0.25.
    float alpha = engine::CanvasGroup::CombinedAlpha(root);
    // A popup's backdrop is a canvas of its own; it fades in with the popup above it.
    if (const Entity* parent = root.GetParent()) {
      // The search starts at the parent because a popup on the root itself gets its pose in
      // DrawTree. Only the opening's alpha is used here, so the backdrop does not scale.
      if (const auto* popup = parent->GetComponentInParent<platform::PopupWidget>()) {
        if (!popup->IsClosing()) alpha *= UiMotion::PopupOpening(SecondsOpen(*popup)).alpha;
      }
    }
    const float factor = canvas.ScaleFactor();
    const engine::Screen& screen = engine::Screen::Get();
    // With a factor of 2, a screen 1000 wide and a drawable 2000 wide, one canvas unit is 4
    // pixels. A screen size of zero falls back to the bare factor instead of dividing by it.
    pixelsX = factor * (screen.width > 0 ? drawableWidth / static_cast<float>(screen.width) : 1);
    pixelsY = factor * (screen.height > 0 ? drawableHeight / static_cast<float>(screen.height) : 1);
    canvasSize = canvas.Size();
    DrawTree(root, RectTransform::CanvasLayout(canvas), alpha, WidgetState::Normal, true);
  }

  // Draws an entity before its children, so the children lie on top. An inactive entity ends the
  // walk for its whole subtree.
  void DrawTree(const Entity& entity, const RectTransform::Layout& parent, float alpha,
                WidgetState inherited, bool isRoot) {
    if (!entity.ActiveInHierarchy()) return;
    const Parts parts(entity);
    if (!isRoot && parts.canvas) return;  // drawn as a canvas of its own, in its own order
    // An entity without a RectTransform passes its parent's layout on unchanged, so its children
    // are laid out as if it were not there.
    RectTransform::Layout layout = isRoot || !parts.rect ? parent : parts.rect->LayoutIn(parent);
    if (!isRoot && parts.group && parts.group->Enabled()) alpha *= parts.group->alpha;
    if (parts.popup && parts.popup->Enabled() && !parts.popup->IsClosing()) {
      UiPose pose = UiMotion::PopupOpening(SecondsOpen(*parts.popup));
      layout = Posed(layout, pose);
      alpha *= pose.alpha;
    }
    if (parts.notification && parts.notification->Enabled()) {
      // The motion is worked out from the layout in canvas units, before ToPixels, so it is given
      // the canvas size and not the drawable's.
      UiPose pose = UiMotion::Notification(*parts.notification, layout.rect, canvasSize);
      layout = Posed(layout, pose);
      alpha *= pose.alpha;
    }
    WidgetState state = inherited;
    // A button that is switched off leaves the inherited state as it is, and so does an
    // interactable one that is not pressed: inside a disabled button it still looks disabled.
    if (parts.button && parts.button->IsActiveAndEnabled()) {
      if (!parts.button->IsInteractable()) {
        state = WidgetState::Disabled;
      } else if (parts.button == pressed) {
        state = WidgetState::Pressed;
        layout = Posed(layout, {{}, 0.96f, 1});
      }
    }
    // Only this entity's own drawing is skipped when it is next to invisible; the children are
    // still visited.
    if (alpha > 0.002f) {
      const Rect rect = ToPixels(layout.rect);
      // Lengths such as font sizes follow the vertical factor: 2 pixels per unit at a scale of
      // 0.96 gives 1.92.
      const float unit = pixelsY * layout.scale.y;
      // One of slider, video and image is drawn, in that order of preference. The first two
      // receive the image as part of themselves, so it must not be drawn again on its own.
      if (parts.slider && parts.slider->IsActiveAndEnabled()) {
        painter.DrawSlider(*parts.slider, parts.image, rect, alpha,
                           parts.slider->IsInteractable() ? state : WidgetState::Disabled);
      } else if (parts.video && parts.video->IsActiveAndEnabled()) {
        painter.DrawVideo(*parts.video, parts.image, rect, unit, alpha);
      } else if (parts.image && parts.image->IsActiveAndEnabled()) {
        painter.DrawImage(*parts.image, rect, unit, alpha, state);
      }
      if (parts.text && parts.text->IsActiveAndEnabled()) {
        engine::Color color = parts.text->color;
        // A white label at alpha 0.5 on a disabled button ends up at 0.3.
        color.a *= alpha * (state == WidgetState::Disabled ? 0.6f : 1.f);
        painter.DrawText(parts.text->text, parts.text->fontSize, color, parts.text->alignment, rect,
                         unit);
      }
      // A toast whose template has no labels of its own gets its texts drawn beside its icon.
      if (parts.notification && parts.notification->Enabled() && !parts.notification->titleText &&
          !parts.notification->messageText) {
        DrawNotification(parts, rect, unit, alpha);
      }
    }
    // A pressed or disabled button shows it on its image; its label only fades with it.
    const WidgetState below = state == WidgetState::Pressed ? WidgetState::Normal : state;
    for (int i = 0; i < entity.ChildCount(); ++i) {
      DrawTree(entity.GetChild(i), layout, alpha, below, false);
    }
  }

  // The title and message of a toast, beside its icon.
  void DrawNotification(const Parts& parts, const Rect& rect, float unit, float alpha) {
    const platform::NotificationWidget& widget = *parts.notification;
    // At unit 1, a toast 400 wide leaves 400 - 170 - 28 = 202 for the text. The area below is kept
    // at least one pixel wide, so a narrow toast cannot give a negative width.
    const float left = 170 * unit, right = 28 * unit;
    const Rect area{rect.x + left, rect.y, std::max(rect.width - left - right, 1.f), rect.height};
    const engine::Color white{1, 1, 1, alpha};
    if (widget.Message().empty()) {
      painter.DrawText(widget.Title(), 46, white, engine::TextAlignment::Left, area, unit, true);
      return;
    }
    // Here y grows upwards: in a toast 100 high the title takes 50 to 92 and the message 10 to 50,
    // so they meet without overlapping.
    const Rect top{area.x, area.y + area.height * 0.5f, area.width, area.height * 0.42f};
    const Rect bottom{area.x, area.y + area.height * 0.1f, area.width, area.height * 0.4f};
    painter.DrawText(widget.Title(), 44, white, engine::TextAlignment::Left, top, unit, true);
    painter.DrawText(widget.Message(), 34, {1, 1, 1, 0.92f * alpha}, engine::TextAlignment::Left,
                     bottom, unit);
  }

  int drawableWidth = 0, drawableHeight = 0;
};

UiRenderer::UiRenderer(const std::string& fontFolder) : walk_(std::make_unique<Walk>(fontFolder)) {
  // A game without its labels cannot be played, so a missing font stops it.
  if (!walk_->painter.HasFont()) {
    throw std::runtime_error("the font " + fontFolder + "/" + TextFont::REGULAR_FILE +
                             " did not open");
  }
}

// Defined here because unique_ptr needs the complete Walk to delete it, and the header only
// declares that type.
UiRenderer::~UiRenderer() = default;

int UiRenderer::DrawCalls() const {
  return drawCalls_;
}

void UiRenderer::Draw(int drawableWidth, int drawableHeight) {
  Prepare(drawableWidth, drawableHeight);
  Submit();
}

uint64_t UiRenderer::Prepare(int drawableWidth, int drawableHeight) {
  drawCalls_ = 0;
  // Cleared before the early return, so a Submit after a skipped frame draws nothing and the count
  // of draw calls stays 0.
  laidOut_ = false;
  if (!engine::Runtime::Exists() || drawableWidth <= 0 || drawableHeight <= 0) return 0;
  engine::Runtime& runtime = engine::Runtime::Current();
  Walk& walk = *walk_;
  // Made on the first frame that has a runtime, and again whenever the reference is found empty.
  // The refresh comes before the canvases are fetched, so its changes are in place for this walk.
  if (!walk.adCard) walk.adCard = &AdCard::Create(runtime);
  walk.adCard->Refresh();

  walk.now = runtime.time.unscaledTime;
  walk.drawableWidth = drawableWidth;
  walk.drawableHeight = drawableHeight;
  engine::UserInterface& ui = engine::UserInterface::Get();
  walk.pressed = ui.PressedButton();

  walk.painter.Begin(drawableWidth, drawableHeight);
  const std::vector<engine::Canvas*>& canvases = ui.SortedCanvases();
  // Goes from the back of the list to the front, so the canvas listed first is painted last and
  // lies on top.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) walk.DrawCanvas(**it);
  laidOut_ = true;
  PictureHash picture;
  walk.painter.AddPicture(picture);
  return picture.Value();
}

void UiRenderer::Warm(int drawableWidth, int drawableHeight) {
  walk_->painter.Warm(drawableWidth, drawableHeight);
}

bool UiRenderer::CoversScreen() const {
  return walk_->painter.CoversScreen();
}

const ScreenShade& UiRenderer::SceneShade() const {
  return walk_->painter.SceneShade();
}

void UiRenderer::Submit() {
  // The flag lets each Prepare be drawn once; a second Submit leaves the picture and the count
  // alone.
  if (laidOut_) drawCalls_ = walk_->painter.End();
  laidOut_ = false;
}

}  // namespace frontend
