#include "invest/select_investment.hpp"

#include <string_view>

#include "invest/invest_state.hpp"
#include "screen/menu.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/binary_fields.hpp"
#include "shell/color_scheme.hpp"

void select_investment() {
    window* w = wn_open(page_bordered, 12, 7, 36, 5, icolors.window_attr(), icolors.border_attr());
    if (w == nullptr)
        critical_error(" wd1 not opened. ");
    wn_titlea(w, " Select an Investment. ", 14);
    wn_printf(w, "\n  The investment currently active");
    // A name read from a file may fill its field without a terminator.
    const std::string_view name = field_text(ir.invests[static_cast<std::size_t>(ci)].name);
    wn_printf(w, "\n  in your portfolio is:\n  %.*s", static_cast<int>(name.size()), name.data());

    const int answer = key_prompt('S');
    if (answer == 's' || answer == 'S') {
        const int code = run_menu(page_bordered, 3, 4, 70, 17, 0x70, 0x17, invest_list, 1);
        // Escape leaves the investment that was current, with the texts it had.
        if (code >= 0 && code < investment_count) {
            ci = static_cast<std::int16_t>(code);
            refresh_invest_texts();
        }
    }
    wn_close(w);
}
