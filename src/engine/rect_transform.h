#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;

// The rectangle of a widget, laid out in canvas units against its parent's rectangle (see Canvas:
// a canvas is 1080 units across its shorter side). Anchors are fractions of the parent's rectangle;
// the pivot is a fraction of this one. The widget's rectangle spans the anchors plus sizeDelta, and
// its pivot sits anchoredPosition away from the anchors' point at the pivot fraction. The entity's
// local scale (x and y) scales the rectangle about its pivot, and children with it; the
// transform's position and rotation play no part in layout.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  // When set, the widget stays whole inside its parent less this margin on every side: one too big
  // is scaled down about its pivot, children with it, and one that reaches out is moved in. A
  // panel made for a screen held sideways so still fits one held upright.
  std::optional<float> fitMargin;

  // Anchors and pivot at one point, with a fixed size.
  void SetAnchored(Vec2 anchor, Vec2 size, Vec2 position = {});
  // Anchors at the parent's corners: the widget fills its parent, less the insets.
  void Stretch(float inset = 0);

  // Width and height in canvas units before any scale.
  Vec2 Size() const;
  // Changes sizeDelta so that Size() becomes this, whatever the anchors.
  void SetSize(Vec2 size);

  // Where the widget is, in canvas units from the lower left of its canvas, after parents and
  // scales. A widget that carries the canvas, or has no canvas above it, spans the whole canvas.
  Rect CanvasRect() const;
  // The same rectangle in screen pixels, origin bottom left, as the pointer reports them.
  Rect ScreenRect() const;

  // The nearest canvas on this entity or above it, or none.
  Canvas* GetCanvas() const;
  // The nearest rectangle above this one that lies inside the same canvas, or none.
  RectTransform* ParentRect() const;

  // A resolved rectangle, for walking a tree top down without resolving each parent again.
  struct Layout {
    Rect rect;         // canvas units, scaled
    Vec2 scale{1, 1};  // the product of the scales down to here
    Vec2 size;         // unscaled width and height, what children anchor to
  };
  static Layout CanvasLayout(const Canvas& canvas);
  Layout LayoutIn(const Layout& parent) const;
  Layout ResolveLayout() const;
};

}  // namespace engine
