// The thin layer over ncursesw. It is the only file that includes curses (whose names
// clash with the kit's), so the terminal's logic keeps to the program's own types.
#pragma once

#include <span>
#include <string>

#include "screen/color_map.hpp"
#include "screen/cp437.hpp"
#include "screen/key_decoder.hpp"

namespace curses_io {

// Whether the terminal TERM names can show a full screen, found out from its terminfo
// entry before anything is sent to it.
enum class terminal_fit { usable, unknown_type, cannot_address };
terminal_fit check_terminal(const char* term_name);

// newterm on stdin and stdout, keys one at a time without echo (signals still come),
// Ctrl-S and Ctrl-Q keys rather than flow control, the keypad decoded with the
// sequences given added where the terminal's entry lacks them, the Escape delay short
// unless the user set ESCDELAY.
bool open_screen(std::span<const key_sequence> extra_keys);
void close_screen();
int escape_delay_ms();

// Starts colours and tells how many the terminal has: {colours, pairs}, or {0, 0}.
struct color_support {
    int colors = 0;
    int pairs = 0;
};
color_support start_colors();
// Pair 0 is white on black from now on (eight-colour terminals use it as such).
void pin_default_colors_white_on_black();
void define_pair(short pair, short fg, short bg);

// A terminfo string capability, empty when the terminal has none.
std::string capability(const char* name);

int lines();
int cols();
// Tells curses of a size found out behind its back (while the program was stopped).
void resize(int rows, int columns);

void erase_all();
// The next refresh sends the whole screen, whatever curses believes is shown.
void force_repaint();
void put_wide(int row, int col, char32_t ch, const cell_style& s);
// For a locale without Unicode: a line-drawing piece when there is one, else the ASCII
// stand-in.
void put_narrow(int row, int col, line_piece piece, char ascii, const cell_style& s);
void put_text(int row, int col, const char* text, int max_chars);
void place_cursor(int row, int col);
void set_cursor_visible(bool visible);
// Someone else showed the cursor behind curses' back (the shell while the program was
// stopped): curses believes it shown again, so that hiding it is sent.
void cursor_shown_behind_curses();
void refresh_screen();
void ring_bell();

enum class input_kind { none, character, function_key, resize };
// Waits up to timeout_ms (0: only what is already there) for one unit of input.
input_kind read_input(int timeout_ms, int& code);

}  // namespace curses_io
