#include "frame_figures.h"

#include <sys/resource.h>

#include <algorithm>

namespace app {

FrameFigures::FrameFigures() : first_(KEPT), latest_(KEPT), scratch_(KEPT) {}

void FrameFigures::End() {
  const double spent =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started_)
          .count();
  if (count_ < KEPT) first_[count_] = spent;
  latest_[count_ % KEPT] = spent;
  ++count_;
}

double FrameFigures::FirstMedian(uint64_t frames) {
  const size_t n = static_cast<size_t>(std::min<uint64_t>({frames, count_, KEPT}));
  std::copy_n(first_.begin(), n, scratch_.begin());
  return Median(n);
}

double FrameFigures::LastMedian(uint64_t frames) {
  const size_t n = static_cast<size_t>(std::min<uint64_t>({frames, count_, KEPT}));
  for (size_t i = 0; i < n; ++i) scratch_[i] = latest_[(count_ - n + i) % KEPT];
  return Median(n);
}

double FrameFigures::Median(size_t n) {
  if (n == 0) return 0;
  auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(scratch_.begin(), middle, scratch_.begin() + static_cast<std::ptrdiff_t>(n));
  return *middle;
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace app
