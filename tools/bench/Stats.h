#pragma once
// Order statistics of measured times.

#include <vector>

namespace bench {

/// The value that `share` (0 to 1) of the samples do not exceed; 0 for no samples.
[[nodiscard]] double percentile(std::vector<double> samples, double share);
[[nodiscard]] inline double median(std::vector<double> samples) { return percentile(std::move(samples), 0.5); }

} // namespace bench
