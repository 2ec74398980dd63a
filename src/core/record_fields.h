#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/record_error.h"

namespace game {

// How records read their fields: a missing field keeps its default, so records saved by an
// older version still load; a field of the wrong type fails the whole record. Numbers are read
// within their field's range: an integer too large for its field saturates rather than wrapping
// round to a small or negative count, and a float that is not finite fails the record.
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
  requires std::is_arithmetic_v<T> &&
      (!std::is_same_v<T, bool>)static void Read(const nlohmann::json& json, const char* name,
                                                 T& field) {
    auto found = json.find(name);
    if (found != json.end()) field = Number<T>(*found, name);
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

  // A float as it may be stored: JSON has no infinity or NaN (they would be written as null and
  // fail the record on the next read), so those become the nearest finite value, NaN becoming 0.
  template <class T>
  requires std::is_floating_point_v<T>
  static T Finite(T value) {
    if (std::isnan(value)) return 0;
    constexpr T most = std::numeric_limits<T>::max();
    return value > most ? most : value < -most ? -most : value;
  }

 private:
  template <class T>
  static T Number(const nlohmann::json& value, const char* name) {
    if (!value.is_number()) {
      throw RecordError(std::string(name) + " must be a number, not " + value.type_name());
    }
    if constexpr (std::is_floating_point_v<T>) {
      const double number = value.get<double>();
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<T>::max()) {
        throw RecordError(std::string(name) + " must be a finite number");
      }
      return static_cast<T>(number);
    } else {
      constexpr T least = std::numeric_limits<T>::lowest();
      constexpr T most = std::numeric_limits<T>::max();
      if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(most) ? most : static_cast<T>(number);
      }
      if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
          if (number < static_cast<std::int64_t>(least)) return least;
          if (number > static_cast<std::int64_t>(most)) return most;
        } else {
          if (number < 0) return least;
          if (static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(most)) return most;
        }
        return static_cast<T>(number);
      }
      // A fraction in an integer field reads as its whole part, as it always has.
      const double number = value.get<double>();
      if (std::isnan(number)) throw RecordError(std::string(name) + " must be a finite number");
      if (number <= static_cast<double>(least)) return least;
      if (number >= static_cast<double>(most)) return most;
      return static_cast<T>(number);
    }
  }
};

}  // namespace game
