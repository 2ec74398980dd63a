#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// An RGBA picture, rows from the top, as read from or written to a PNG file.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Throws with the reason when the file cannot be written or read.
  void Write(const std::string& path) const;
  static PngImage Read(const std::string& path);
};

}  // namespace frontend
