#include "amort/net_worth_math.hpp"

#include <algorithm>
#include <span>

#include "amort/debt_schedule_math.hpp"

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

// The running amounts of a month, kept in locals while the entries are stepped: summed in
// the same order they are the same to the bit, without a chain of stores and loads.
struct month_sums {
    double capital;
    double matching;
    double tax_defer;
    double tax_saving;
    double total_contribution;
    double total_matching;
    double total_payment;
};

void step_investment(month_sums& s, double tax_rate, amort_invest& e,
                     advisory_handler& advisories) {
    const double interest = e.capital * e.rate;
    s.capital += interest + e.contribution;
    tax_investment_month(e, interest, tax_rate, s.tax_saving, s.tax_defer, advisories);
    e.capital = e.capital * (1.0 + e.rate);
    e.capital += e.contribution;

    const double matched = e.contribution * e.matching;
    const double fund_interest = e.matched_fund * e.matching_rate;
    s.tax_defer += (fund_interest + matched) * tax_rate;
    s.matching += fund_interest + matched;
    e.matched_fund += fund_interest + matched;
}

void step_loan(month_sums& s, double tax_rate, amort_debt& d, net_worth_handler& handler) {
    // Once a loan is paid off (or flagged with nothing owed) its payment goes on into Capital.
    if (d.amount <= 0.0) {
        s.capital += d.payment;
        return;
    }
    const double interest = d.amount * d.rate;
    s.tax_saving += interest * d.deductible * tax_rate;
    d.amount = d.amount * (1.0 + d.rate) - d.payment;
    if (d.amount < paid_off_below) {
        // The overpaid part of the last payment (or the rounding it left) goes into Capital
        // and out of Debt.
        s.capital -= d.amount;
        d.amount = 0.0;
    }
    if (d.amount == 0.0)
        handler.paid_off(d);
}

// The net worth handler told of the loans that a budget pays off.
class budget_payoffs final : public debt_payoff_handler {
  public:
    explicit budget_payoffs(net_worth_handler& handler) : handler_(handler) {}
    void paid_off(amort_debt& entry) override { handler_.paid_off(entry); }

  private:
    net_worth_handler& handler_;
};

}  // namespace

net_worth_row step_net_worth_month(net_worth_run& r, net_worth_handler& handler) {
    ++r.month_of_year;
    const bool year_ends = r.month_of_year == 12;
    const double tax_rate = r.tax_rate;
    month_sums s{r.capital,        r.matching,     r.tax_defer, r.tax_saving, r.total_contribution,
                 r.total_matching, r.total_payment};
    double owed = 0.0;  // Debt: what the loans owe at the month's end
    const int last = r.last;
    const bool one_budget = !r.payoff_order.empty();
    for (int i = 0; i <= last; ++i) {
        amort_invest& e = r.invests[static_cast<std::size_t>(i)];
        amort_debt& d = r.debts[static_cast<std::size_t>(i)];
        s.total_contribution += e.contribution;
        s.total_matching += e.matching * e.contribution;

        step_investment(s, tax_rate, e, handler);
        if (!one_budget) {
            s.total_payment += d.payment;
            step_loan(s, tax_rate, d, handler);
            owed += d.amount;
        }
    }
    if (one_budget) {
        // The whole budget is paid in; what the loans do not take goes on into Capital.
        const std::span<amort_debt> loans =
            std::span(r.debts).first(static_cast<std::size_t>(last + 1));
        const double cash = budget_of(loans, 0.0);
        budget_payoffs payoffs(handler);
        const budget_month paid = pay_from_budget(loans, r.payoff_order, cash, tax_rate, payoffs);
        s.total_payment += cash;
        s.capital += cash - paid.paid;
        s.tax_saving += paid.tax_saving;
        owed = paid.owed;
    }
    // A year's end raises the contributions, each after its own entry's month: no entry
    // reads another's, so once all are stepped.
    if (year_ends)
        for (int i = 0; i <= last; ++i) {
            amort_invest& e = r.invests[static_cast<std::size_t>(i)];
            e.contribution = e.contribution * (1.0 + e.growth);
        }
    r.capital = s.capital;
    r.matching = s.matching;
    r.tax_defer = s.tax_defer;
    r.tax_saving = s.tax_saving;
    r.total_contribution = s.total_contribution;
    r.total_matching = s.total_matching;
    r.total_payment = s.total_payment;
    r.debt = owed;
    r.net_worth = r.capital - r.debt + r.matching + r.tax_saving;

    return net_worth_row{r.net_worth,
                         r.capital,
                         r.matching,
                         r.tax_defer,
                         r.debt,
                         r.tax_saving,
                         guards_of(r.net_worth, r.capital, r.matching, r.tax_saving)};
}
