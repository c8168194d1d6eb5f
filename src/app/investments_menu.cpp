/*
 * Shows the Investments pull-down, starts the action of the chosen code and shows the menu again
 * until Escape. Forms, help, the register files and the schedule have codes handled here; the
 * other codes go to the calculator rows, where a code of no row runs nothing. A new item therefore
 * needs a code that no case or row already uses.
 */
#include "app/investments_menu.hpp"

#include "amort/schedules.hpp"
#include "app/calculator_screens.hpp"
#include "invest/invest_calculator_rows.hpp"
#include "invest/invest_calculators.hpp"
#include "invest/invest_form.hpp"
#include "invest/invest_state.hpp"
#include "invest/load_save_investments.hpp"
#include "invest/select_investment.hpp"
#include "screen/menu.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"
#include "shell/help.hpp"
#include "shell/pull_down.hpp"

void investments_menu() {
    if (icolors_loaded == 0) {
        // The flag is set before the read, so the next opening skips the file whatever this read
        // came to.
        icolors_loaded = 1;
        read_colors(icolors, "icolors.mrv");
    }
    for (;;) {
        const int code = run_menu(page_borderless, 6, 23, 17, lines(invest_menu),
                                  icolors.menu_attr(), icolors.menu_border_attr(), invest_menu, 0);
        switch (code) {
            case 1:
                if (help_request("%investment") == 0)
                    critical_error(" Help return INVEST. ");
                break;
            case 2:
                enter_investment();
                break;
            case 3:
                enter_period();
                break;
            case 12:
                load_investments();
                break;
            case 13:
                save_investments();
                break;
            case 14:
                select_investment();
                break;
            case 15:
                invest_amort();
                break;
            case menu_escape:
                return;
            default:
                run_calculator_of_code(invest_calculator_rows, code);
                break;
        }
    }
}
