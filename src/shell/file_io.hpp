// Whole-file reads and the save that never destroys what was saved before.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reads at most `limit` bytes of a file; nothing when it cannot be opened.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::string& name,
                                                         std::size_t limit);

// Writes the bytes to a temporary file beside `name` and renames it over `name`, so a
// failure at any point leaves the previous file as it was. False when anything failed.
bool save_file_atomically(const std::string& name, std::span<const std::uint8_t> bytes);
