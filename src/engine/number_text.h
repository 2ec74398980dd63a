#pragma once

#include <string>

namespace engine {

// Decimal texts of numbers, the same in every build. The shortest text is std::to_chars's where
// the library has it for floating point; the web build's library has not, and makes the same
// text through printf.
std::string ShortestText(float value);
std::string ShortestText(double value);
// That many significant digits at most, as printf's %g writes them: 100000 stays 100000.
std::string SignificantText(double value, int digits);

// The printf way to the shortest text, open to the tests that hold it to std::to_chars.
std::string ShortestTextByPrintf(float value);
std::string ShortestTextByPrintf(double value);

}  // namespace engine
