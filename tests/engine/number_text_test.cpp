/*
 * Compares two ways of turning numbers into text, taking std::to_chars as the reference for
 * ShortestTextByPrintf. A table of chosen values comes first, then a long run of random bit
 * patterns, each tried as float and as double. SignificantText is checked separately against fixed
 * strings, since it rounds to a given digit count instead of seeking the shortest text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/random.h"

namespace engine {
namespace {

template <typename Number>
std::string ToChars(Number value) {
  // The shortest form of a double needs at most 24 characters, so the buffer cannot overflow and
  // the error code goes unchecked.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
  return std::string(text, written.ptr);
}

// The web build writes numbers through printf; its texts must be the native build's.
TEST(NumberTextTest, ThePrintfWayWritesWhatToCharsWrites) {
  const std::vector<double> table = {0,
                                     -0.0,
                                     1,
                                     -7.5,
                                     0.1,
                                     0.3,
                                     2.5,
                                     10000,
                                     100000,
                                     1e-5,
                                     0.0001,
                                     123456,
                                     1.2e6,
                                     1e20,
                                     1.0 / 3,
                                     1e-300,
                                     16777216,
                                     0.15,
                                     5e-324,
                                     std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()};
  for (double value : table) {
    EXPECT_EQ(ShortestTextByPrintf(value), ToChars(value)) << value;
    // Float is tested apart from double because its shortest text differs: 0.1f gives "0.1", but
    // widened to double it would need many more digits.
    const float single = static_cast<float>(value);
    EXPECT_EQ(ShortestTextByPrintf(single), ToChars(single)) << single;
  }
  // Arbitrary bit patterns reach the long mantissas and the far exponents the table does not.
  RandomGenerator bits(11);
  for (int i = 0; i < 20000; ++i) {
    const float single = std::bit_cast<float>(bits.NextU32());
    const uint64_t wide = (uint64_t{bits.NextU32()} << 32) | bits.NextU32();
    const double value = std::bit_cast<double>(wide);
    if (!std::isnan(single)) {
      // ASSERT ends the test at the first mismatch, where the table loop uses EXPECT to report
      // each bad row.
      ASSERT_EQ(ShortestTextByPrintf(single), ToChars(single)) << single;
    }
    if (!std::isnan(value)) {
      ASSERT_EQ(ShortestTextByPrintf(value), ToChars(value)) << value;
    }
  }
}

TEST(NumberTextTest, SignificantDigitsStayInFixedNotationWhileTheyFit) {
  // The switch to an exponent depends on the digits before the point: 1234567.8 has seven and
  // rounds to 1234568, while 12345678 has eight and becomes 1.234568e+07. A minus sign does not
  // count as a digit.
  const struct {
    double value;
    int digits;
    const char* text;
  } table[] = {{100000, 7, "100000"},         {0.1f, 7, "0.1"},
               {1234567.8, 7, "1234568"},     {2.5, 7, "2.5"},
               {12345678, 7, "1.234568e+07"}, {-3, 2, "-3"}};
  for (const auto& row : table) {
    EXPECT_EQ(SignificantText(row.value, row.digits), row.text) << row.value;
  }
}

}  // namespace
}  // namespace engine
