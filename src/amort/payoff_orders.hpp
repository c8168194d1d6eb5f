// Three ways to pay off a set of loans, run month by month to the end: the debt schedule's
// own rollover, and the two orders people argue about, avalanche (the dearest loan after
// tax first) and snowball (the smallest balance first).
#pragma once

#include <span>
#include <vector>

#include "amort/amort_records.hpp"
#include "amort/debt_schedule_math.hpp"

// What a way of paying off cost, and when each loan (in the order given) was paid off.
struct payoff_outcome {
    int months = 0;  // until free of debt; 0 when not within the period
    double interest = 0.0;
    double tax_saving = 0.0;
    std::vector<int> paid_off_month;  // 0 when not within the period
    double after_tax_interest() const { return interest - tax_saving; }
};

// A loan's payment covers its first month's interest, so its balance falls month by month.
bool covers_interest(const amort_debt& loan);

// The interest per month left after the tax saving on its deductible share.
double after_tax_rate(const amort_debt& loan, double tax_rate);

// Indices into `loans`: the highest after-tax rate first, or the smallest balance first;
// loans alike stay in the order given.
std::vector<int> avalanche_order(std::span<const amort_debt> loans, double tax_rate);
std::vector<int> snowball_order(std::span<const amort_debt> loans);

// The debt schedule as it runs, over at most `longest` months: the extra is added to the
// first loan's payment, and each paid-off window is answered by `keep`.
payoff_outcome run_rollover(std::span<const amort_debt> loans, double extra, double tax_rate,
                            int longest, debt_payoff_handler& keep);

// Each loan pays its own payment; the extra, and every payment freed by a paid-off loan from
// the month it is freed, go to the first loan of `order` that still owes.
payoff_outcome run_payoff_order(std::span<const amort_debt> loans, std::span<const int> order,
                                double extra, double tax_rate, int longest);
