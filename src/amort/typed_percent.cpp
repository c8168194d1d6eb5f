#include "amort/typed_percent.hpp"

#include <cmath>
#include <cstdio>

namespace {

constexpr int most_decimals = 6;

__extension__ typedef unsigned __int128 wide;

std::int64_t power_of_ten(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The exact value of rate * 1200 * 10^6, rounded half away from zero: the double is
// mantissa * 2^exponent, so the product is a whole number shifted right.
std::int64_t exact_millionths(double monthly_rate) {
    int exponent = 0;
    const double fraction = std::frexp(monthly_rate, &exponent);
    const auto mantissa = static_cast<wide>(std::ldexp(fraction, 53));
    const wide product = mantissa * 1'200'000'000U;
    const int shift = 53 - exponent;  // at least 52, as the rate is at most 1
    if (shift >= 127)
        return 0;
    const wide half = static_cast<wide>(1) << (shift - 1);
    return static_cast<std::int64_t>((product + half) >> shift);
}

}  // namespace

yearly_percent typed_percent(double monthly_rate) {
    for (int decimals = 0; decimals <= most_decimals; ++decimals) {
        const std::int64_t scale = power_of_ten(decimals);
        const auto nearest = static_cast<std::int64_t>(
            std::llround(monthly_rate * 1200.0 * static_cast<double>(scale)));
        // The product above is itself rounded: the digits typed may lie one either side.
        for (std::int64_t digits = nearest - 1; digits <= nearest + 1; ++digits) {
            if (digits < 0)
                continue;
            // Both are whole numbers a double holds exactly, so the quotient is the double
            // nearest the decimal, as reading its text would give.
            const double per_cent = static_cast<double>(digits) / static_cast<double>(scale);
            if (per_cent / 1200.0 == monthly_rate)
                return {digits * power_of_ten(most_decimals - decimals), true};
        }
    }
    return {exact_millionths(monthly_rate), false};
}

const char* percent_text(const yearly_percent& p, char (&text)[32]) {
    const std::int64_t scale = power_of_ten(most_decimals);
    int length = std::snprintf(text, sizeof text, "%lld.%06lld",
                               static_cast<long long>(p.millionths / scale),
                               static_cast<long long>(p.millionths % scale));
    while (length > 0 && text[length - 1] == '0')
        text[--length] = '\0';
    if (length > 0 && text[length - 1] == '.')
        text[--length] = '\0';
    return text;
}
