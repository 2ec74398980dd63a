/*
 * Keeps frame figures in two fixed arrays: one fills once with the earliest, the other is a ring
 * of the latest, both placed by the running count. The median and percentile queries copy their
 * span into a shared scratch array and partly sort it there, so the kept figures never move.
 */
#include "frame_figures.h"

#include <sys/resource.h>

#include <algorithm>

namespace app {

FrameFigures::FrameFigures() : first_(KEPT), latest_(KEPT), scratch_(KEPT) {}

void FrameFigures::End() {
  Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started_)
          .count());
}

void FrameFigures::Add(double value) {
  if (count_ < KEPT) first_[count_] = value;
  // Figure 3600 overwrites slot 0, figure 3601 slot 1.
  latest_[count_ % KEPT] = value;
  ++count_;
}

size_t FrameFigures::Latest(uint64_t frames) const {
  // Serves both arrays, since each holds the smaller of count_ and KEPT.
  return static_cast<size_t>(std::min<uint64_t>({frames, count_, KEPT}));
}

double FrameFigures::FirstMedian(uint64_t frames) {
  const size_t n = Latest(frames);
  std::copy_n(first_.begin(), n, scratch_.begin());
  return Nth(n, n / 2);
}

size_t FrameFigures::CopyLast(uint64_t frames) {
  const size_t n = Latest(frames);
  // Oldest first: with count_ 3605 and n 10, figures 3595 to 3604 come from slots 3595 to 3599,
  // then 0 to 4.
  for (size_t i = 0; i < n; ++i) scratch_[i] = latest_[(count_ - n + i) % KEPT];
  return n;
}

double FrameFigures::LastMedian(uint64_t frames) {
  const size_t n = CopyLast(frames);
  return Nth(n, n / 2);
}

double FrameFigures::LastPercentile(uint64_t frames, double fraction) {
  const size_t n = CopyLast(frames);
  // Rounds down: 0.9 of 100 figures gives index 89. With none, n - 1 would wrap around.
  return Nth(n, n == 0 ? 0 : static_cast<size_t>(fraction * static_cast<double>(n - 1)));
}

double FrameFigures::LastMax(uint64_t frames) const {
  const size_t n = Latest(frames);
  double most = 0;
  for (size_t i = 0; i < n; ++i) most = std::max(most, latest_[(count_ - n + i) % KEPT]);
  return most;
}

std::vector<FrameFigures::Slow> FrameFigures::LastSlowest(uint64_t frames, size_t count) const {
  const size_t n = Latest(frames);
  std::vector<Slow> slow(n);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t index = count_ - n + i;
    slow[i] = {index, latest_[index % KEPT]};
  }
  const size_t kept = std::min(count, n);
  std::partial_sort(slow.begin(), slow.begin() + static_cast<std::ptrdiff_t>(kept), slow.end(),
                    [](const Slow& a, const Slow& b) {
                      return a.value > b.value || (a.value == b.value && a.index < b.index);
                    });
  slow.resize(kept);
  return slow;
}

// Reorders the scratch space, so each query must fill it afresh first.
double FrameFigures::Nth(size_t n, size_t at) {
  if (n == 0) return 0;
  auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(at);
  std::nth_element(scratch_.begin(), middle, scratch_.begin() + static_cast<std::ptrdiff_t>(n));
  return *middle;
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace app
