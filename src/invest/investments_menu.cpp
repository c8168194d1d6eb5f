/*
 * Runs the investment pull-down as a loop: run_menu returns a code, the switch calls the matching
 * screen or calculator, and the menu comes up again until Escape. select_investment is one of
 * those actions; it moves ci, the index of the current investment in ir.invests, and has the field
 * texts refreshed along with it, so that record and texts stay in step.
 */
#include "invest/investments_menu.hpp"

#include <string_view>

#include "amort/schedules.hpp"
#include "invest/invest_calculators.hpp"
#include "invest/invest_file.hpp"
#include "invest/invest_form.hpp"
#include "invest/investment.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/binary_fields.hpp"
#include "shell/color_scheme.hpp"
#include "shell/help.hpp"

void select_investment() {
    window* w = wn_open(page_bordered, 12, 7, 36, 5, icolors.window_attr(), icolors.border_attr());
    if (w == nullptr)
        critical_error(" wd1 not opened. ");
    wn_titlea(w, " Select an Investment. ", 14);
    wn_printf(w, "\n  The investment currently active");
    // A name read from a file may fill its field without a terminator.
    const std::string_view name = field_text(ir.invests[static_cast<std::size_t>(ci)].name);
    // The precision stops the read at the end of the view; printf takes it as an int, hence the
    // cast.
    wn_printf(w, "\n  in your portfolio is:\n  %.*s", static_cast<int>(name.size()), name.data());

    const int answer = key_prompt('S');
    if (answer == 's' || answer == 'S') {
        const int code = run_menu(page_bordered, 3, 4, 70, 17, 0x70, 0x17, invest_list, 1);
        // Escape leaves the investment that was current, with the texts it had.
        if (code >= 0 && code < investment_count) {
            // The code is the record's index itself, 0 to 19, so it is stored without an offset.
            ci = static_cast<std::int16_t>(code);
            refresh_invest_texts();
        }
    }
    wn_close(w);
}

void investments_menu() {
    // The flag is set before the read, so later openings of the menu keep the colours in memory
    // instead of reading the file again.
    if (icolors_loaded == 0) {
        icolors_loaded = 1;
        read_colors(icolors, "icolors.mrv");
    }
    for (;;) {
        const int code = run_menu(page_borderless, 6, 23, 17, 15, icolors.menu_attr(),
                                  icolors.menu_border_attr(), invest_menu, 0);
        switch (code) {
            case 1:
                // A return of 0 from the help request is treated as fatal.
                if (help_request("%investment") == 0)
                    critical_error(" Help return INVEST. ");
                break;
            case 2:
                enter_investment();
                break;
            case 3:
                enter_period();
                break;
            case 4:
                calc_present_value();
                break;
            case 5:
                calc_future_value();
                break;
            case 6:
                calc_fv_of_deposits();
                break;
            case 7:
                calc_deposits_for_fv();
                break;
            case 8:
                calc_compound_rate();
                break;
            case 9:
                calc_pv_of_payments();
                break;
            case 10:
                calc_withdrawals();
                break;
            case 11:
                calc_shrinking_fund();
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
            // A code without an action of its own just brings the menu up again.
            default:
                break;
        }
    }
}
