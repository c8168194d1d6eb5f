// The terminal for people: ncursesw starts it and decodes the keys, the frame writer
// draws the grid; resize, suspend, Ctrl-L and every signal that ends the program handled.
#pragma once

#include <memory>
#include <string>

#include "screen/terminal.hpp"

class curses_terminal final : public terminal {
  public:
    curses_terminal();
    ~curses_terminal() override;
    curses_terminal(const curses_terminal&) = delete;
    curses_terminal& operator=(const curses_terminal&) = delete;

    // Takes the terminal over (alternate screen, keys one at a time without echo,
    // colours, handlers that give the terminal back on a signal or a crash). Returns why
    // it cannot, for the user (stdin or stdout not a terminal, TERM unset or unknown, a
    // terminal that cannot place the cursor), and nothing is sent to it then; empty when
    // the terminal is the program's.
    std::string start();
    // Gives the terminal back as it was (modes, cursor, the shell's screen); safe to
    // call more than once.
    void stop();

    // Sends only the cells that differ from what was last sent, and the cursor.
    void present(const cell_grid& grid) override;
    // Waits for a key, without waking until input or a signal comes. A resize, Ctrl-L or
    // a return from suspension redraws the screen completely and goes on waiting; while
    // the terminal is too small for the screen, keys typed are dropped.
    key read_key() override;
    void beep() override;

  private:
    struct impl;
    std::unique_ptr<impl> impl_;
};
