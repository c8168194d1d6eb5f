#include "amort/net_worth_math.hpp"

#include <algorithm>

net_worth_run start_net_worth_run(const invest_work& invests, int last_invest,
                                  const debt_work& debts, int last_debt, double tax_rate) {
    net_worth_run r;
    r.invests = invests;
    r.debts = debts;
    r.last = std::max({last_invest, last_debt, 0});
    r.tax_rate = tax_rate;
    for (int i = 0; i <= r.last; ++i) {
        r.capital += invests[static_cast<std::size_t>(i)].capital;
        r.matching += invests[static_cast<std::size_t>(i)].matched_fund;
        r.debt += debts[static_cast<std::size_t>(i)].amount;
    }
    r.net_worth = r.capital - r.debt + r.matching;
    return r;
}

namespace {

void step_investment(net_worth_run& r, amort_invest& e, advisory_handler& advisories) {
    const double interest = e.capital * e.rate;
    r.capital += interest + e.contribution;
    tax_investment_month(e, interest, r.tax_rate, r.tax_saving, r.tax_defer, advisories);
    e.capital = e.capital * (1.0 + e.rate);
    e.capital += e.contribution;

    const double matched = e.contribution * e.matching;
    const double fund_interest = e.matched_fund * e.matching_rate;
    r.tax_defer += (fund_interest + matched) * r.tax_rate;
    r.matching += fund_interest + matched;
    e.matched_fund += fund_interest + matched;
}

void step_loan(net_worth_run& r, amort_debt& d, net_worth_handler& handler) {
    // Once a loan is paid off (or flagged with nothing owed) its payment goes on into Capital.
    if (d.amount <= 0.0) {
        r.capital += d.payment;
        return;
    }
    const double interest = d.amount * d.rate;
    r.tax_saving += interest * d.deductible * r.tax_rate;
    r.debt += interest - d.payment;
    d.amount = d.amount * (1.0 + d.rate) - d.payment;
    if (d.amount < paid_off_below) {
        // The overpaid part of the last payment (or the rounding it left) goes into Capital
        // and out of Debt.
        r.capital -= d.amount;
        r.debt -= d.amount;
        d.amount = 0.0;
    }
    if (d.amount == 0.0)
        handler.paid_off(d);
}

}  // namespace

net_worth_row step_net_worth_month(net_worth_run& r, net_worth_handler& handler) {
    ++r.month_of_year;
    for (int i = 0; i <= r.last; ++i) {
        amort_invest& e = r.invests[static_cast<std::size_t>(i)];
        amort_debt& d = r.debts[static_cast<std::size_t>(i)];
        r.total_contribution += e.contribution;
        r.total_payment += d.payment;
        r.total_matching += e.matching * e.contribution;

        step_investment(r, e, handler);
        step_loan(r, d, handler);

        if (r.month_of_year == 12)
            e.contribution = e.contribution * (1.0 + e.growth);
    }
    r.debt = owed_by(r.debts, r.last);
    r.net_worth = r.capital - r.debt + r.matching + r.tax_saving;

    net_worth_row row{r.net_worth, r.capital, r.matching, r.tax_defer, r.debt, r.tax_saving, {}};
    if (r.net_worth > 999999999.0)
        row.guards.add("\n Net Worth now over 1 billion. ");
    if (r.capital > 999999999.0)
        row.guards.add("\n Capital now over 1 billion. ");
    if (r.matching > 99999999.0)
        row.guards.add("\n Matching fund now over 100 millions. ");
    if (r.tax_saving > 99999999.0)
        row.guards.add("\n Tax Savings now over 100 millions. ");
    return row;
}
