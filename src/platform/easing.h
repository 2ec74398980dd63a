#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The curves a tween can follow: linear and the standard in, out and in-out families.
// clang-format off
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Evaluates easing curves (tweeny's) and names them for the content.
class Easing {
 public:
  static constexpr int COUNT = static_cast<int>(Ease::InOutBounce) + 1;

  // The curve at progress t in [0, 1]: 0 at 0 and 1 at 1; back and elastic overshoot in between.
  static float Evaluate(Ease ease, float t);

  // Content names are the enumerators in lower camel case ("linear", "inOutCubic", "outBounce"),
  // matched ignoring case. An unknown name finds none, so the content check can report it instead
  // of the tween quietly running linear.
  static std::optional<Ease> Find(std::string_view name);
  static std::string_view Name(Ease ease);
};

}  // namespace platform
