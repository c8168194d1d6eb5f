// The prose of the commands' help, wrapped to fit a terminal of 80 columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

// Rewraps each run of lines that start in the first column (prose) to at most `width`
// columns; indented lines (lists, examples) and blank lines stay as they are.
std::string wrap_prose(std::string_view text, std::size_t width);

// The footer of the app and of every subcommand below it, wrapped with wrap_prose.
void wrap_footers(CLI::App& app, std::size_t width);
