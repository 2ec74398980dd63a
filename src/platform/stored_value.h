#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// What a save writes, given what is stored under the key now.
struct PreparedSave {
  std::optional<std::string> text;              // none stores none
  std::optional<std::string> quarantineReason;  // the stored bytes must be kept aside first
};

// The encoding rules every save store shares, so both stores keep the same promises.
class StoredValue {
 public:
  // None when the bytes are not JSON. JSON null also reads as none.
  static std::optional<nlohmann::json> Parse(std::string_view raw);
  // `stored` is the raw stored text, none when the key is missing or holds none.
  static PreparedSave Prepare(const std::optional<std::string>& stored,
                              const nlohmann::json& value);
  // Copies into `value` every key of `stored` that `value` lacks, recursively through objects
  // present in both. Only when both are objects.
  static void KeepUnknownFields(const nlohmann::json& stored, nlohmann::json& value);
  static std::string NotJsonMessage(std::string_view key, std::string_view file);
};

}  // namespace platform
