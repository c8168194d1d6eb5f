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

// A month of paying off on an equal budget: each loan owing pays its own payment out of
// `budget` (the same cash every month), and what is left (the extra, the payments of loans
// paid off, what a final payment did not need) goes to the loans of `order` that still owe,
// first to last, in the same month. The handler is told of each loan paid off; the payment
// it frees stays in the budget whatever it answers.
debt_month_row step_ordered_debt_month(debt_run& run, std::span<const int> order, double budget,
                                       debt_payoff_handler& payoff);

// The after-tax interest as a per cent of the average balance over the totals' span:
// 100 * (interest - tax saving) / (debt + principal / 2). With no balance to speak of
// (below half a cent, as once every loan is paid off) the figure is 0.
double aat_rate(const debt_totals& totals, double debt);

// Carries a paid-off entry's new payment on to the first entry owing more than it, and
// leaves the paid-off entry with no payment.
void roll_over_payment(debt_run& run, int paid_off);
