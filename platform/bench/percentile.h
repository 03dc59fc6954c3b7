// The median and the other percentiles of timed figures, as the speed checks
// of a key's way to the screen report them (key_latency_bench here, and
// tools/key_to_screen from outside a window).
#pragma once
#include <algorithm>
#include <vector>

namespace bench {

// The p-th fraction (0..1) of the sorted figures, between two figures where it
// falls between them; 0 for none.
inline double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const double at = p * double(sorted.size() - 1);
  const size_t low = size_t(at);
  const size_t high = std::min(low + 1, sorted.size() - 1);
  return sorted[low] + (sorted[high] - sorted[low]) * (at - double(low));
}

}  // namespace bench
