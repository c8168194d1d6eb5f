#include "amort/portable_math.hpp"

#include <cmath>
#include <limits>

namespace {

// ln 2 in two parts: the first has its low bits zero, so k * ln2_high is exact for the
// k a double's exponent can hold.
constexpr double ln2_high = 6.93147180369123816490e-01;
constexpr double ln2_low = 1.90821492927058770002e-10;
constexpr double sqrt_half = 0.70710678118654752440;

}  // namespace

double portable_log(double x) {
    if (!(x > 0.0))
        return x == 0.0 ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::quiet_NaN();
    if (x == std::numeric_limits<double>::infinity())
        return x;
    // x = m 2^k with m in [sqrt(1/2), sqrt(2)); frexp and ldexp only move the exponent.
    int k = 0;
    double m = std::frexp(x, &k);
    if (m < sqrt_half) {
        m *= 2.0;
        --k;
    }
    // log m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172: the odd series in s
    // reaches the last bit by its 21st power.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double s2 = s * s;
    double series = 1.0 / 23.0;
    for (int n = 21; n >= 3; n -= 2)
        series = 1.0 / n + s2 * series;
    const double log_m = 2.0 * s + 2.0 * s * s2 * series;
    return k * ln2_high + (log_m + k * ln2_low);
}

double portable_log1p(double x) {
    const double u = 1.0 + x;
    if (u == 1.0)
        return x;
    // The rounding of 1 + x, taken back out to first order (Goldberg's correction).
    return portable_log(u) - ((u - 1.0) - x) / u;
}

double portable_expm1(double x) {
    if (x != x)
        return x;
    if (x < -40.0)
        return -1.0;
    if (x > 709.0)
        return std::numeric_limits<double>::infinity();
    // x = k ln 2 + r with |r| <= ln 2 / 2; expm1 r by its Taylor series, which reaches the
    // last bit by the 18th power.
    const double k = std::nearbyint(x / (ln2_high + ln2_low));
    const double r = (x - k * ln2_high) - k * ln2_low;
    double series = 1.0;
    for (int n = 18; n >= 2; --n)
        series = 1.0 + series * r / n;
    const double expm1_r = r * series;
    if (k == 0.0)
        return expm1_r;
    // 2^k (1 + expm1 r) - 1, the scaling exact.
    const int power = static_cast<int>(k);
    return std::ldexp(expm1_r, power) + (std::ldexp(1.0, power) - 1.0);
}

double portable_power(double x, int n) {
    double result = 1.0;
    for (double square = x; n > 0; n >>= 1, square *= square)
        if ((n & 1) != 0)
            result *= square;
    return result;
}
