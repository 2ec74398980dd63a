#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/record_error.h"

namespace game {

// How records read their fields: a missing field keeps its default, so records saved by an
// older version still load; a field of the wrong type fails the whole record.
class RecordFields {
 public:
  static void RequireObject(const nlohmann::json& json, const char* record) {
    if (!json.is_object()) {
      throw RecordError(std::string(record) + " must be an object, not " + json.type_name());
    }
  }

  template <class T>
  static void Read(const nlohmann::json& json, const char* name, T& field) {
    auto found = json.find(name);
    if (found != json.end()) found->get_to(field);
  }

  template <class T>
  static void Read(const nlohmann::json& json, const char* name, std::optional<T>& field) {
    auto found = json.find(name);
    if (found == json.end()) return;
    if (found->is_null()) {
      field.reset();
    } else {
      field = found->get<T>();
    }
  }

  template <class T>
  static nlohmann::json Write(const std::optional<T>& field) {
    return field ? nlohmann::json(*field) : nlohmann::json(nullptr);
  }

  // Enumerations are stored as their integer values; one outside 0..count-1 fails the record.
  template <class E>
  static void ReadEnum(const nlohmann::json& json, const char* name, E& field, int count) {
    auto found = json.find(name);
    if (found == json.end()) return;
    if (!found->is_number_integer()) {
      throw RecordError(std::string(name) + " must be an integer, not " + found->type_name());
    }
    const auto value = found->get<long long>();
    if (value < 0 || value >= count) {
      throw RecordError(std::string(name) + " has no value " + std::to_string(value));
    }
    field = static_cast<E>(value);
  }
};

}  // namespace game
