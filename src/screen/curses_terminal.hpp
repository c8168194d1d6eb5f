// The terminal for people: ncursesw, colours, glyphs, key decoding, resize and restore.
#pragma once

#include <memory>

#include "screen/terminal.hpp"

class curses_terminal final : public terminal {
public:
    curses_terminal();
    ~curses_terminal() override;
    curses_terminal(const curses_terminal&) = delete;
    curses_terminal& operator=(const curses_terminal&) = delete;

    // Takes the terminal over (alternate screen, raw keys, colours); false when stdin or
    // stdout is not a terminal curses can drive.
    bool start();
    // Gives the terminal back as it was; safe to call more than once.
    void stop();

    void present(const cell_grid& grid) override;
    key read_key() override;

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};
