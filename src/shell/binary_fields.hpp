// Little-endian fields of the binary files, read and written at explicit offsets.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

inline void put_i16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(u & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

inline std::int16_t get_i16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto u = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return static_cast<std::int16_t>(u);
}

// Doubles travel as their IEEE 754 bit pattern, least significant byte first.
inline void put_f64(std::span<std::uint8_t> bytes, std::size_t offset, double value) {
    const auto u = std::bit_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

inline double get_f64(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < 8; ++i)
        u |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    return std::bit_cast<double>(u);
}

// A text field is copied whole, every byte of it, NUL or not: the file carries the bytes
// after a name's terminator as they are.
inline void put_bytes(std::span<std::uint8_t> bytes, std::size_t offset,
                      std::span<const char> field) {
    std::memcpy(bytes.data() + offset, field.data(), field.size());
}

inline void get_bytes(std::span<const std::uint8_t> bytes, std::size_t offset,
                      std::span<char> field) {
    std::memcpy(field.data(), bytes.data() + offset, field.size());
}

// The text of a fixed-size name field: up to its first NUL, never past the field.
inline std::string_view field_text(std::span<const char> field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return {field.data(), static_cast<std::size_t>(end - field.begin())};
}
