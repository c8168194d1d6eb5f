/*
 * Runs the Loans pull-down until Escape, starting one loan function for each code and then showing
 * the menu again. Its colours come from dcolors, filled from a file on the first opening and kept
 * from then on. The cases match the codes in debt_menu, so a code changed there has to be changed
 * here too.
 */
#include "app/loans_menu.hpp"

#include "amort/schedules.hpp"
#include "loans/debt_form.hpp"
#include "loans/debt_state.hpp"
#include "loans/load_save_debts.hpp"
#include "loans/loan_calculators.hpp"
#include "loans/select_debt.hpp"
#include "screen/menu.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"
#include "shell/help.hpp"

void loans_menu() {
    if (dcolors_loaded == 0) {
        // Raised before the read, so a second opening does not read the file again and overwrite
        // the colours in use.
        dcolors_loaded = 1;
        read_colors(dcolors, "dcolors.mrv");
    }
    for (;;) {
        // Both colour pairs are worked out afresh on each pass, so a change to dcolors takes
        // effect at the next showing.
        const int code =
            run_menu(page_borderless, 6, 41, 12, 10, dcolors.pair(menu_backgr, menu_char),
                     dcolors.pair(menu_bdrbk, menu_border), debt_menu, 0);
        switch (code) {
            case 1:
                debt_amort();
                break;
            case 2:
                calc_loan_cost();
                break;
            case 3:
                calc_loan_duration();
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
            case 7:
                calc_loan_payment();
                break;
            case 8:
                calc_loan_payoff();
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
                break;
        }
    }
}
