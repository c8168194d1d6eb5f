// A message of the screen's own in the key prompt's window: for news no prompt kind carries.
#pragma once

#include "screen/kit.hpp"
#include "screen/window.hpp"

// Shows the message (which starts with "\n", as the prompt messages do) on row 23 in the
// prompt's light green, waits for a key and returns its character (0 for keys without one).
inline int notice_prompt(const char* message) {
    window* w = wn_open(page_borderless, 23, 41, 35, 1, 10, 8);
    if (w != nullptr)
        wn_printf(w, "%s", message);
    const key k = kit_read_key();
    wn_close(w);
    return static_cast<signed char>(k.ch);
}
