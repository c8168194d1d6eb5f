// The kit's program-wide state: the screen grid, the terminal that presents it, and the
// exit that critical errors and the normal end unwind through.
#pragma once

#include <string>
#include <string_view>

#include "screen/cells.hpp"
#include "screen/keys.hpp"
#include "screen/terminal.hpp"

// Thrown by critical_error and caught in main, so that every way out restores the
// terminal and tests can observe the end of the program as a value.
struct program_exit {
    int status;
    std::string message;  // the critical error's text, empty after a normal end
};

// Connects the kit to a terminal and clears every window: the start of a run (or a test).
void kit_attach(terminal& term);
// Frees every window left open and lets go of the terminal: the end of a run (or a test).
void kit_detach();
cell_grid& kit_screen();

// Sends the grid to the terminal and reads one key: every wait for the user goes here.
key kit_read_key();
// Sends the grid to the terminal without waiting.
void kit_flush();
// Sounds the terminal's bell.
void kit_beep();

// The hardware cursor, as the help viewer saves and restores it.
hardware_cursor kit_cursor();
void kit_set_cursor(const hardware_cursor& c);

// Writes text on the plain console (outside every window) at the hardware cursor, in
// white on black, as a program's standard output would appear before its windows are
// drawn; "\n" moves to the next row and scrolls the screen at the bottom.
void kit_console_write(std::string_view text);

// Test hook: lets the next `count` window openings succeed and then fails them, as a
// machine out of memory would. A negative count (the default) never fails.
void kit_limit_windows(int count);
