#pragma once

#include <optional>
#include <string>

namespace platform {

// Raw bytes of a stored value the game could not read, kept aside so that overwriting it loses
// nothing a person could still recover by hand.
struct QuarantinedValue {
  std::string file;
  std::string key;
  std::optional<std::string> raw;  // none when the stored value was none
  std::string quarantinedAt;       // UTC, ISO 8601
  std::string reason;
};

}  // namespace platform
