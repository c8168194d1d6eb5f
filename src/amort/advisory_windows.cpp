/*
 * Each advisory opens a bordered window, prints its fixed text around the entry's name, runs a key
 * prompt and closes the window again, so nothing stays open between calls.
 */
#include "amort/advisory_windows.hpp"

#include "screen/prompts.hpp"
#include "screen/window.hpp"

namespace {

constexpr int advisory_attr = 2;         // green on black
constexpr int advisory_border_attr = 7;  // light grey on black
constexpr int advisory_title_attr = 14;  // yellow on black

window* open_advisory(int row, int col, int width) {
    // Both texts hold nine line breaks, so ten lines against the height of 11 given here.
    window* w = wn_open(page_bordered, row, col, width, 11, advisory_attr, advisory_border_attr);
    if (w != nullptr)
        wn_titlea(w, " Tax Deferral Advisory ", advisory_title_attr);
    return w;
}

void close_advisory(window* w) {
    // The prompt runs before the close, while the text is still up.
    key_prompt('C');
    wn_close(w);
}

}  // namespace

void show_capital_advisory(const amort_invest& entry) {
    window* w = open_advisory(6, 35, 28);
    // With no window the advisory is skipped, prompt included.
    if (w == nullptr)
        return;
    wn_printf(w, "\n This investment: \n ");
    // Passed through %s, a percent sign in the name prints as itself; the name must end in a zero
    // byte.
    wn_printf(w, "%s", entry.name.data());
    wn_printf(w, "\n\n is costing you over $500   ");
    wn_printf(w, "\n per year in taxes.         ");
    wn_printf(w, "\n\n You may wish to switch     ");
    wn_printf(w, "\n this capital to a tax free   ");
    wn_printf(w, "\n or tax deferred investment.  ");
    close_advisory(w);
}

void show_contribution_advisory(const amort_invest& entry) {
    window* w = open_advisory(10, 6, 30);
    if (w == nullptr)
        return;
    wn_printf(w, "\n This Contribution: \n ");
    wn_printf(w, "%s", entry.name.data());
    wn_printf(w, "\n\n is costing you over $500 per ");
    wn_printf(w, "\n year in taxes.   ");
    wn_printf(w, "\n\n You may wish to decrease or  ");
    wn_printf(w, "\n switch this contribution to  ");
    wn_printf(w, "\n a before tax investment.     ");
    close_advisory(w);
}
