#include "amort/fixed_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Below this a figure is at most 15 digits before the point, and its cents (below 2^57)
// fit in 64 bits with room to spare.
constexpr double largest_fast = 1e15;

// |value| * 100 rounded to a whole number as printf rounds it: from the exact product,
// ties to even. A finite double is m * 2^(e - 1075) with m below 2^53, so 100 m stays
// below 2^60.
std::uint64_t cents_of(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0)
        mantissa |= std::uint64_t{1} << 52;
    const std::uint64_t scaled = mantissa * 100;
    const int shift = 1075 - (biased != 0 ? biased : 1);  // the product is scaled / 2^shift
    if (shift <= 0)
        return scaled << -shift;
    if (shift >= 62)
        return 0;  // below a quarter of a cent
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return rest > half || (rest == half && (whole & 1) != 0) ? whole + 1 : whole;
}

}  // namespace
void fixed_text::text(std::string_view s) {
    if (s.size() > most - size_) {
        exact_ = false;
        return;
    }
    std::memcpy(chars_ + size_, s.data(), s.size());
    size_ += s.size();
}

void fixed_text::padded(int width, const char* first, const char* last) {
    const auto length = static_cast<std::size_t>(last - first);
    const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > length
                                ? static_cast<std::size_t>(width) - length
                                : 0;
    if (pad + length > most - size_) {
        exact_ = false;
        return;
    }
    std::memset(chars_ + size_, ' ', pad);
    std::memcpy(chars_ + size_ + pad, first, length);
    size_ += pad + length;
}

void fixed_text::integer(int width, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    padded(width, digits, result.ptr);
}

void fixed_text::money(int width, double value) {
    if (!(std::fabs(value) < largest_fast)) {
        exact_ = false;
        return;
    }
    // Written from the end: two decimals, the point, the whole part, and the sign printf
    // keeps even on a figure that rounds to zero (and on a negative zero).
    char digits[24];
    char* first = digits + sizeof digits;
    std::uint64_t cents = cents_of(value);
    for (int d = 0; d < 2; ++d) {
        *--first = static_cast<char>('0' + cents % 10);
        cents /= 10;
    }
    *--first = '.';
    do {
        *--first = static_cast<char>('0' + cents % 10);
        cents /= 10;
    } while (cents != 0);
    if (std::signbit(value))
        *--first = '-';
    padded(width, first, digits + sizeof digits);
}
