// Where the default colour files and the help files come from.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The folders looked in, in order: the installed data folder beside the binary
// (../share/marvo, so an installed tree can be moved) and the build tree's data folder.
std::vector<std::filesystem::path> data_dir_candidates();

// The first candidate that holds the help text; nothing when none does.
std::optional<std::filesystem::path> find_data_dir();
