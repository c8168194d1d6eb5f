/*
 * Holds the three live schemes and overlays file bytes on them, falling back on bytes kept in
 * memory when a file cannot be opened or read. Resetting empties that memory, so keep_color_files
 * has to run after reset_color_schemes.
 */
#include "shell/color_scheme.hpp"

#include <map>
#include <optional>
#include <vector>

#include "screen/prompts.hpp"
#include "shell/file_io.hpp"

color_scheme ucolors = ucolors_at_start;
color_scheme dcolors = dcolors_at_start;
color_scheme icolors = icolors_at_start;

namespace {
std::map<std::string, std::vector<std::uint8_t>> kept_files;
}  // namespace

void reset_color_schemes() {
    ucolors = ucolors_at_start;
    dcolors = dcolors_at_start;
    icolors = icolors_at_start;
    kept_files.clear();
}

void keep_color_files() {
    // Other names get no fallback: read_colors ends the program when it cannot read one.
    for (const char* name : {"dcolors.mrv", "icolors.mrv"})
        if (auto bytes = read_file_bytes_unnoted(name, color_file_size))
            kept_files[name] = std::move(*bytes);
}

void read_colors(color_scheme& scheme, const std::string& file_name) {
    std::optional<std::vector<std::uint8_t>> bytes = read_file_bytes(file_name, color_file_size);
    if (!bytes) {
        const auto kept = kept_files.find(file_name);
        // critical_error throws, so past this check kept points at a real entry.
        if (kept == kept_files.end())
            critical_error(" Could not open color file! ");
        // Its refusal is no news: what the run read is used.
        forget_last_refusal();
        bytes = kept->second;
    }
    apply_color_file_bytes(scheme, bytes->data(), bytes->size());
}
