#pragma once

#include <cstddef>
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
  // Beyond these a stored value reads as none: a hostile record must not exhaust the stack or
  // the memory of the code that decodes it. Progress records are a few hundred bytes.
  static constexpr int MAX_DEPTH = 64;
  static constexpr std::size_t MAX_BYTES = std::size_t{1} << 20;
  static constexpr const char* GROUP_ROLLED_BACK =
      "The group of saves was rolled back; none of its saves were kept";

  // None when the bytes are not JSON, too large or nested too deep; `problem` then says which.
  // JSON null also reads as none. The depth is measured on the text first, so the parser never
  // sees a deep document.
  static std::optional<nlohmann::json> Parse(std::string_view raw, std::string* problem = nullptr);
  // `stored` is the raw stored text, none when the key is missing or holds none. Throws a
  // SaveError that is not retryable when the value cannot be stored so that it reads back.
  static PreparedSave Prepare(const std::optional<std::string>& stored,
                              const nlohmann::json& value);
  // Copies into `value` every key of `stored` that `value` lacks, recursively through objects
  // present in both. Only when both are objects.
  static void KeepUnknownFields(const nlohmann::json& stored, nlohmann::json& value);
  static std::string UnreadableMessage(std::string_view key, std::string_view file,
                                       std::string_view problem);

 private:
  // The deepest nesting of arrays and objects in JSON text, counting brackets outside strings.
  static int Depth(std::string_view text);
  static std::optional<std::string> Problem(std::string_view raw);
};

}  // namespace platform
