#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace app {

// How long frames take, in space that does not grow with the session: the first minute of frames
// and the latest minute are kept, so the record can still say whether a long session got slower.
// Sessions of up to ten minutes give the medians of their first and last tenths exactly; longer
// ones those of their first and last minutes. Begin and End time the frame themselves, in
// microseconds; Add takes a figure measured elsewhere, in whatever unit the caller reads.
class FrameFigures {
 public:
  static constexpr size_t KEPT = 60 * 60;

  // One of the slowest frames: its place among the figures added, from 0, and its figure.
  struct Slow {
    uint64_t index = 0;
    double value = 0;
  };

  FrameFigures();

  void Begin() { started_ = std::chrono::steady_clock::now(); }
  void End();
  void Add(double value);
  uint64_t Count() const { return count_; }
  // Median of the first `frames` measured, as far as they are kept.
  double FirstMedian(uint64_t frames);
  // Median, the given fraction's percentile and the largest of the last `frames` measured, as far
  // as they are kept.
  double LastMedian(uint64_t frames);
  double LastPercentile(uint64_t frames, double fraction);
  double LastMax(uint64_t frames) const;
  // The `count` slowest of the last `frames` measured, slowest first and the earlier of equals;
  // allocates, so for the end.
  std::vector<Slow> LastSlowest(uint64_t frames, size_t count) const;

 private:
  size_t Latest(uint64_t frames) const;
  // Copies the last `frames` into the scratch space; how many there were.
  size_t CopyLast(uint64_t frames);
  double Nth(size_t n, size_t at);

  std::chrono::steady_clock::time_point started_;
  std::vector<double> first_, latest_, scratch_;
  uint64_t count_ = 0;
};

// The most memory the process has held, in KiB.
long PeakResidentKilobytes();

}  // namespace app
