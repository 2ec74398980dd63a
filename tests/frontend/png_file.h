/*
 * Builds a whole PNG in memory and writes it out: rows become a zlib stream of stored blocks,
 * which goes into a single IDAT chunk between header and end. The caller must pass at least width
 * * height * 4 bytes.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace frontend {

// Writes RGBA pixels (row 0 at the top) as an uncompressed PNG, so pictures drawn by the tests
// can be looked at.
inline bool WritePng(const std::string& path, int width, int height,
                     const std::vector<uint8_t>& rgba) {
  // Bitwise CRC-32 that leaves out the final inversion; chunk() applies it with ~.
  auto crc = [](const uint8_t* data, size_t size, uint32_t c = 0xffffffffu) {
    for (size_t i = 0; i < size; ++i) {
      c ^= data[i];
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0 - (c & 1)));
    }
    return c;
  };
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    // Each row starts with filter type 0, meaning its bytes are stored as they are.
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<long>(y) * width * 4,
               rgba.begin() + static_cast<long>(y + 1) * width * 4);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes, so 640 x 360 pixels, 921960 raw bytes, take 15
  // blocks. Empty input still gets one final block.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(n & 0xff);
    z.push_back(n >> 8);
    z.push_back(~n & 0xff);
    z.push_back((~n >> 8) & 0xff);
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
    if (n == 0) break;
  }
  uint32_t adler = (b << 16) | a;
  for (int s = 24; s >= 0; s -= 8) z.push_back((adler >> s) & 0xff);

  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.put(static_cast<char>((v >> s) & 0xff));
  };
  // The length counts the data alone, while the CRC covers the type too.
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    u32(static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<long>(body.size()));
    u32(~crc(body.data(), body.size()));
  };
  out.write("\x89PNG\r\n\x1a\n", 8);
  std::vector<uint8_t> header;
  for (uint32_t v : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) {
    for (int s = 24; s >= 0; s -= 8) header.push_back((v >> s) & 0xff);
  }
  header.insert(header.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", header);
  chunk("IDAT", z);
  chunk("IEND", {});
  return static_cast<bool>(out);
}

}  // namespace frontend
