/*
 * Converts a scheme to and from its 26-byte file form, two bytes an entry with the low byte first,
 * and saves it.
 */
#include "shell/color_file.hpp"

#include "shell/binary_fields.hpp"
#include "shell/file_io.hpp"

std::array<std::uint8_t, color_file_size> color_file_bytes(const color_scheme& scheme) {
    std::array<std::uint8_t, color_file_size> bytes{};
    for (std::size_t i = 0; i < color_entry_count; ++i)
        put_i16(bytes, 2 * i, scheme.entries[i]);
    return bytes;
}

void apply_color_file_bytes(color_scheme& scheme, const std::uint8_t* bytes, std::size_t count) {
    // Starts from the scheme's present bytes, so a 3-byte file replaces entry 0 and only the low
    // byte of entry 1.
    auto current = color_file_bytes(scheme);
    for (std::size_t i = 0; i < count && i < color_file_size; ++i)
        current[i] = bytes[i];
    for (std::size_t i = 0; i < color_entry_count; ++i)
        scheme.entries[i] = get_i16(current, 2 * i);
}

bool write_colors(const color_scheme& scheme, const std::string& file_name) {
    return save_file_atomically(file_name, color_file_bytes(scheme));
}
