/*
 * Shows the greeting in a window of its own, waits for a key and closes it; run_marvo calls it at
 * both ends of a run, and the Introduction's Message item calls it in between.
 */
#include "app/app.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"

void welcome() {
    window* w = wn_open(page_bordered, 3, 3, 72, 17, 14, 2);
    if (w == nullptr)
        critical_error(" w1 not opened in mrv. ");
    wn_titlea(w, " Go for the Green ", 4);
    wn_wrap(w, 1);
    wn_printf(w, "\n Hello!\n        Welcome to:");
    wn_color(w, 10, 2);
    wn_printf(w, "\n                    the - Ledgerine!");
    wn_color(w, 6, 0);
    wn_printf(w, "\n\n Menus operate with arrow, ESC, and Enter Keys!");
    key_prompt('C');
    wn_close(w);
}
