#include "amort/portable_math.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// ln 2 in two parts: the first has its low bits zero, so k * ln2_high is exact for the
// k a double's exponent can hold.
constexpr double ln2_high = 6.93147180369123816490e-01;
constexpr double ln2_low = 1.90821492927058770002e-10;
constexpr double sqrt_half = 0.70710678118654752440;

// The series' coefficients: 1/3, 1/5 ... 1/23 of log's, and 1/2!, 1/3! ... 1/14! of
// expm1's. Each polynomial is summed by Estrin's scheme, pairs first, so that its terms
// need not wait for one another: a draw then takes a fraction of the time.
constexpr std::array<double, 11> log_terms{1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9,
                                           1.0 / 11, 1.0 / 13, 1.0 / 15, 1.0 / 17,
                                           1.0 / 19, 1.0 / 21, 1.0 / 23};
constexpr std::array<double, 13> expm1_terms{1.0 / 2,
                                             1.0 / 6,
                                             1.0 / 24,
                                             1.0 / 120,
                                             1.0 / 720,
                                             1.0 / 5040,
                                             1.0 / 40320,
                                             1.0 / 362880,
                                             1.0 / 3628800,
                                             1.0 / 39916800,
                                             1.0 / 479001600,
                                             1.0 / 6227020800.0,
                                             1.0 / 87178291200.0};

// sum of c[j] t^j, j from 0 to 10.
double estrin10(const std::array<double, 11>& c, double t) {
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double b0 = (c[0] + c[1] * t) + (c[2] + c[3] * t) * t2;
    const double b1 = (c[4] + c[5] * t) + (c[6] + c[7] * t) * t2;
    const double b2 = (c[8] + c[9] * t) + c[10] * t2;
    return (b0 + b1 * t4) + b2 * (t4 * t4);
}

// sum of c[j] t^j, j from 0 to 12.
double estrin12(const std::array<double, 13>& c, double t) {
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double b0 = (c[0] + c[1] * t) + (c[2] + c[3] * t) * t2;
    const double b1 = (c[4] + c[5] * t) + (c[6] + c[7] * t) * t2;
    const double b2 = (c[8] + c[9] * t) + (c[10] + c[11] * t) * t2;
    return (b0 + b1 * t4) + (b2 + c[12] * t4) * (t4 * t4);
}

}  // namespace

double portable_log(double x) {
    if (!(x > 0.0))
        return x == 0.0 ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::quiet_NaN();
    if (x == std::numeric_limits<double>::infinity())
        return x;
    // x = m 2^k with m in [sqrt(1/2), sqrt(2)), by the bits of its exponent (a subnormal
    // x scaled up first): exact, and without a call into the C library.
    int k = 0;
    if (x < std::numeric_limits<double>::min()) {
        x *= 0x1p54;
        k = -54;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    k += static_cast<int>(bits >> 52) - 1022;
    double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3fe0000000000000ULL);
    if (m < sqrt_half) {
        m *= 2.0;
        --k;
    }
    // log m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172: the odd series in s
    // reaches the last bit by its 21st power.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double s2 = s * s;
    const double series = estrin10(log_terms, s2);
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
    // x = k ln 2 + r with |r| <= ln 2 / 2; expm1 r by its Taylor series, whose terms
    // from the 15th power on stay below half the last bit.
    constexpr double half_ln2 = 0.34657359027997264;
    const double k = std::fabs(x) <= half_ln2 ? 0.0 : std::nearbyint(x / (ln2_high + ln2_low));
    const double r = k == 0.0 ? x : (x - k * ln2_high) - k * ln2_low;
    const double expm1_r = r + r * r * estrin12(expm1_terms, r);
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
