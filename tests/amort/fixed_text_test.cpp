// The rows' figures formatted without printf, against printf itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "amort/fixed_text.hpp"

namespace {

// The reference text. 512 characters hold even the largest finite double, which needs 309 digits
// before the point.
std::string by_printf(double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%#10.2lf", value);
    return text;
}

// The text can be compared only when exact() holds, so that is checked along with the formatting.
std::string by_fixed_text(double value) {
    fixed_text text;
    text.money(10, value);
    EXPECT_TRUE(text.exact()) << by_printf(value);
    return std::string(text.view());
}

// 0.125 and 0.375 are exact ties in binary, while 0.005 and 1.005 lie slightly to one side and
// must round by their true value. The neighbours of 0.125 differ from the tie in the last bit
// alone, and -0.001 has to keep its sign as -0.00.
TEST(fixed_text, money_is_printfs_to_the_byte_where_rounding_is_hardest) {
    const double cases[] = {0.0,
                            -0.0,
                            0.005,
                            0.015,
                            0.025,
                            0.125,
                            0.375,
                            0.625,
                            0.875,
                            2.5,
                            -0.125,
                            -0.001,
                            -0.004999,
                            0.00499999999999999,
                            0.994999999999,
                            0.995,
                            1.005,
                            1234567.125,
                            -98765.435,
                            999999.995,
                            9999999.995,
                            123456789012.345,
                            999999999999999.9,
                            std::nextafter(0.125, 1.0),
                            std::nextafter(0.125, 0.0),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min()};
    for (double value : cases)
        EXPECT_EQ(by_fixed_text(value), by_printf(value)) << value;
}

// Drawing the exponent evenly gives small and large amounts equal weight. The fixed seed makes a
// failure repeatable, and ASSERT stops at the first mismatch.
TEST(fixed_text, money_is_printfs_to_the_byte_over_every_magnitude) {
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<double> exponent(-12.0, 15.0);
    std::uniform_real_distribution<double> sign(-1.0, 1.0);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::copysign(std::pow(10.0, exponent(random)), sign(random));
        ASSERT_EQ(by_fixed_text(value), by_printf(value)) << value;
    }
    // Whole cents and half cents, where the tie decides.
    for (long long cents = -100000; cents <= 100000; cents += 7) {
        // The step of 7 is odd, so the count alternates between whole cents (even) and half cents
        // (odd), from -500.00 to 500.00.
        const double value = static_cast<double>(cents) / 200.0;
        ASSERT_EQ(by_fixed_text(value), by_printf(value)) << value;
    }
}

// The caller must ask exact() before using the text. 1e15 is already refused, although
// 999999999999999.9 is still formatted.
TEST(fixed_text, leaves_to_printf_what_it_cannot_format_exactly) {
    for (double value : {1e15, -1e300, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        fixed_text text;
        text.money(10, value);
        EXPECT_FALSE(text.exact()) << value;
    }
    // Too much text also clears exact(), so a cut-off row cannot pass for a complete one.
    fixed_text full;
    for (int i = 0; i < 30; ++i)
        full.money(10, 1.0);
    EXPECT_FALSE(full.exact()) << "300 characters cannot be one print";
}

// The width is a minimum: 9999 in a field of 3 takes four characters and pushes the rest along,
// and a minus sign counts towards the width.
TEST(fixed_text, integers_and_texts_line_up_as_printf_has_them) {
    fixed_text text;
    text.text(" ");
    text.integer(3, 7);
    text.text("|");
    text.integer(3, 9999);
    text.text("|");
    text.integer(3, -5);
    EXPECT_TRUE(text.exact());
    EXPECT_EQ(text.view(), "   7|9999| -5");
}

}  // namespace
