#pragma once

#include "engine/math/color.h"
#include "engine/object.h"

namespace engine {

// The surface a renderer draws with. For now only its colour, which the damage flash and the cloud
// fades animate; shared by reference, so tweens and renderers hold it through Ref.
class Material : public Object {
 public:
  Color color = Color::White();
};

}  // namespace engine
