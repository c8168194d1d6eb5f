// The debt schedule's arithmetic: one month over the working copy, apart from any screen.
#pragma once

#include <cstdint>
#include <span>

#include "amort/amort_records.hpp"

// Payment, principal, interest and tax saving, summed over a month, a year or a run.
struct debt_totals {
    double payment = 0.0;
    double principal = 0.0;
    double interest = 0.0;
    double tax_saving = 0.0;
};

// What a month of the schedule asks of the user when a loan is paid off: the answer is the
// entry's new payment, written into entry.payment (0 carries nothing on).
class debt_payoff_handler {
  public:
    virtual void paid_off(amort_debt& entry) = 0;
    virtual ~debt_payoff_handler() = default;
};

// One run of the debt schedule: the working copy, its last index and the running amounts.
struct debt_run {
    debt_work entries{};
    int last = -1;          // entries 0 to last take part; -1 when nothing is flagged
    double tax_rate = 0.0;  // the marginal rate, as a fraction
    double debt = 0.0;
    debt_totals month{};
    debt_totals year{};
    debt_totals run{};
    std::int16_t month_of_year = 0;  // 0 at the start of a page, 12 at a year's end
};

// Sets up a run over entries 0 to last of the copy: Debt is the sum of their balances.
debt_run start_debt_run(const debt_work& entries, int last, double tax_rate);

// What one month's row shows.
struct debt_month_row {
    double debt = 0.0;
    debt_totals month{};
    double aat_rate = 0.0;
};

// Steps every entry through month m in order; a new page (month_of_year 0) starts the
// year's totals afresh. Calls the handler for each loan that reaches exactly 0.
debt_month_row step_debt_month(debt_run& run, debt_payoff_handler& payoff);

// What a month paid from one budget did, summed over its loans.
struct budget_month {
    double paid = 0.0;  // what the loans took: principal plus interest
    double principal = 0.0;
    double interest = 0.0;
    double tax_saving = 0.0;
    double owed = 0.0;  // what the loans owe at the month's end
};

// The budget of a month: the extra and every loan's payment, a paid-off loan's as its
// paid-off answer left it.
double budget_of(std::span<const amort_debt> loans, double extra);

// A month of paying the loans from one budget: every loan owing is charged its interest,
// then each pays its own payment (or what it owes, when less) out of the budget, in the
// loans' order, and what is left (the extra, the payments of loans paid off, what a final
// payment did not need) goes in the same month to the loans of `order` that still owe, first
// to last. The budget left over is not paid. The handler is told of each loan paid off; the
// payment it leaves the loan is what the loan brings to the budget from the next month on.
budget_month pay_from_budget(std::span<amort_debt> loans, std::span<const int> order, double budget,
                             double tax_rate, debt_payoff_handler& payoff);

// The debt schedule's month paid from one budget (budget_of the loans and the extra, spent
// by pay_from_budget), with its totals.
debt_month_row step_ordered_debt_month(debt_run& run, std::span<const int> order, double extra,
                                       debt_payoff_handler& payoff);

// The after-tax interest as a per cent of the average balance over the totals' span:
// 100 * (interest - tax saving) / (debt + principal / 2). With no balance to speak of
// (below half a cent, as once every loan is paid off) the figure is 0.
double aat_rate(const debt_totals& totals, double debt);

// Carries a paid-off entry's new payment on to the first entry owing more than it, and
// leaves the paid-off entry with no payment.
void roll_over_payment(debt_run& run, int paid_off);
