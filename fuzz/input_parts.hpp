// Splitting a fuzz input into the files a run reads and the rest.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

// Splits off a part of the input that starts with its own 16-bit length.
inline std::span<const std::uint8_t> take_part(std::span<const std::uint8_t>& input) {
    if (input.size() < 2) {
        const auto rest = input;
        input = {};
        return rest.subspan(0, 0);
    }
    std::size_t length = static_cast<std::size_t>(input[0] | (input[1] << 8));
    input = input.subspan(2);
    length = std::min(length, input.size());
    const auto part = input.subspan(0, length);
    input = input.subspan(length);
    return part;
}
