#pragma once

#include "engine/math/color.h"
#include "engine/object.h"

namespace engine {

// The surface a renderer draws with. For now only its colour, which the damage flash and the cloud
// fades animate; shared by reference, so tweens and renderers hold it through Ref.
class Material : public Object {
 public:
  Color color = Color::White();
  // A second colour for materials that blend two: the sky's horizon under its top colour.
  Color secondaryColor = Color::White();
};

}  // namespace engine
