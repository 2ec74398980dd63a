#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

template <typename Number>
std::string ByPrintf(Number value) {
  char text[64];
  if (!std::isfinite(value)) {
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
  }
  // The fewest digits that read back as the same number, each count correctly rounded by printf,
  // so the first that reads back is the nearest text of that length, as std::to_chars picks.
  int digits = 1;
  for (; digits < std::numeric_limits<Number>::max_digits10; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    const Number readBack = std::is_same_v<Number, float>
                                ? static_cast<Number>(std::strtof(text, nullptr))
                                : static_cast<Number>(std::strtod(text, nullptr));
    if (readBack == value) break;
  }
  std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
  const std::string scientific = text;

  // The same digits without the exponent; the shorter of the two wins, fixed on a tie.
  const bool negative = scientific[0] == '-';
  const size_t exponentAt = scientific.find('e');
  std::string mantissa;
  for (size_t i = negative ? 1 : 0; i < exponentAt; ++i) {
    if (scientific[i] != '.') mantissa += scientific[i];
  }
  const int exponent = std::atoi(scientific.c_str() + exponentAt + 1);
  std::string fixed = negative ? "-" : "";
  if (exponent >= digits - 1) {
    // A whole number: std::to_chars writes its every digit, not the shortest ones and zeros.
    if (fixed.size() + static_cast<size_t>(exponent) + 1 > scientific.size()) return scientific;
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    fixed = text;
  } else if (exponent >= 0) {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    fixed += mantissa.substr(0, whole) + "." + mantissa.substr(whole);
  } else {
    fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <typename Number>
std::string Shortest(Number value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
#else
  return ByPrintf(value);
#endif
}

}  // namespace

std::string ShortestText(float value) {
  return Shortest(value);
}

std::string ShortestText(double value) {
  return Shortest(value);
}

std::string SignificantText(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

std::string ShortestTextByPrintf(float value) {
  return ByPrintf(value);
}

std::string ShortestTextByPrintf(double value) {
  return ByPrintf(value);
}

}  // namespace engine
