#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace content {

// A value of a content file that knows where it stands, so every read that finds the wrong thing
// fails with the file, the JSON pointer and what was expected.
class JsonNode {
 public:
  JsonNode(std::shared_ptr<const nlohmann::json> document, std::string file);

  // A field that must be there.
  JsonNode operator[](std::string_view key) const;
  // A field that may be left out.
  std::optional<JsonNode> Find(std::string_view key) const;
  bool Has(std::string_view key) const;
  size_t Size() const;                    // of an array
  std::vector<std::string> Keys() const;  // of an object, in the file's order of reading
  JsonNode At(size_t index) const;

  bool IsNull() const { return value_->is_null(); }
  bool IsString() const { return value_->is_string(); }
  bool IsObject() const { return value_->is_object(); }
  bool IsArray() const { return value_->is_array(); }

  bool Bool() const;
  int Int() const;
  float Float() const;
  std::string String() const;
  // A string that must not be empty.
  std::string Id() const;
  // [x, y, z]
  engine::Vec3 Vec3() const;
  // [r, g, b] or [r, g, b, a], each 0 to 1, or "#rrggbb" / "#rrggbbaa".
  engine::Color Color() const;

  // Numbers that must lie in a range; anything else fails with the range and the value found.
  float FloatAtLeast(float min) const;
  float FloatAbove(float min) const;
  int IntAtLeast(int min) const;

  // Optional fields with the value a fresh component or asset has.
  bool Bool(std::string_view key, bool fallback) const;
  int Int(std::string_view key, int fallback) const;
  float Float(std::string_view key, float fallback) const;
  std::string String(std::string_view key, std::string fallback) const;
  engine::Vec3 Vec3(std::string_view key, engine::Vec3 fallback) const;
  engine::Color Color(std::string_view key, engine::Color fallback) const;

  // Refuses fields this reader does not know, which are nearly always a designer's typo.
  void OnlyFields(std::initializer_list<std::string_view> known) const;

  [[noreturn]] void Fail(const std::string& problem) const;
  const std::string& File() const { return *file_; }
  const std::string& Path() const { return path_; }

 private:
  JsonNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value,
           std::shared_ptr<const std::string> file, std::string path);
  const nlohmann::json& Expect(bool matches, const char* what) const;

  std::shared_ptr<const nlohmann::json> document_;  // keeps value_ alive
  const nlohmann::json* value_;
  // Shared by every node of one file: copying the name into each node cost an allocation apiece.
  std::shared_ptr<const std::string> file_;
  std::string path_;
};

// The largest content file read: the shipped ones are a hundredth of it, and a parsed file takes
// about ten times its size in memory.
inline constexpr size_t MAX_CONTENT_FILE_BYTES = 4 * 1024 * 1024;

// Reads a content file. A file that is missing, too large or not JSON fails with its name and the
// reason.
JsonNode LoadJsonFile(const std::string& path, const std::string& shownName);
JsonNode ParseJson(std::string_view text, const std::string& shownName);

}  // namespace content
