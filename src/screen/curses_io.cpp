/*
 * Wraps ncursesw in plain functions that take and return the program's own types. open_screen
 * comes first, since the drawing, colour and input calls work on the screen it creates;
 * close_screen ends the session and gives the terminal back. Drawing calls change curses' own
 * picture, which reaches the terminal at a refresh. Styles arrive as cell_style and are turned
 * into curses attributes here.
 */
#include "screen/curses_io.hpp"

// Has to stand before the include: it makes curses.h declare the wide-character calls used below,
// such as get_wch and setcchar.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace curses_io {

namespace {

// Null while no screen is open, which lets close_screen be called twice or after a failed start.
SCREEN* screen = nullptr;

// A switch rather than a constant table, because curses fills in the ACS values at run time, once
// the terminal is set up.
chtype acs_for(line_piece p) {
    switch (p) {
        case line_piece::upper_left:
            return ACS_ULCORNER;
        case line_piece::upper_right:
            return ACS_URCORNER;
        case line_piece::lower_left:
            return ACS_LLCORNER;
        case line_piece::lower_right:
            return ACS_LRCORNER;
        case line_piece::horizontal:
            return ACS_HLINE;
        case line_piece::vertical:
            return ACS_VLINE;
        case line_piece::tee_left:
            return ACS_LTEE;
        case line_piece::tee_right:
            return ACS_RTEE;
        case line_piece::tee_top:
            return ACS_TTEE;
        case line_piece::tee_bottom:
            return ACS_BTEE;
        case line_piece::cross:
            return ACS_PLUS;
        case line_piece::light_shade:
            return ACS_BOARD;
        case line_piece::medium_shade:
            return ACS_CKBOARD;
        case line_piece::full_block:
            return ACS_BLOCK;
        case line_piece::none:
            break;
    }
    return ' ';
}

attr_t rendition(const cell_style& s) {
    attr_t a = A_NORMAL;
    if (s.bold)
        a |= A_BOLD;
    if (s.dim)
        a |= A_DIM;
    if (s.blink)
        a |= A_BLINK;
    if (s.reverse)
        a |= A_REVERSE;
    return a;
}

}  // namespace

bool open_screen(std::span<const key_sequence> extra_keys) {
    // newterm reports failure by returning null, where initscr would end the program.
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr)
        return false;
    set_term(screen);
    if (std::getenv("ESCDELAY") == nullptr)
        set_escdelay(25);
    // cbreak rather than raw: Ctrl-C, Ctrl-Z and Ctrl-\ stay signals.
    cbreak();
    noecho();
    // Enter then arrives as a carriage return, not translated to a newline.
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    // A sequence the entry binds to a name of its own (linux calls ESC [ Z "kcbt2") comes
    // as a code beyond KEY_MAX that says nothing of the key: bound again to the key meant.
    for (const key_sequence& k : extra_keys) {
        // key_defined gives 0 for an unbound sequence and -1 for one that is the start of a longer
        // binding; -1 and ordinary key codes are left alone.
        const int bound = key_defined(k.text);
        if (bound == 0 || bound > KEY_MAX)
            define_key(k.text, k.code);
    }
    // Without XON/XOFF, Ctrl-S reaches the program instead of freezing the screen. Kept
    // as curses' program mode, so that every return to the program's modes keeps it off;
    // the shell's modes, kept by curses at the start, still have it on.
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    }
    // Has to follow tcsetattr, because it saves the modes in force at this moment.
    def_prog_mode();
    return true;
}

void close_screen() {
    if (screen == nullptr)
        return;
    // The cursor may have been hidden, so it is shown again before the terminal goes back to the
    // shell.
    curs_set(1);
    endwin();
    delscreen(screen);
    screen = nullptr;
}

int escape_delay_ms() {
    return get_escdelay();
}

color_support start_colors() {
    if (!has_colors() || start_color() != OK)
        return {};
    // COLORS and COLOR_PAIRS are set by start_color, so they are read after it.
    return {COLORS, COLOR_PAIRS};
}

void pin_default_colors_white_on_black() {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
}

void define_pair(short pair, short fg, short bg) {
    init_pair(pair, fg, bg);
}

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr returns null for a capability that is absent and -1 for a name that is not a string
    // capability; both become an empty string.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1))
        return {};
    return value;
}

int lines() {
    return LINES;
}

int cols() {
    return COLS;
}

void resize(int rows, int columns) {
    resizeterm(rows, columns);
}

void erase_all() {
    erase();
}

void force_repaint() {
    clearok(curscr, TRUE);
}

void put_wide(int row, int col, char32_t ch, const cell_style& s) {
    // setcchar expects a wide string, hence the terminator after the single character.
    const std::array<wchar_t, 2> text = {static_cast<wchar_t>(ch), L'\0'};
    cchar_t cc{};
    setcchar(&cc, text.data(), rendition(s), s.pair, nullptr);
    mvadd_wch(row, col, &cc);
}

void put_narrow(int row, int col, line_piece piece, char ascii, const cell_style& s) {
    // The cast through unsigned char keeps a character above 127 from sign-extending into the
    // attribute bits.
    const chtype ch = piece != line_piece::none
                          ? acs_for(piece)
                          : static_cast<chtype>(static_cast<unsigned char>(ascii));
    mvaddch(row, col, ch | rendition(s) | static_cast<chtype>(COLOR_PAIR(s.pair)));
}

void put_text(int row, int col, const char* text, int max_chars) {
    mvaddnstr(row, col, text, max_chars);
}

void place_cursor(int row, int col) {
    move(row, col);
}

void set_cursor_visible(bool visible) {
    curs_set(visible ? 1 : 0);
}

void cursor_shown_behind_curses() {
    curs_set(1);
}

void refresh_screen() {
    refresh();
}

void ring_bell() {
    beep();
}

input_kind read_input(int timeout_ms, int& code) {
    // Set anew on every call because curses keeps the timeout; a negative value would wait without
    // limit.
    timeout(timeout_ms);
    wint_t wc = 0;
    const int r = get_wch(&wc);
    code = static_cast<int>(wc);
    if (r == ERR)
        return input_kind::none;
    // A size change arrives as a key code too and is told apart here, so callers need not know
    // KEY_RESIZE.
    if (r == KEY_CODE_YES)
        return wc == KEY_RESIZE ? input_kind::resize : input_kind::function_key;
    return input_kind::character;
}

}  // namespace curses_io
