/*
 * Reads JSON text or a file into one immutable document and hands out light nodes that point into
 * it. Parsing gives the root, and each step down by key or index copies the node with a shared
 * hold on the document, so a node stays usable after its root is gone. A typed getter first checks
 * the value's kind, then its range, and returns a plain value. Any mismatch ends in a thrown
 * ContentError that names the file and the value's JSON pointer. That pointer is spelled from the
 * chain of visited values, so ordinary reading stores addresses and builds no text.
 */
#include "content/json_node.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "content/content_error.h"

namespace content {
namespace {

// Escapes a key for a JSON pointer, onto the path so that a path is built in one string.
void AppendPointerToken(std::string& path, std::string_view key) {
  // The key is cut at each special character: "a/b~c" adds "a", "~1", "b", "~0" and then the rest
  // "c", giving "a~1b~0c". An unescaped slash would read as one more level.
  for (size_t special = key.find_first_of("~/"); special != std::string_view::npos;
       special = key.find_first_of("~/")) {
    path.append(key.substr(0, special));
    path += key[special] == '~' ? "~0" : "~1";
    key.remove_prefix(special + 1);
  }
  path.append(key);
}

// Reads two digits from position at, which the caller has already checked to be within the text.
// "8f" gives 8 * 16 + 15 = 143, and 143 / 255 is about 0.56.
float HexByte(const JsonNode& node, std::string_view text, size_t at) {
  auto digit = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    node.Fail("a colour's hexadecimal digits are 0-9 and a-f, not '" + std::string(1, c) + "'");
  };
  return static_cast<float>(digit(text[at]) * 16 + digit(text[at + 1])) / 255.f;
}

}  // namespace

JsonNode::JsonNode(std::shared_ptr<const nlohmann::json> document, std::string file)
    : source_(std::make_shared<const Source>(Source{std::move(document), std::move(file)})),
      value_(source_->document.get()) {
  chain_[0] = value_;
}

// The value must lie inside this node's own document, since only its address is kept and the
// shared source is what keeps it alive.
JsonNode JsonNode::Child(const nlohmann::json& value) const {
  JsonNode child = *this;
  child.value_ = &value;
  if (depth_ < CHAIN_LENGTH) {
    child.chain_[depth_] = &value;
    child.depth_ = depth_ + 1;
  } else {
    // The chain is full: its path is spelled once, and the child's chain starts at this node.
    child.prefix_ = std::make_shared<const std::string>(Path());
    // This node's own step is already in the prefix, and Path starts at entry 1, so entry 0 serves
    // only as the parent in which the child is looked up.
    child.chain_[0] = value_;
    child.chain_[1] = &value;
    child.depth_ = 2;
  }
  return child;
}

// The root's path is empty. Below it each step adds a slash and an index or key, as in
// "/items/2/key".
std::string JsonNode::Path() const {
  std::string path = prefix_ ? *prefix_ : std::string();
  for (size_t i = 1; i < depth_; ++i) {
    const nlohmann::json& parent = *chain_[i - 1];
    const nlohmann::json* value = chain_[i];
    path += '/';
    if (parent.is_array()) {
      // Array elements lie side by side in memory, so the distance from the first one is the
      // index. This holds because the document is const and its elements never move.
      path += std::to_string(value - &parent.front());
      continue;
    }
    // An object's members have no such order in memory, so the key is found by comparing
    // addresses, one member after another.
    for (auto it = parent.begin(); it != parent.end(); ++it) {
      if (&*it == value) {
        AppendPointerToken(path, it.key());
        break;
      }
    }
  }
  return path;
}

void JsonNode::Fail(const std::string& problem) const {
  throw ContentError(source_->file, Path(), problem);
}

// Getters go through this before touching the value, so a wrong kind is reported in content terms
// with its path, not as the library's own exception.
const nlohmann::json& JsonNode::Expect(bool matches, const char* what) const {
  if (!matches) Fail(std::string("expected ") + what + ", found " + value_->type_name());
  return *value_;
}

// For required fields. A missing one is reported at the object's path, as the field has none of
// its own.
JsonNode JsonNode::operator[](std::string_view key) const {
  const nlohmann::json& object = Expect(value_->is_object(), "an object");
  auto it = object.find(key);
  if (it == object.end()) Fail("the field \"" + std::string(key) + "\" is missing");
  return Child(*it);
}

// Empty only when the key is absent. A field written as null is found, and then fails in whichever
// getter expects another kind.
std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
  const nlohmann::json& object = Expect(value_->is_object(), "an object");
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return Child(*it);
}

bool JsonNode::Has(std::string_view key) const {
  const nlohmann::json& object = Expect(value_->is_object(), "an object");
  return object.find(key) != object.end();
}

// The library keeps an object's members sorted by key, so this is not the order in which the file
// lists them.
std::vector<std::string> JsonNode::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : Expect(value_->is_object(), "an object").items()) {
    keys.push_back(key);
  }
  return keys;
}

size_t JsonNode::Size() const {
  return Expect(value_->is_array(), "a list").size();
}

JsonNode JsonNode::At(size_t index) const {
  const nlohmann::json& array = Expect(value_->is_array(), "a list");
  if (index >= array.size()) Fail("the list has no entry " + std::to_string(index));
  return Child(array[index]);
}

bool JsonNode::Bool() const {
  return Expect(value_->is_boolean(), "true or false").get<bool>();
}

// Accepts 3 and 3.0 but refuses 3.5. The range is checked as a double, which holds every int
// exactly, because converting an out-of-range double such as 3000000000.0 to int is undefined.
int JsonNode::Int() const {
  const nlohmann::json& number = Expect(value_->is_number(), "a whole number");
  if (number.is_number_float()) {
    double value = number.get<double>();
    if (value != std::floor(value)) Fail("expected a whole number, found " + number.dump());
  }
  double value = number.get<double>();
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())) {
    Fail("the number " + number.dump() + " lies beyond the whole numbers the game holds (" +
         std::to_string(std::numeric_limits<int>::min()) + " to " +
         std::to_string(std::numeric_limits<int>::max()) + ")");
  }
  return static_cast<int>(value);
}

float JsonNode::Float() const {
  const double value = Expect(value_->is_number(), "a number").get<double>();
  // Beyond a float the value would be read as infinity, which no weight, speed or time survives.
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) {
    Fail("the number " + value_->dump() + " lies beyond the numbers the game holds (about " +
         fmt::format("{:g}", std::numeric_limits<float>::max()) + ")");
  }
  return static_cast<float>(value);
}

float JsonNode::FloatAtLeast(float min) const {
  const float value = Float();
  // Written as a negated comparison so that a NaN, which compares false with everything, would be
  // refused too.
  if (!(value >= min)) Fail(fmt::format("expected a number of at least {}, found {}", min, value));
  return value;
}

float JsonNode::FloatAbove(float min) const {
  const float value = Float();
  if (!(value > min)) Fail(fmt::format("expected a number above {}, found {}", min, value));
  return value;
}

int JsonNode::IntAtLeast(int min) const {
  const int value = Int();
  if (value < min) {
    Fail(fmt::format("expected a whole number of at least {}, found {}", min, value));
  }
  return value;
}

std::string JsonNode::String() const {
  return Expect(value_->is_string(), "a text").get<std::string>();
}

std::string JsonNode::Id() const {
  std::string id = String();
  if (id.empty()) Fail("an id must not be empty");
  return id;
}

engine::Vec3 JsonNode::Vec3() const {
  if (!value_->is_array() || value_->size() != 3)
    Fail("expected a list of three numbers [x, y, z]");
  return {FloatAt(0), FloatAt(1), FloatAt(2)};
}

// Shortcut for Vec3 and Color, which check the list's length first, as the index is not checked
// here. A good element is read without making a child node. Anything else takes the slow way
// through At, whose error names the element itself, such as "/position/1".
float JsonNode::FloatAt(size_t index) const {
  const nlohmann::json& element = (*value_)[index];
  if (element.is_number()) {
    const double value = element.get<double>();
    if (std::abs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
  }
  return At(index).Float();
}

// "#ff8000" gives red 1, green 128 / 255 (about 0.5), blue 0 and alpha 1. Two hexadecimal digits
// cannot leave 0 to 1, so only the list form needs its channels checked.
engine::Color JsonNode::Color() const {
  if (value_->is_string()) {
    std::string text = String();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
      Fail("a colour text is \"#rrggbb\" or \"#rrggbbaa\", not \"" + text + "\"");
    }
    return {HexByte(*this, text, 1), HexByte(*this, text, 3), HexByte(*this, text, 5),
            text.size() == 9 ? HexByte(*this, text, 7) : 1.f};
  }
  if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4)) {
    Fail("expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
  }
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < value_->size(); ++i) {
    channels[i] = FloatAt(i);
    if (channels[i] < 0 || channels[i] > 1) At(i).Fail("a colour channel lies between 0 and 1");
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// In this getter and the ones below, the fallback stands in for an absent field only. A field that
// is present with the wrong kind still fails.
bool JsonNode::Bool(std::string_view key, bool fallback) const {
  auto found = Find(key);
  return found ? found->Bool() : fallback;
}
int JsonNode::Int(std::string_view key, int fallback) const {
  auto found = Find(key);
  return found ? found->Int() : fallback;
}
float JsonNode::Float(std::string_view key, float fallback) const {
  auto found = Find(key);
  return found ? found->Float() : fallback;
}
std::string JsonNode::String(std::string_view key, std::string fallback) const {
  auto found = Find(key);
  return found ? found->String() : std::move(fallback);
}
engine::Vec3 JsonNode::Vec3(std::string_view key, engine::Vec3 fallback) const {
  auto found = Find(key);
  return found ? found->Vec3() : fallback;
}
engine::Color JsonNode::Color(std::string_view key, engine::Color fallback) const {
  auto found = Find(key);
  return found ? found->Color() : fallback;
}

// Catches misspelt optional fields, which would otherwise quietly take their fallback. It looks at
// this object's own keys, not at nested ones.
void JsonNode::OnlyFields(std::initializer_list<std::string_view> known) const {
  const nlohmann::json& object = Expect(value_->is_object(), "an object");
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    bool listed = false;
    for (std::string_view name : known) {
      // The first letter settles most names without a call to compare the rest.
      if (name.size() == key.size() && (key.empty() || name[0] == key[0]) && name == key) {
        listed = true;
        break;
      }
    }
    if (!listed) {
      std::string names;
      for (std::string_view name : known) names += (names.empty() ? "" : ", ") + std::string(name);
      Fail("unknown field \"" + it.key() + "\" (known fields: " + names + ")");
    }
  }
}

namespace {

[[noreturn]] void RefuseSize(const std::string& shownName, uintmax_t bytes) {
  throw ContentError(shownName, "",
                     fmt::format("the file holds {} bytes, more than the {} MB a content file may",
                                 bytes, MAX_CONTENT_FILE_BYTES / (1024 * 1024)));
}

}  // namespace

// The size is checked here as well, since text can arrive without a file, and a file can grow
// after its size was taken. Errors carry an empty path because no node exists yet.
JsonNode ParseJson(std::string_view text, const std::string& shownName) {
  if (text.size() > MAX_CONTENT_FILE_BYTES) RefuseSize(shownName, text.size());
  try {
    return JsonNode(std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)), shownName);
  } catch (const nlohmann::json::exception& failure) {
    // A parse error, or a number beyond a double such as 1e400.
    throw ContentError(shownName, "", std::string("not valid JSON: ") + failure.what());
  }
}

JsonNode LoadJsonFile(const std::string& path, const std::string& shownName) {
  // Unbuffered: the file is read in one piece, and the stream's own 8 KB buffer would be one more
  // allocation, and one more copy of every byte, for each file.
  std::ifstream file;
  // Must come before open, as the standard library may ignore a buffer change once the file is
  // open.
  file.rdbuf()->pubsetbuf(nullptr, 0);
  file.open(path, std::ios::binary);
  if (!file) throw ContentError(shownName, "", "the file cannot be read (" + path + ")");
  // Checked before reading, as a parsed file takes ten times its size.
  std::error_code unknown;
  // On failure this sets the error code and returns the largest possible number, so bytes counts
  // only when unknown is clear. Otherwise the text starts empty and the loop below reads the whole
  // file.
  const uintmax_t bytes = std::filesystem::file_size(path, unknown);
  if (!unknown && bytes > MAX_CONTENT_FILE_BYTES) RefuseSize(shownName, bytes);
  // Read straight into one string (a string stream would copy it out once more), then whatever
  // an editor saving meanwhile added past the size seen.
  std::string text(unknown ? 0 : static_cast<size_t>(bytes), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts off the zero bytes left over if the file turned out shorter than its reported size.
  text.resize(static_cast<size_t>(file.gcount()));
  char more[4096];
  // A last, partial read sets the stream's fail state yet still delivers bytes, so the count
  // decides whether to append, and the stream's state then ends the loop.
  while (file && (file.read(more, sizeof more), file.gcount() > 0)) {
    text.append(more, static_cast<size_t>(file.gcount()));
  }
  return ParseJson(text, shownName);
}

}  // namespace content
