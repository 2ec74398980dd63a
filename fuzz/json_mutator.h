/*
 * Turns the text of one stored value into a damaged variant, in place. Mutate is the way in: it
 * hands the raw bytes to the caller's byte mutator, or wraps the text through Nest, or parses it,
 * lets Pick choose a node and Change alter it, and writes the result back as text. One generator
 * made from the seed drives the choices made here, so they repeat for the same input and seed.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// Changes a stored value the way a damaged or hand-edited save differs from a good one: a field
// given a value its type cannot take, a field moved or dropped, a value nested deep. Byte-level
// mutation alone seldom keeps the text JSON long enough to reach the decoders.
class JsonMutator {
 public:
  using ByteMutator = std::size_t (*)(std::uint8_t* data, std::size_t size, std::size_t maxSize);

  // Returns the new length. Within the depth limit, about 1 call in 4 goes straight to
  // mutateBytes, 1 in 16 of the rest to Nest, and the others on to the parser. Each fallback comes
  // before data is written, so mutateBytes gets the original input.
  static std::size_t Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                            unsigned seed, ByteMutator mutateBytes) {
    std::minstd_rand random(seed);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Building deeply nested values here would overflow the mutator's own stack.
    if (Depth(text) > MAX_DEPTH || random() % 4 == 0) return mutateBytes(data, size, maxSize);
    if (random() % 16 == 0) return Nest(data, size, maxSize, random);
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return mutateBytes(data, size, maxSize);
    Change(Pick(value, random), random);
    // Parsing has already refused invalid UTF-8, on which dump throws, so strings added to
    // OddValues or FieldNames must be valid UTF-8 too.
    const std::string changed = value.dump();
    if (changed.size() > maxSize) return mutateBytes(data, size, maxSize);
    std::memcpy(data, changed.data(), changed.size());
    return changed.size();
  }

 private:
  static constexpr int MAX_DEPTH = 200;

  // Works without recursion, so a deep text takes no extra stack. Brackets inside strings count as
  // well: {"a":"[["} measures 3.
  static int Depth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    for (char c : text) {
      if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
      if (c == ']' || c == '}') --depth;
    }
    return deepest;
  }

  // Walks down from the root, stopping at each level with some chance.
  static nlohmann::json& Pick(nlohmann::json& value, std::minstd_rand& random) {
    nlohmann::json* node = &value;
    // The empty check also keeps the modulo below from dividing by zero. Each further level has a
    // 2 in 3 chance, so a filled root is itself returned about 1 time in 3.
    while (node->is_structured() && !node->empty() && random() % 3 != 0) {
      auto child = node->begin();
      std::advance(child, random() % node->size());
      node = &*child;
    }
    return *node;
  }

  static void Change(nlohmann::json& node, std::minstd_rand& random) {
    const std::vector<nlohmann::json>& values = OddValues();
    switch (random() % 4) {
      case 0:
        node = values[random() % values.size()];
        break;
      case 1:
        if (node.is_object()) {
          node[FieldNames()[random() % FieldNames().size()]] = values[random() % values.size()];
        } else {
          node = nlohmann::json::array({node});
        }
        break;
      case 2:
        if (node.is_object() && !node.empty()) {
          auto field = node.begin();
          std::advance(field, random() % node.size());
          // Taken out first, because erase destroys the field.
          nlohmann::json moved = std::move(field.value());
          node.erase(field);
          if (random() % 2 == 0) node[FieldNames()[random() % FieldNames().size()]] = moved;
        } else {
          // Scalars, arrays and empty objects get an object around them: 5 may become {"x":5}.
          node = nlohmann::json{{FieldNames()[random() % FieldNames().size()], node}};
        }
        break;
      // The number 5 becomes 5e30, and 1e300 overflows to infinity, which dump writes as null;
      // [1,2] becomes [1,2,1]. Other nodes stay as they were.
      default:
        if (node.is_number()) node = node.get<double>() * 1e30;
        if (node.is_array() && !node.empty()) node.push_back(node.front());
        break;
    }
  }

  // Nests the whole value many levels deep, as text, far past where a parser's or a copy's
  // recursion may reach.
  static std::size_t Nest(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                          std::minstd_rand& random) {
    static constexpr std::size_t LEVELS[] = {100, 1000, 10000, 40000};
    std::size_t levels = LEVELS[random() % std::size(LEVELS)];
    // An array level costs two bytes, hence the halving; the inner min keeps the subtraction from
    // wrapping. With maxSize 4096 and size 96, 10000 levels come down to 2000, and 96 + 2 * 2000
    // fills the 4096 exactly.
    levels = std::min(levels, (maxSize - std::min(maxSize, size)) / 2);
    const char open = random() % 2 == 0 ? '[' : '{';
    std::string nested;
    if (open == '[') {
      nested = std::string(levels, '[') + std::string(reinterpret_cast<const char*>(data), size) +
               std::string(levels, ']');
    } else {
      std::string opening;
      // An object level costs six bytes, five to open and one to close, so a sixth of the levels
      // fits the same room: 2000 gives 333 levels in 1998 bytes.
      for (std::size_t level = 0; level < levels / 6; ++level) opening += "{\"a\":";
      nested = opening + std::string(reinterpret_cast<const char*>(data), size) +
               std::string(levels / 6, '}');
    }
    if (nested.size() > maxSize) return size;
    std::memcpy(data, nested.data(), nested.size());
    return nested.size();
  }

  static const std::vector<nlohmann::json>& OddValues() {
    // Some lie just past a numeric limit: 2147483648 is one more than a signed 32-bit integer
    // holds. The explicit length 3 keeps the zero byte, at which the string would otherwise end.
    static const std::vector<nlohmann::json> values = {
        1e39,
        -1e39,
        3.4028235e38,
        1e300,
        -1e300,
        0.5,
        -0.0,
        2147483648LL,
        -2147483649LL,
        9223372036854775807LL,
        static_cast<long long>(-9223372036854775807LL - 1),
        18446744073709551615ULL,
        -1,
        0,
        255,
        "",
        "grove",
        std::string("a\0b", 3),
        "\xF0\x9F\x8E\xB2",
        true,
        nullptr,
        nlohmann::json::array(),
        nlohmann::json::object(),
        nlohmann::json::array({nullptr, 1, "x"}),
    };
    return values;
  }

  static const std::vector<std::string>& FieldNames() {
    // Change draws by index modulo the list's size, so adding a name alters what an existing seed
    // produces.
    static const std::vector<std::string> names = {"currentXP",
                                                   "recentlyLevelledUp",
                                                   "levelsComplete",
                                                   "nextLevelSettings",
                                                   "style",
                                                   "difficulty",
                                                   "requirements",
                                                   "position",
                                                   "rotation",
                                                   "x",
                                                   "y",
                                                   "z",
                                                   "w",
                                                   "sfxVolume",
                                                   "musicVolume",
                                                   "key",
                                                   "amount",
                                                   "paths",
                                                   "name",
                                                   "upgrades",
                                                   "index",
                                                   "cost",
                                                   "value",
                                                   "unlocked",
                                                   "state",
                                                   "unlockedInteractables"};
    return names;
  }
};

}  // namespace game
