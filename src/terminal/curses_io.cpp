#include "terminal/curses_io.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace curses_io {

namespace {

SCREEN* screen = nullptr;

// Padding ($<5>) is for terminals of the past; a pty and every terminal today ignore it,
// and sent as text it would show.
std::string without_padding(const char* s) {
    std::string out;
    if (s == nullptr)
        return out;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = p + 2;
            while (*close != '\0' && *close != '>')
                ++close;
            if (*close == '>') {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

const char* string_capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1))
        return nullptr;
    return value;
}

// A capability with one or two numbers (ints, as tiparm reads them), expanded; empty when
// the terminal lacks it.
std::string with_numbers(const char* cap, int a, int b = 0) {
    if (cap == nullptr)
        return {};
    return without_padding(tiparm(cap, a, b));
}

}  // namespace

bool open_screen(std::span<const key_sequence> extra_keys) {
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr)
        return false;
    set_term(screen);
    if (std::getenv("ESCDELAY") == nullptr)
        set_escdelay(25);
    // cbreak rather than raw: Ctrl-C, Ctrl-Z and Ctrl-\ stay signals.
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    // A sequence the entry binds to a name of its own (linux calls ESC [ Z "kcbt2") comes
    // as a code beyond KEY_MAX that says nothing of the key: bound again to the key meant.
    for (const key_sequence& k : extra_keys) {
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
    def_prog_mode();
    // Curses' own start: the alternate screen and its modes. The window stays untouched
    // from now on, so reading a key never makes curses draw over the frames.
    refresh();
    return true;
}

void close_screen() {
    if (screen == nullptr)
        return;
    endwin();
    delscreen(screen);
    screen = nullptr;
}

int escape_delay_ms() {
    return get_escdelay();
}

int color_count() {
    return std::max(tigetnum("colors"), 0);
}

std::string capability(const char* name) {
    return without_padding(string_capability(name));
}

std::string capability(const char* name, int a, int b) {
    return with_numbers(string_capability(name), a, b);
}

terminal_strings strings_for_frames() {
    terminal_strings t;
    // The terminal's entry stays loaded while the screen is open; its strings with it.
    t.move_to = [cup = string_capability("cup")](int row, int col) {
        return with_numbers(cup, row, col);
    };
    t.right_by = [cuf = string_capability("cuf")](int n) { return with_numbers(cuf, n); };
    if (const char* setaf = string_capability("setaf"); setaf != nullptr) {
        t.foreground = [setaf](int color) { return with_numbers(setaf, color); };
        t.background = [setab = string_capability("setab")](int color) {
            return with_numbers(setab, color);
        };
    }
    t.clear = capability("clear");
    t.plain = capability("sgr0");
    t.bold = capability("bold");
    t.dim = capability("dim");
    t.blink = capability("blink");
    t.reverse = capability("rev");
    t.hide_cursor = capability("civis");
    t.show_cursor = capability("cnorm");
    t.line_drawing_on = capability("smacs");
    t.line_drawing_off = capability("rmacs");
    const std::string acsc = capability("acsc");
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
        const auto vt = static_cast<unsigned char>(acsc[i]);
        if (vt < t.line_drawing.size())
            t.line_drawing[vt] = acsc[i + 1];
    }
    // Only the ECMA-48 form is of use: the program repeats characters of any width.
    t.repeats = with_numbers(string_capability("rep"), 'x', 3) == "x\x1b[2b";
    t.clears_in_color = tigetflag("bce") > 0;
    t.wraps_at_once = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    t.margins_off = capability("rmam");
    t.margins_on = capability("smam");
    t.insert_character = capability("ich1");
    if (t.insert_character.empty())
        t.insert_character = with_numbers(string_capability("ich"), 1);
    t.insert_on = capability("smir");
    t.insert_off = capability("rmir");
    t.clear_line_end = capability("el");
    t.clear_screen_end = capability("ed");
    return t;
}

int lines() {
    return LINES;
}

int cols() {
    return COLS;
}

input_kind read_input(int timeout_ms, int& code) {
    timeout(timeout_ms);
    wint_t wc = 0;
    const int r = get_wch(&wc);
    code = static_cast<int>(wc);
    if (r == ERR)
        return input_kind::none;
    if (r == KEY_CODE_YES)
        return wc == KEY_RESIZE ? input_kind::resize : input_kind::function_key;
    return input_kind::character;
}

}  // namespace curses_io
