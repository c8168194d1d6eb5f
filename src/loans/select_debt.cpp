/*
 * Shows the name of the current debt and offers to replace it with another from a menu. The choice
 * goes into a shared index, so code that looks up the current debt afterwards, the loan
 * calculators included, works on the new one. A key other than s leaves the index and the texts as
 * they are.
 */
#include "loans/select_debt.hpp"

#include <string_view>

#include "loans/debt_state.hpp"
#include "screen/menu.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/binary_fields.hpp"
#include "shell/color_scheme.hpp"

void select_debt() {
    window* w = wn_open(page_bordered, 12, 7, 30, 5, dcolors.pair(background, character),
                        dcolors.pair(borderbkgrnd, border));
    if (w == nullptr)
        critical_error(" wd1 not opened. ");
    wn_titlea(w, " Select a Debt (Loan). ", dcolors.whole(title));
    wn_printf(w, "\n  The loan currently active");
    wn_printf(w, "\n  in your portfolio is:");
    wn_color(w, dcolors.whole(highlight));
    // A name read from a file may fill its field without a terminator.
    const std::string_view name = field_text(dr.debts[static_cast<std::size_t>(cd)].name);
    wn_printf(w, "\n  %.*s", static_cast<int>(name.size()), name.data());
    wn_color(w, dcolors.whole(character));

    const int answer = key_prompt('S');
    if (answer == 's' || answer == 'S') {
        const int code = run_menu(page_bordered, 3, 4, 70, 17, dcolors.pair(menu_backgr, menu_char),
                                  dcolors.pair(menu_bdrbk, menu_border), debt_list, 1);
        // Escape leaves the loan that was current, with the texts it had.
        if (code >= 0 && code < debt_count) {
            cd = static_cast<std::int16_t>(code);
            // Has to come after the index changes, since the texts are taken from the debt that is
            // current.
            refresh_debt_texts();
        }
    }
    wn_close(w);
}
