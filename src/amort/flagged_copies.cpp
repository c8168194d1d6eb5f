#include "amort/flagged_copies.hpp"

#include <algorithm>

#include "invest/investment.hpp"
#include "loans/debt.hpp"
#include "screen/menu.hpp"
#include "screen/window.hpp"

namespace {

// A register's name may fill its field without a terminator (a file can hold anything);
// the working copy always ends in NUL.
void copy_name(const std::array<char, 32>& from, std::array<char, 32>& to) {
    std::copy(from.begin(), from.end(), to.begin());
    to.back() = '\0';
}

}  // namespace

std::int16_t copy_marked_debts(debt_work& work) {
    std::size_t filled = 0;
    for (int i = 0; i < debt_count; ++i) {
        const std::size_t position = debt_list_position(i);
        if (position >= debt_list.items.size() || debt_list.items[position].mark != 's')
            continue;
        const debt& d = dr.debts[static_cast<std::size_t>(i)];
        amort_debt& e = work[filled++];
        copy_name(d.name, e.name);
        e.amount = d.amount;
        e.rate = d.rate;
        e.payment = d.payment;
        e.deductible = d.deductible;
    }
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
        const investment& v = ir.invests[static_cast<std::size_t>(i)];
        amort_invest& e = work[filled++];
        copy_name(v.name, e.name);
        e.capital = v.capital;
        e.rate = v.rate;
        e.contribution = v.contribution;
        e.growth = v.growth;
        e.matched_fund = v.matched_fund;
        e.matching = v.matching;
        e.matching_rate = v.matching_rate;
        e.alt_rate = v.alt_rate;
        e.cycle = v.cycle;
        e.before_tax = v.before_tax;
        e.tax_status = v.tax_status;
    }
    return static_cast<std::int16_t>(filled) - 1;
}

std::int16_t copy_flagged_investments(invest_work& work) {
    run_menu(page_bordered, 3, 3, 72, 17, 0x20, 0x27, invest_list, 1);
    return copy_marked_investments(work);
}
