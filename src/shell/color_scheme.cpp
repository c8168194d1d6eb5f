#include "shell/color_scheme.hpp"

#include "screen/prompts.hpp"
#include "shell/binary_fields.hpp"
#include "shell/file_io.hpp"

color_scheme ucolors = ucolors_at_start;
color_scheme dcolors = dcolors_at_start;
color_scheme icolors = icolors_at_start;

void reset_color_schemes() {
    ucolors = ucolors_at_start;
    dcolors = dcolors_at_start;
    icolors = icolors_at_start;
}

std::array<std::uint8_t, color_file_size> color_file_bytes(const color_scheme& scheme) {
    std::array<std::uint8_t, color_file_size> bytes{};
    for (std::size_t i = 0; i < color_entry_count; ++i)
        put_i16(bytes, 2 * i, scheme.entries[i]);
    return bytes;
}

void apply_color_file_bytes(color_scheme& scheme, const std::uint8_t* bytes, std::size_t count) {
    auto current = color_file_bytes(scheme);
    for (std::size_t i = 0; i < count && i < color_file_size; ++i)
        current[i] = bytes[i];
    for (std::size_t i = 0; i < color_entry_count; ++i)
        scheme.entries[i] = get_i16(current, 2 * i);
}

void read_colors(color_scheme& scheme, const std::string& file_name) {
    const auto bytes = read_file_bytes(file_name, color_file_size);
    if (!bytes)
        critical_error(" Could not open color file! ");
    apply_color_file_bytes(scheme, bytes->data(), bytes->size());
}

bool write_colors(const color_scheme& scheme, const std::string& file_name) {
    return save_file_atomically(file_name, color_file_bytes(scheme));
}
