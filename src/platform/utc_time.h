#pragma once

#include <string>

namespace platform {

// The current UTC time in the two spellings the save store writes.
class UtcTime {
 public:
  // "20261223T203000Z": safe in file names, sorts by time.
  static std::string CompactStamp();
  // "2026-12-23T20:30:00Z"
  static std::string Iso();
};

}  // namespace platform
