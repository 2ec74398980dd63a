/*
 * Spells the current UTC time, to the second, through one shared strftime helper.
 */
#include "platform/utc_time.h"

#include <ctime>

namespace platform {
namespace {

std::string Format(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // CompactStamp needs 16 characters and Iso 20, plus the terminator.
  char text[32];
  size_t length = std::strftime(text, sizeof text, format, &utc);
  return std::string(text, length);
}

}  // namespace

std::string UtcTime::CompactStamp() {
  return Format("%Y%m%dT%H%M%SZ");
}
std::string UtcTime::Iso() {
  return Format("%Y-%m-%dT%H:%M:%SZ");
}

}  // namespace platform
