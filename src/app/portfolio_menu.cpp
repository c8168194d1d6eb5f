/*
 * Runs the Portfolio pull-down, which reaches both registers and the three schedules from one
 * place. portfolio_menu gets a code from run_menu and hands it to act_on, then shows the menu
 * again until Escape. The menu works on a changeable copy of the items, and the constant table is
 * kept to restore them from.
 */
#include "app/portfolio_menu.hpp"

#include <array>

#include "amort/schedules.hpp"
#include "invest/load_save_investments.hpp"
#include "loans/load_save_debts.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"
#include "shell/help.hpp"

namespace {

// The schedules come first on the screen but carry codes 6 to 8.
constexpr std::array<menu_item, 9> portfolio_items_at_start{{
    {0, 1, ' ', "Amortize Net Worth", 6},
    {1, 1, ' ', "Amortize Invests", 7},
    {2, 1, ' ', "Amortize Loans", 8},
    {3, 1, ' ', "Help on Portfolio", 1},
    {4, 1, ' ', "Load Loans", 2},
    {5, 1, ' ', "Load Investments", 3},
    {6, 1, ' ', "Save Loans", 4},
    {7, 1, ' ', "Save Investments", 5},
    {0, 0, ' ', "", menu_escape},
}};

std::array<menu_item, 9> portfolio_items = portfolio_items_at_start;

// Goes by the item's code and not its row: Load Loans stands on row 4 but has code 2, so it
// arrives at load_debts.
void act_on(int code) {
    switch (code) {
        case 6:
            net_worth_amort();
            break;
        case 7:
            invest_amort();
            break;
        case 8:
            debt_amort();
            break;
        case 1:
            if (help_request("%port") == 0)
                critical_error(" Help return PORT. ");
            break;
        case 2:
            load_debts();
            break;
        case 3:
            load_investments();
            break;
        case 4:
            save_debts();
            break;
        case 5:
            save_investments();
            break;
        default:
            break;
    }
}

}  // namespace

menu_table portfolio_table{nullptr, 0, 0, 0, 7, portfolio_items};

void reset_portfolio_menu() {
    // The items are copied into the same array, not a new one, so the table's view of them stays
    // good; the table is then rebuilt to drop its own state.
    portfolio_items = portfolio_items_at_start;
    portfolio_table = menu_table{nullptr, 0, 0, 0, 7, portfolio_items};
}

void portfolio_menu() {
    for (;;) {
        // Colours are read from ucolors on every pass, unlike the Introduction and Help
        // pull-downs, which read them once when opened.
        const int code = run_menu(page_borderless, 6, 52, 20, 8, ucolors.menu_attr(),
                                  ucolors.menu_border_attr(), portfolio_table, 0);
        if (code == menu_escape)
            return;
        act_on(code);
    }
}
