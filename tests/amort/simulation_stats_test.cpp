// The simulations' statistics against cases worked by hand, and their generator against
// its own pinned output, so that a change of the draws is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "amort/portable_math.hpp"
#include "amort/random_draws.hpp"
#include "amort/simulation_stats.hpp"

namespace {

TEST(percentile, interpolates_between_the_order_statistics_around_n_minus_one_times_p) {
    struct case_ {
        std::vector<double> values;
        double p;
        double expected;
    };
    const std::vector<case_> cases{
        {{7.0}, 0.95, 7.0},
        {{4.0, 1.0, 3.0, 2.0, 5.0}, 0.5, 3.0},
        {{4.0, 1.0, 3.0, 2.0, 5.0}, 0.25, 2.0},
        // (5 - 1) * 0.05 = 0.2 of the way from 1 to 2; 0.95: 0.8 of the way from 4 to 5.
        {{4.0, 1.0, 3.0, 2.0, 5.0}, 0.05, 1.2},
        {{4.0, 1.0, 3.0, 2.0, 5.0}, 0.95, 4.8},
        {{10.0, 20.0, 30.0, 40.0}, 0.5, 25.0},
        {{2.0, 2.0, 2.0, 9.0}, 0.75, 3.75},
    };
    for (case_ c : cases)
        EXPECT_NEAR(percentile(c.values, c.p), c.expected, 1e-12) << c.p;
}

TEST(wilson_interval, matches_the_worked_cases) {
    // 8 of 10: centre (0.8 + 1.96^2 / 20) / (1 + 1.96^2 / 10) = 0.7167, half width
    // 1.96 sqrt(0.016 + 1.96^2 / 400) / 1.3841 = 0.2266.
    const share_interval eight = wilson_interval(8, 10);
    EXPECT_NEAR(eight.low, 0.49016247153664183, 1e-12);
    EXPECT_NEAR(eight.high, 0.9433178485456247, 1e-12);
    // None, and every path: the interval stays within 0 to 1 and is not empty.
    EXPECT_EQ(wilson_interval(0, 20).low, 0.0);
    EXPECT_NEAR(wilson_interval(0, 20).high, 0.16112515805281938, 1e-12);
    EXPECT_NEAR(wilson_interval(20, 20).low, 0.8388748419471806, 1e-12);
    EXPECT_EQ(wilson_interval(20, 20).high, 1.0);
    for (const long long n : {3LL, 300LL, 10000LL, 999999LL}) {
        EXPECT_EQ(wilson_interval(0, n).low, 0.0) << n;
        EXPECT_EQ(wilson_interval(n, n).high, 1.0) << n;
    }
}

TEST(random_draws, are_pinned_to_their_first_values_for_a_seed_and_path) {
    // splitmix64 from 0: the first outputs its authors publish.
    std::uint64_t state = 0;
    EXPECT_EQ(splitmix64(state), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(splitmix64(state), 0x6e789e6aa1b965f4ULL);
    // Our seeding of path 0 of seed 1, and its first normal, pinned: a change to the
    // seeding, to xoshiro's step or to the normal transform changes these.
    xoshiro256ss draws(1, 0);
    EXPECT_EQ(draws.next(), 0xee127fe613436e33ULL);
    EXPECT_EQ(draws.next(), 0xd6dad8d34a1874eaULL);
    EXPECT_EQ(xoshiro256ss(1, 0).normal(), -1.1353555063607457);
    // Another path and another seed start streams of their own.
    EXPECT_NE(xoshiro256ss(1, 1).next(), 0xee127fe613436e33ULL);
    EXPECT_NE(xoshiro256ss(2, 0).next(), 0xee127fe613436e33ULL);
}

TEST(random_draws, give_units_in_zero_to_one_and_normals_of_mean_zero_and_variance_one) {
    xoshiro256ss draws(42, 3);
    double sum = 0.0, squares = 0.0;
    constexpr int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double u = draws.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const double z = draws.normal();
        sum += z;
        squares += z * z;
    }
    EXPECT_NEAR(sum / n, 0.0, 0.01);
    EXPECT_NEAR(squares / n, 1.0, 0.01);
}

TEST(portable_math, agrees_with_the_c_library_to_a_few_units_in_the_last_place) {
    // Across the ranges the draws use (a month's spread of logs, a year's per cent, the
    // polar method's s in (0, 1)) and beyond, by a relative error of at most 4 ulp.
    constexpr double ulp = 2.220446049250313e-16;
    for (const double x :
         {1e-300, 1e-9, 0.01, 0.3, 0.7071, 0.9999999, 1.0, 1.5, 2.0, 10.0, 12345.678, 1e300})
        EXPECT_NEAR(portable_log(x), std::log(x), 4 * ulp * std::max(1.0, std::fabs(std::log(x))))
            << x;
    for (const double x : {-0.99, -0.5, -1e-5, -1e-17, 0.0, 1e-12, 0.004, 0.25, 3.0, 100.0}) {
        EXPECT_NEAR(portable_log1p(x), std::log1p(x), 4 * ulp * std::fabs(std::log1p(x))) << x;
    }
    for (const double x :
         {-50.0, -20.0, -0.6, -0.01, -1e-10, 0.0, 1e-14, 0.003, 0.347, 0.35, 1.0, 5.0, 300.0}) {
        EXPECT_NEAR(portable_expm1(x), std::expm1(x), 4 * ulp * std::fabs(std::expm1(x))) << x;
    }
    EXPECT_EQ(portable_expm1(-0.0), 0.0);
    EXPECT_EQ(portable_power(1.0025, 0), 1.0);
    EXPECT_NEAR(portable_power(1.0025, 360), std::pow(1.0025, 360), 1e-13);
    EXPECT_EQ(portable_power(2.0, 10), 1024.0);
}

}  // namespace
