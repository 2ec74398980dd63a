#pragma once

#include <array>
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
  // Calls visit(key, value) with each field of an object, in the order of Keys().
  template <class Visit>
  void ForEachField(Visit visit) const {
    const nlohmann::json& object = Expect(value_->is_object(), "an object");
    for (auto it = object.begin(); it != object.end(); ++it) visit(it.key(), Child(*it));
  }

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
  const std::string& File() const { return source_->file; }
  // The JSON pointer of this value ("" for the file's top), spelled only when asked: spelling it
  // for every node read cost an allocation apiece.
  std::string Path() const;

 private:
  // The parsed file and its name, shared by every node of it.
  struct Source {
    std::shared_ptr<const nlohmann::json> document;  // keeps every node's value alive
    std::string file;
  };
  // How many values from the document's top down a node keeps before it spells their path.
  static constexpr size_t CHAIN_LENGTH = 16;

  JsonNode Child(const nlohmann::json& value) const;
  const nlohmann::json& Expect(bool matches, const char* what) const;
  // The element of a list, or its read through At (which names its place) when it is no number
  // that fits a float.
  float FloatAt(size_t index) const;

  std::shared_ptr<const Source> source_;
  const nlohmann::json* value_;
  // The path of chain_[0]; none while chain_[0] is the document's top.
  std::shared_ptr<const std::string> prefix_;
  // The values from chain_[0] down to value_, each the child of the one before it.
  std::array<const nlohmann::json*, CHAIN_LENGTH> chain_{};
  size_t depth_ = 1;
};

// The largest content file read: the shipped ones are a hundredth of it, and a parsed file takes
// about ten times its size in memory.
inline constexpr size_t MAX_CONTENT_FILE_BYTES = 4 * 1024 * 1024;

// Reads a content file. A file that is missing, too large or not JSON fails with its name and the
// reason.
JsonNode LoadJsonFile(const std::string& path, const std::string& shownName);
JsonNode ParseJson(std::string_view text, const std::string& shownName);

}  // namespace content
