/*
 * Shows the Loans pull-down in a loop, starting the action of each chosen code until Escape
 * returns to the caller. The schedule, the form, help and the register files are handled by their
 * codes here, and what is left is looked up among the loan calculators' rows. A case added here
 * hides a calculator row with the same code.
 */
#include "app/loans_menu.hpp"

#include "amort/schedules.hpp"
#include "app/calculator_screens.hpp"
#include "loans/debt_form.hpp"
#include "loans/debt_state.hpp"
#include "loans/load_save_debts.hpp"
#include "loans/loan_calculator_rows.hpp"
#include "loans/select_debt.hpp"
#include "screen/menu.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"
#include "shell/help.hpp"
#include "shell/pull_down.hpp"

void loans_menu() {
    if (dcolors_loaded == 0) {
        // Marked as loaded before the read, so the colour file is not tried again at the next
        // opening.
        dcolors_loaded = 1;
        read_colors(dcolors, "dcolors.mrv");
    }
    for (;;) {
        const int code = run_menu(page_borderless, 6, 41, 12, lines(debt_menu),
                                  dcolors.pair(menu_backgr, menu_char),
                                  dcolors.pair(menu_bdrbk, menu_border), debt_menu, 0);
        switch (code) {
            case 1:
                debt_amort();
                break;
            case 4:
                enter_debt();
                break;
            case 5:
                if (help_request("%debt") == 0)
                    critical_error(" Help return DEBT. ");
                break;
            case 6:
                load_debts();
                break;
            case 9:
                save_debts();
                break;
            case 10:
                select_debt();
                break;
            case menu_escape:
                return;
            default:
                run_calculator_of_code(loan_calculator_rows, code);
                break;
        }
    }
}
