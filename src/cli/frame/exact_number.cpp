/*
 * Turns a double into text and back with no bit lost. Finite numbers and infinities go through the
 * shortest form of to_chars and, for digits, from_chars, while NaNs are taken apart by hand, since
 * that form does not promise to carry their payload. A spelling the writer gives must be one the
 * reader takes, so the two change together.
 */
#include "cli/frame/exact_number.hpp"

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

namespace {

constexpr std::uint64_t sign_bit = 0x8000'0000'0000'0000;
constexpr std::uint64_t exponent_bits = 0x7FF0'0000'0000'0000;
constexpr std::uint64_t mantissa_bits = 0x000F'FFFF'FFFF'FFFF;
// The NaN arithmetic and the standard library give: the quiet bit alone.
constexpr std::uint64_t usual_nan_mantissa = 0x0008'0000'0000'0000;

// An exponent of all ones marks infinities as well as NaNs; only a nonzero mantissa tells them
// apart.
bool is_nan_bits(std::uint64_t bits) {
    return (bits & exponent_bits) == exponent_bits && (bits & mantissa_bits) != 0;
}

std::optional<std::uint64_t> read_hex(std::string_view digits) {
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so the end is compared too; a
    // value past 64 bits comes back as an error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

// "nan" or "nan(0xPAYLOAD)" after the sign.
std::optional<double> read_nan(std::string_view text, bool negative) {
    std::uint64_t mantissa = usual_nan_mantissa;
    if (text != "nan") {
        constexpr std::string_view open = "nan(0x";
        if (!text.starts_with(open) || !text.ends_with(")"))
            return std::nullopt;
        const auto payload = read_hex(text.substr(open.size(), text.size() - open.size() - 1));
        // A zero payload would give the bits of an infinity, and one past 52 bits would spill into
        // the exponent or the sign.
        if (!payload || *payload == 0 || (*payload & ~mantissa_bits) != 0)
            return std::nullopt;
        mantissa = *payload;
    }
    return std::bit_cast<double>((negative ? sign_bit : 0) | exponent_bits | mantissa);
}

}  // namespace

std::string exact_double(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (is_nan_bits(bits)) {
        std::string text = (bits & sign_bit) != 0 ? "-nan" : "nan";
        const std::uint64_t mantissa = bits & mantissa_bits;
        // A mantissa of 1 gives "nan(0x0000000000001)": 13 hex digits for 52 bits.
        if (mantissa != usual_nan_mantissa) {
            char payload[32];
            std::snprintf(payload, sizeof payload, "(0x%013" PRIx64 ")", mantissa);
            text += payload;
        }
        return text;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the string ends at the pointer it returns.
    return {buffer, result.ptr};
}

std::optional<double> read_exact_double(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view unsigned_text = negative ? text.substr(1) : text;
    if (unsigned_text.starts_with("nan"))
        return read_nan(unsigned_text, negative);
    if (unsigned_text == "inf")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    // Only digits may follow the sign: from_chars would also take "infinity" and the like.
    if (unsigned_text.empty() ||
        !(unsigned_text[0] == '.' || (unsigned_text[0] >= '0' && unsigned_text[0] <= '9')))
        return std::nullopt;
    double value = 0;
    // The sign is parsed with the digits, so "-0" comes back as negative zero; "1e999" is out of
    // range and gives nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
