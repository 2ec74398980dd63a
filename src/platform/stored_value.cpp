#include "platform/stored_value.h"

#include "platform/save_error.h"

namespace platform {

std::optional<nlohmann::json> StoredValue::Parse(std::string_view raw) {
  nlohmann::json parsed = nlohmann::json::parse(raw, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

PreparedSave StoredValue::Prepare(const std::optional<std::string>& stored,
                                  const nlohmann::json& value) {
  PreparedSave prepared;
  nlohmann::json merged = value;
  if (stored) {
    std::optional<nlohmann::json> old = Parse(*stored);
    if (old) {
      KeepUnknownFields(*old, merged);
    } else {
      prepared.quarantineReason = "stored value is not JSON; overwritten by a save";
    }
  }
  if (!merged.is_null()) {
    try {
      prepared.text = merged.dump();
    } catch (const nlohmann::json::exception& failure) {
      throw SaveError(std::string("Cannot encode the value: ") + failure.what());
    }
  }
  return prepared;
}

void StoredValue::KeepUnknownFields(const nlohmann::json& stored, nlohmann::json& value) {
  if (!stored.is_object() || !value.is_object()) return;
  for (auto field = stored.begin(); field != stored.end(); ++field) {
    auto mine = value.find(field.key());
    if (mine == value.end()) {
      value[field.key()] = field.value();
    } else {
      KeepUnknownFields(field.value(), *mine);
    }
  }
}

std::string StoredValue::NotJsonMessage(std::string_view key, std::string_view file) {
  return "Stored value of key " + std::string(key) + " in file " + std::string(file) +
         " is not JSON; reading it as none";
}

}  // namespace platform
