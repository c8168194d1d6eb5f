/*
 * Holds the three live schemes that the colour editor changes in place; each has its start values
 * until read_colors lays a file's bytes over them.
 */
#include "shell/color_scheme.hpp"

#include "screen/prompts.hpp"
#include "shell/file_io.hpp"

color_scheme ucolors = ucolors_at_start;
color_scheme dcolors = dcolors_at_start;
color_scheme icolors = icolors_at_start;

void reset_color_schemes() {
    ucolors = ucolors_at_start;
    dcolors = dcolors_at_start;
    icolors = icolors_at_start;
}

void read_colors(color_scheme& scheme, const std::string& file_name) {
    // Bytes past the 26th are not read.
    const auto bytes = read_file_bytes(file_name, color_file_size);
    if (!bytes)
        critical_error(" Could not open color file! ");
    apply_color_file_bytes(scheme, bytes->data(), bytes->size());
}
