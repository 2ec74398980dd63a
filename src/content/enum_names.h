#pragma once

#include <array>
#include <string>
#include <string_view>

#include "content/json_node.h"

namespace content {

// Reads an enumeration written by its name; any other text fails with the names it could be.
template <class E, size_t N>
E ReadEnum(const JsonNode& node, const std::array<std::string_view, N>& names) {
  std::string text = node.String();
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  std::string known;
  for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  node.Fail("\"" + text + "\" is none of " + known);
}

}  // namespace content
