/*
 * Moves the register ir between memory and the investment file. Loading ends in select_investment,
 * so the list lines are rewritten from the new names before that screen can show them.
 */
#include "invest/load_save_investments.hpp"

#include "invest/invest_file.hpp"
#include "invest/invest_state.hpp"
#include "invest/select_investment.hpp"
#include "screen/prompts.hpp"
#include "shell/notice_prompt.hpp"

void load_investments() {
    if (!read_invest_file(invest_file_name, ir))
        critical_error(" Could not open invest file! ");
    for (int i = investment_count - 1; i >= 0; --i)
        set_invest_line(i);
    select_investment();
}

void save_investments() {
    if (write_invest_file(invest_file_name, ir))
        key_prompt('P');
    else
        notice_prompt(investments_not_saved_message);
}
