/*
 * Supplies millisecond timestamps from the performance counter and reduces a set of samples to
 * their median, 99th percentile and maximum.
 */
#pragma once
// Wall-clock measurement for the Windows benchmarks.
#include "platform/win32.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarnwick::bench {

inline double nowMs() {
    // The counter frequency is read once, on the first call.
    static const double ticksPerMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / ticksPerMs;
}

struct Spread {
    double median;
    double p99;
    double max;
};

inline Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Nearest rank: 2000 samples give ceil(1980) - 1 = index 1979, and one sample gives index 0.
    const size_t p99 = size_t(std::ceil(0.99 * double(n))) - 1;
    return {values[n / 2], values[std::min(p99, n - 1)], values.back()};
}

} // namespace tarnwick::bench
