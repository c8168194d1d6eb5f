// The thin layer over ncursesw. It is the only file that includes curses (whose names
// clash with the kit's), so the terminal's logic keeps to the program's own types.
// Curses starts and ends the terminal, reads its terminfo entry and decodes the keys;
// the cells are written by the program's own frame writer with the strings read here.
#pragma once

#include <span>
#include <string>

#include "terminal/key_decoder.hpp"
#include "terminal/terminal_strings.hpp"

namespace curses_io {

// Whether the terminal TERM names can show a full screen, found out from its terminfo
// entry before anything is sent to it.
enum class terminal_fit { usable, unknown_type, cannot_address };
terminal_fit check_terminal(const char* term_name);

// newterm on stdin and stdout, keys one at a time without echo (signals still come),
// Ctrl-S and Ctrl-Q keys rather than flow control, the keypad decoded with the
// sequences given added where the terminal's entry lacks them, the Escape delay short
// unless the user set ESCDELAY; then curses' own start (alternate screen, modes) sent.
bool open_screen(std::span<const key_sequence> extra_keys);
void close_screen();
int escape_delay_ms();

// How many colours the terminal's entry lists (0 for none).
int color_count();

// A terminfo string capability, empty when the terminal has none.
std::string capability(const char* name);
// One with one or two numbers (cup, csr), expanded.
std::string capability(const char* name, int a, int b);
// The control strings the frame writer sends, expanded from the terminal's entry.
terminal_strings strings_for_frames();

// The size curses found at the start.
int lines();
int cols();

enum class input_kind { none, character, function_key, resize };
// Waits up to timeout_ms (0: only what is already there) for one unit of input.
input_kind read_input(int timeout_ms, int& code);

}  // namespace curses_io
