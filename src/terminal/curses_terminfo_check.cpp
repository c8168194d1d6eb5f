// The terminal's terminfo entry read on its own, before curses takes the terminal over:
// apart from curses_io.cpp because term.h defines names (lines, columns) that file uses.
#include "terminal/curses_io.hpp"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace curses_io {

namespace {

bool has_string(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

terminal_fit check_terminal(const char* term_name) {
    int error = 0;
    if (setupterm(term_name, STDOUT_FILENO, &error) != OK)
        return error == 1 ? terminal_fit::cannot_address : terminal_fit::unknown_type;
    // Without cursor addressing and a clear, every screen would run blind.
    const bool addressable = has_string("cup") && has_string("clear");
    del_curterm(cur_term);
    return addressable ? terminal_fit::usable : terminal_fit::cannot_address;
}

}  // namespace curses_io
