#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/runtime_module.h"

namespace engine {

class Button;
class Canvas;
class Entity;
class Runtime;
class Slider;

// Delivers the pointer to the widgets. Hit-testing runs only when something asks: on a press, on a
// release while a button is held, and for Input's pointer-over-widget test (once per position). A
// hit is the topmost raycast target (enabled Image or Text with raycastTarget, on an active entity
// whose canvas groups block raycasts) whose rectangle holds the point: canvases by sortOrder, then
// within a canvas the later in the hierarchy above the earlier, children above their parent. The
// hit passes the press to the nearest button or slider on it or above it.
class UserInterface : public RuntimeModule {
 public:
  explicit UserInterface(Runtime& runtime);
  ~UserInterface() override;
  // The current runtime's widget layer, created on first use.
  static UserInterface& Get();

  // The entity of the topmost raycast target at the point in screen pixels, or none.
  Entity* Raycast(Vec2 screenPoint);
  bool IsPointerOverWidget(Vec2 screenPoint);
  // The enabled canvases, topmost first: the order presses try them in, and the reverse of the
  // order they are drawn in.
  const std::vector<Canvas*>& SortedCanvases();

  // The interactable button pressed last; a press anywhere else clears it.
  Button* SelectedButton() const { return selected_.Get(); }
  // The button the pointer went down on and has not let go of yet, or none.
  Button* PressedButton() const { return pressedButton_.Get(); }
  // The slider being dragged, or none.
  Slider* DraggedSlider() const { return draggedSlider_.Get(); }

  void OnFrameStage(FrameStage stage) override;

 private:
  friend class Canvas;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void SortCanvases();
  Entity* RaycastTree(Entity& entity, const RectTransform::Layout& parent, Vec2 canvasPoint,
                      const Canvas& canvas);
  void Press(Vec2 point);
  void Release(Vec2 point);
  static void DragTo(Slider& slider, Vec2 point);

  Runtime& runtime_;
  // Input's test outlives nothing: it asks through this, which the destructor empties.
  std::shared_ptr<UserInterface*> self_;
  std::vector<Canvas*> canvases_;  // enabled canvases; each unregisters itself on disable
  uint64_t enableCounter_ = 0;
  bool canvasesSorted_ = true;
  Ref<Button> selected_;
  Ref<Button> pressedButton_;
  Ref<Slider> draggedSlider_;
  // The pointer-over-widget answer for the last position asked about, valid for one frame.
  Vec2 overPoint_;
  uint64_t overFrame_ = UINT64_MAX;
  bool overAnswer_ = false;
};

}  // namespace engine
