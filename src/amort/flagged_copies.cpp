/*
 * Lets the user mark records in a selection list, then goes through the register in its own order
 * and packs the records marked 's' into the front of a working copy. Loans and investments take
 * the same path. The marks stay in the shared lists, so the copying can also run without the menu.
 */
#include "amort/flagged_copies.hpp"

#include "amort/working_entries.hpp"

#include "invest/invest_state.hpp"
#include "loans/debt_state.hpp"
#include "screen/menu.hpp"
#include "screen/window.hpp"

std::int16_t copy_marked_debts(debt_work& work) {
    std::size_t filled = 0;
    for (int i = 0; i < debt_count; ++i) {
        const std::size_t position = debt_list_position(i);
        if (position >= debt_list.items.size() || debt_list.items[position].mark != 's')
            continue;
        work[filled++] = working_debt(dr.debts[static_cast<std::size_t>(i)]);
    }
    // Loans 0 and 3 marked fill entries 0 and 1 and give 1; no mark gives -1.
    return static_cast<std::int16_t>(filled) - 1;
}

std::int16_t copy_flagged_debts(debt_work& work) {
    run_menu(page_bordered, 3, 3, 72, 17, 71, 64, debt_list, 1);
    return copy_marked_debts(work);
}

std::int16_t copy_marked_investments(invest_work& work) {
    std::size_t filled = 0;
    for (int i = 0; i < investment_count; ++i) {
        const std::size_t position = invest_list_position(i);
        if (position >= invest_list.items.size() || invest_list.items[position].mark != 's')
            continue;
        // The advisory flags stay as the caller set them.
        amort_invest& e = work[filled++];
        // The assignment below replaces the whole entry, flags included, so both are kept aside
        // first.
        const std::int16_t contrib_advised = e.contrib_advised;
        const std::int16_t capital_advised = e.capital_advised;
        e = working_investment(ir.invests[static_cast<std::size_t>(i)]);
        e.contrib_advised = contrib_advised;
        e.capital_advised = capital_advised;
    }
    return static_cast<std::int16_t>(filled) - 1;
}

std::int16_t copy_flagged_investments(invest_work& work) {
    run_menu(page_bordered, 3, 3, 72, 17, 0x20, 0x27, invest_list, 1);
    return copy_marked_investments(work);
}
