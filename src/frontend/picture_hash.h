#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace frontend {

// A 64-bit fingerprint of everything a frame would send to the GPU: two frames with the same
// fingerprint show the same picture, so the second need not be drawn. Values are taken by their
// bytes, so types with padding must be added field by field.
class PictureHash {
 public:
  void AddBytes(const void* bytes, size_t size);

  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof(T));
  }
  template <class T>
  void Add(const std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    Add(values.size());
    AddBytes(values.data(), values.size() * sizeof(T));
  }

  uint64_t Value() const;

 private:
  uint64_t state_ = 0x9e3779b97f4a7c15ull;
  uint64_t length_ = 0;
};

}  // namespace frontend
