/*
 * Decides whether stored text is usable as JSON and prepares the text a save writes. Parse decodes
 * text only after Problem, which relies on Depth, has accepted its size and nesting. Prepare reads
 * the old text through Parse, merges its extra fields into the new value, encodes the result and
 * puts that through Problem again. It writes nothing itself: the caller gets back the text and any
 * quarantine reason.
 */
#include "platform/stored_value.h"

#include <algorithm>

#include "platform/save_error.h"

namespace platform {

int StoredValue::Depth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so in "a\"[" the escaped quote does not
      // end the string and the bracket is not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::optional<std::string> StoredValue::Problem(std::string_view raw) {
  if (raw.size() > MAX_BYTES) return "stored value is larger than 1 MiB";
  if (Depth(raw) > MAX_DEPTH) {
    return "stored value is nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
  }
  return std::nullopt;
}

std::optional<nlohmann::json> StoredValue::Parse(std::string_view raw, std::string* problem) {
  std::optional<std::string> found = Problem(raw);
  if (!found) {
    nlohmann::json parsed = nlohmann::json::parse(raw, nullptr, /*allow_exceptions=*/false);
    // Written again, numbers may take several times their stored length (1e14 comes back as
    // 100000000000000.0): a value that loads must also fit when it is saved back.
    if (parsed.is_discarded()) {
      found = "stored value is not JSON";
    } else if (raw.size() > MAX_BYTES / 8 && parsed.dump().size() > MAX_BYTES) {
      // Only text above 131072 bytes is encoded a second time to measure it; smaller text skips
      // that cost.
      found = "stored value is larger than 1 MiB once written again";
    } else {
      return parsed;
    }
  }
  if (problem) *problem = *found;
  return std::nullopt;
}

PreparedSave StoredValue::Prepare(const std::optional<std::string>& stored,
                                  const nlohmann::json& value) {
  PreparedSave prepared;
  nlohmann::json merged = value;
  if (stored) {
    std::string problem;
    std::optional<nlohmann::json> old = Parse(*stored, &problem);
    if (old) {
      // With {"a":1,"b":2} stored, saving {"a":5} writes {"a":5,"b":2}.
      KeepUnknownFields(*old, merged);
    } else {
      prepared.quarantineReason = problem + "; overwritten by a save";
    }
  }
  if (!merged.is_null()) {
    try {
      prepared.text = merged.dump();
    } catch (const nlohmann::json::exception& failure) {
      throw SaveError(std::string("Cannot encode the value: ") + failure.what(), 0, 0, false);
    }
    // Stored, it would read back as none: the save would lie.
    if (std::optional<std::string> problem = Problem(*prepared.text)) {
      // Both texts from Problem start with "stored ", which is cut here because this value has not
      // been stored; a new message there must keep that prefix.
      throw SaveError("Cannot store the value: " + problem->substr(std::string("stored ").size()),
                      0, 0, false);
    }
  }
  return prepared;
}

// A key present in value wins even when it holds null, and arrays are replaced whole, not merged
// by element.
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

std::string StoredValue::UnreadableMessage(std::string_view key, std::string_view file,
                                           std::string_view problem) {
  return "Stored value of key " + std::string(key) + " in file " + std::string(file) +
         " cannot be read (" + std::string(problem) + "); reading it as none";
}

}  // namespace platform
