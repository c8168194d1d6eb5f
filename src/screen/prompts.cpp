#include "screen/prompts.hpp"

#include "screen/kit.hpp"
#include "screen/window.hpp"

void critical_error(const char* text) {
    window* w = wn_open(page_borderless, 23, 23, 45, 1, 12, 8);
    if (w != nullptr) {
        wn_printf(w, "\n Critical Error - %s", text);
        kit_read_key();
        wn_close(w);
    }
    throw program_exit{0, text};
}

namespace {
const char* prompt_message(int kind) {
    switch (kind & 0xFF) {
        case 'Q':
            return "\n Hit any key to continue (q=quit).";
        case 'S':
            return "\n Any key to continue (s=select new).";
        case 'P':
            return "\n Portfolio saved. Any key continues.";
        case 'R':
            return "\n Any key continues (s=save colors).";
        default:
            return "\n  Please hit any key to continue.";
    }
}
}  // namespace

int key_prompt(int kind) {
    // Without its window the prompt still waits: the screen beneath says what is going on,
    // and the caller's flow must not change because memory ran short.
    window* w = wn_open(page_borderless, 23, 41, 35, 1, 10, 8);
    if (w != nullptr)
        wn_printf(w, "%s", prompt_message(kind));
    const key k = kit_read_key();
    wn_close(w);
    return static_cast<signed char>(k.ch);
}
