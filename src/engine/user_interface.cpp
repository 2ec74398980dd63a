/*
 * Routes the frame's pointer events to buttons and sliders. At the Input stage a press is
 * hit-tested through the sorted canvases and each canvas's entity tree, and the receiver found
 * from the hit is remembered as the pressed button or the dragged slider. Later frames move that
 * slider, and a release clicks the button only if the pointer comes up over it again. Input's own
 * question, whether the pointer is over a widget, uses the same raycast with a one-frame cache.
 */
#include "engine/user_interface.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/slider.h"
#include "engine/text.h"

namespace engine {

namespace {

bool IsRaycastTarget(const Entity& entity) {
  const auto* image = entity.GetComponent<Image>();
  if (image && image->raycastTarget && image->IsActiveAndEnabled()) return true;
  const auto* text = entity.GetComponent<Text>();
  return text && text->raycastTarget && text->IsActiveAndEnabled();
}

// A missing or disabled group lets the subtree be hit; only an enabled one with blocksRaycasts off
// hides it.
bool BlocksRaycasts(const Entity& entity) {
  const auto* group = entity.GetComponent<CanvasGroup>();
  return !group || !group->Enabled() || group->blocksRaycasts;
}

// The nearest button or slider on the hit entity or above it; the nearer one takes the press.
void FindReceiver(Entity* hit, Button*& button, Slider*& slider) {
  button = nullptr;
  slider = nullptr;
  // At most one of the two comes back set. A button or slider that isn't interactable still ends
  // the walk, so a press on it doesn't pass to a receiver further up.
  for (Entity* e = hit; e; e = e->GetParent()) {
    if ((button = e->GetComponent<Button>()) != nullptr) return;
    if ((slider = e->GetComponent<Slider>()) != nullptr) return;
  }
}

}  // namespace

UserInterface::UserInterface(Runtime& runtime)
    : runtime_(runtime), self_(std::make_shared<UserInterface*>(this)) {
  // Input must read the frame's pointer before this module looks at it, so it is made first.
  Input& input = runtime.Module<Input>();
  // The test keeps its own share of self_, so the slot it reads outlives this module; once the
  // destructor has emptied it, the answer is false.
  input.SetPointerOverUITest([self = self_](Vec2 point) {
    return *self != nullptr && (*self)->IsPointerOverWidget(point);
  });
  canvases_.reserve(16);
}

UserInterface::~UserInterface() {
  *self_ = nullptr;
}

UserInterface& UserInterface::Get() {
  return Runtime::Current().Module<UserInterface>();
}

void UserInterface::Register(Canvas& canvas) {
  // The stamp breaks ties between equal sort orders: the canvas enabled last lies on top.
  canvas.enabledStamp_ = ++enableCounter_;
  canvases_.push_back(&canvas);
}

void UserInterface::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}

void UserInterface::SortCanvases() {
  // Topmost first. Sort orders may change at any time, so this runs before every raycast.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder > b->sortOrder;
    return a->enabledStamp_ > b->enabledStamp_;
  });
}

const std::vector<Canvas*>& UserInterface::SortedCanvases() {
  SortCanvases();
  return canvases_;
}

Entity* UserInterface::Raycast(Vec2 screenPoint) {
  SortCanvases();
  for (Canvas* canvas : canvases_) {
    Entity& root = canvas->GetEntity();
    // The root's groups are checked here because RaycastTree skips that check for the root.
    if (!CanvasGroup::AllowsRaycasts(root)) continue;
    float factor = canvas->ScaleFactor();
    // Layouts are in canvas units: at a factor of 2, pixel 300 is tested as 150.
    Vec2 canvasPoint{screenPoint.x / factor, screenPoint.y / factor};
    if (Entity* hit =
            RaycastTree(root, RectTransform::CanvasLayout(*canvas), canvasPoint, *canvas)) {
      return hit;
    }
  }
  return nullptr;
}

Entity* UserInterface::RaycastTree(Entity& entity, const RectTransform::Layout& parent,
                                   Vec2 canvasPoint, const Canvas& canvas) {
  if (!entity.ActiveInHierarchy()) return nullptr;
  const bool isRoot = &entity == &canvas.GetEntity();
  if (!isRoot && entity.GetComponent<Canvas>()) return nullptr;  // walked as a tree of its own
  if (!isRoot && !BlocksRaycasts(entity)) return nullptr;
  const auto* rect = entity.GetComponent<RectTransform>();
  // An entity without a rectangle hands its parent's layout on to its children but can't be hit
  // itself.
  RectTransform::Layout layout = isRoot || !rect ? parent : rect->LayoutIn(parent);
  // The last child lies on top, so it is tried first. Children are tried even when the point is
  // outside this entity's rectangle, since they may reach beyond it.
  for (int i = entity.ChildCount(); i-- > 0;) {
    if (Entity* hit = RaycastTree(entity.GetChild(i), layout, canvasPoint, canvas)) return hit;
  }
  if (rect && IsRaycastTarget(entity) && layout.rect.Contains(canvasPoint)) return &entity;
  return nullptr;
}

bool UserInterface::IsPointerOverWidget(Vec2 screenPoint) {
  const uint64_t frame = runtime_.time.frameCount;
  // Both frame and point must match, so a widget moved within the frame doesn't change the answer
  // for the same point until the next one.
  if (frame != overFrame_ || !(screenPoint == overPoint_)) {
    overAnswer_ = Raycast(screenPoint) != nullptr;
    overPoint_ = screenPoint;
    overFrame_ = frame;
  }
  return overAnswer_;
}

void UserInterface::OnFrameStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  const Input& input = Input::Get();
  if (!input.PointerDown() && !input.PointerUp() && !input.PointerCanceled() && !draggedSlider_) {
    return;
  }
  const Vec2 point = input.PointerPosition();
  // The press is handled before the release, so a tap that goes down and up within one frame still
  // clicks.
  if (input.PointerDown()) Press(point);
  if (input.PointerCanceled()) {
    pressedButton_.Reset();
    draggedSlider_.Reset();
    return;
  }
  // The slider also follows the pointer between events, which is why a drag in progress passes the
  // early return above.
  if (Slider* slider = draggedSlider_.Get(); slider && input.PointerHeld()) DragTo(*slider, point);
  if (input.PointerUp()) Release(point);
}

void UserInterface::Press(Vec2 point) {
  Button* button;
  Slider* slider;
  FindReceiver(Raycast(point), button, slider);
  pressedButton_ = button && button->IsInteractable() ? button : nullptr;
  selected_ = pressedButton_;
  draggedSlider_ = slider && slider->IsInteractable() ? slider : nullptr;
  if (Slider* dragged = draggedSlider_.Get()) DragTo(*dragged, point);
}

void UserInterface::Release(Vec2 point) {
  Button* pressed = pressedButton_.Get();
  // Both references are cleared before onClick runs, so a listener finds no press in progress.
  pressedButton_.Reset();
  draggedSlider_.Reset();
  if (!pressed) return;
  Button* button;
  Slider* slider;
  FindReceiver(Raycast(point), button, slider);
  // Interactability is asked again because the button may have been turned off while it was held.
  if (button == pressed && pressed->IsInteractable()) pressed->onClick.Invoke();
}

void UserInterface::DragTo(Slider& slider, Vec2 point) {
  if (!slider.IsInteractable()) return;
  const auto* rect = slider.GetComponent<RectTransform>();
  if (!rect) return;
  Rect area = rect->ScreenRect();
  if (area.width <= 0) return;
  // With the area at x 100 and 400 wide, a point at x 200 gives 0.25; a point left of the area
  // gives a negative value.
  slider.SetNormalizedValue((point.x - area.x) / area.width);
}

}  // namespace engine
