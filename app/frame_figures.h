#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace app {

// How long the game's logic takes per frame, in space that does not grow with the session: the
// first minute of frames and the latest minute are kept, so the record can still say whether a
// long session got slower. Sessions of up to ten minutes give the medians of their first and
// last tenths exactly; longer ones those of their first and last minutes.
class FrameFigures {
 public:
  static constexpr size_t KEPT = 60 * 60;

  FrameFigures();

  void Begin() { started_ = std::chrono::steady_clock::now(); }
  void End();
  uint64_t Count() const { return count_; }
  // Median of the first `frames` measured, as far as they are kept.
  double FirstMedian(uint64_t frames);
  // Median of the last `frames` measured, as far as they are kept.
  double LastMedian(uint64_t frames);

 private:
  double Median(size_t n);

  std::chrono::steady_clock::time_point started_;
  std::vector<double> first_, latest_, scratch_;
  uint64_t count_ = 0;
};

// The most memory the process has held, in KiB.
long PeakResidentKilobytes();

}  // namespace app
