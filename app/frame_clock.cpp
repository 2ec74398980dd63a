/*
 * Finds the median of a span of frame times on a copy, so the recorded order stays, and asks the
 * system for the process's peak memory.
 */
#include "frame_clock.h"

#include <sys/resource.h>

#include <algorithm>

namespace app {

double FrameClock::MedianMicroseconds(size_t first, size_t last) const {
  last = std::min(last, microseconds_.size());
  if (first >= last) return 0;
  std::vector<double> span(microseconds_.begin() + static_cast<std::ptrdiff_t>(first),
                           microseconds_.begin() + static_cast<std::ptrdiff_t>(last));
  // An even count gives the upper middle: index 2 of 4.
  auto middle = span.begin() + static_cast<std::ptrdiff_t>(span.size() / 2);
  std::nth_element(span.begin(), middle, span.end());
  return *middle;
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace app
