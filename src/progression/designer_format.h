#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/log.h"

namespace game {

// Fills a designer's label format ("{0}" placeholders). A format fmt cannot read is shown as the
// designer wrote it, with a warning naming it, so one bad text never breaks the screen it is on.
template <class... Args>
std::string FormatDesigner(std::string_view format, const Args&... args) {
  try {
    return fmt::format(fmt::runtime(format), args...);
  } catch (const fmt::format_error& failure) {
    engine::Log::Warning(fmt::format("Bad label format \"{}\": {}", format, failure.what()));
    return std::string(format);
  }
}

}  // namespace game
