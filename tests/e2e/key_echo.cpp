// The curses terminal alone, for the key journeys: shows the last key it read as
// "count:scan,ch" on the top row, and ends on the key q.
#include <cstdio>
#include <string>

#include "terminal/curses_terminal.hpp"

int main() {
    curses_terminal term;
    if (const std::string why = term.start(); !why.empty()) {
        std::fprintf(stderr, "key_echo: %s\n", why.c_str());
        return 2;
    }
    cell_grid grid;
    grid.cursor.visible = false;
    std::string shown = "ready";
    for (int count = 1;; ++count) {
        for (int c = 0; c < screen_cols; ++c) {
            const auto i = static_cast<std::size_t>(c);
            grid.put(0, c, i < shown.size() ? static_cast<std::uint8_t>(shown[i]) : ' ', 7);
        }
        term.present(grid);
        const key k = term.read_key();
        if (k.ch == 'q')
            break;
        shown = std::to_string(count) + ":" + std::to_string(k.scan) + "," + std::to_string(k.ch);
    }
    term.stop();
    return 0;
}
