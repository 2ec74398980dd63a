#pragma once

#include <chrono>
#include <vector>

namespace app {

// Measures how long the game's logic takes per frame, and the median over a span of frames,
// so the record can say whether a long run got slower.
class FrameClock {
 public:
  explicit FrameClock(int frames) { microseconds_.reserve(static_cast<size_t>(frames)); }

  void Begin() { started_ = std::chrono::steady_clock::now(); }
  void End() {
    auto spent = std::chrono::steady_clock::now() - started_;
    microseconds_.push_back(std::chrono::duration<double, std::micro>(spent).count());
  }
  // Median over frames [first, last) of those measured.
  double MedianMicroseconds(size_t first, size_t last) const;
  size_t Count() const { return microseconds_.size(); }

 private:
  std::chrono::steady_clock::time_point started_;
  std::vector<double> microseconds_;
};

// The most memory the process has held, in KiB.
long PeakResidentKilobytes();

}  // namespace app
