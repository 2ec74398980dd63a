#include "frontend/picture_hash.h"

#include <bit>
#include <cstring>

namespace frontend {
namespace {

constexpr uint64_t MULTIPLIER_A = 0x87c37b91114253d5ull;
constexpr uint64_t MULTIPLIER_B = 0x4cf5ad432745937full;

// Murmur's finaliser: every input bit reaches every output bit.
uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

}  // namespace

void PictureHash::AddBytes(const void* bytes, size_t size) {
  // Word by word, as a frame's instances and vertices run to tens of kilobytes.
  const auto* at = static_cast<const unsigned char*>(bytes);
  length_ += size;
  for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, at, sizeof(word));
    state_ = std::rotl(state_ ^ (word * MULTIPLIER_A), 31) * MULTIPLIER_B;
  }
  if (size > 0) {
    uint64_t word = 0;
    std::memcpy(&word, at, size);
    state_ = std::rotl(state_ ^ ((word ^ size) * MULTIPLIER_A), 29) * MULTIPLIER_B;
  }
}

uint64_t PictureHash::Value() const {
  return Mix(state_ ^ length_);
}

}  // namespace frontend
