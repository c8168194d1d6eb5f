// The statistics a simulation prints: exact percentiles of the paths' figures and the
// Wilson interval of the share of paths that held.
#pragma once

#include <span>

// The p-th fraction's percentile (0 to 1) of the values, interpolated linearly between the
// two order statistics around (n - 1) p; reorders the values. The values are not empty.
double percentile(std::span<double> values, double p);

// A share's 95 % interval by Wilson's score method: unlike the plain normal interval it
// stays within 0 to 1 and is not empty when no path, or every path, held.
struct share_interval {
    double low = 0.0;
    double high = 0.0;
};
share_interval wilson_interval(long long held, long long paths);
