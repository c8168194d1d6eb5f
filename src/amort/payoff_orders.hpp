// Three orders to pay off a set of loans in, on the same cash each month: the list's own,
// and the two people argue about, avalanche (the dearest loan after tax first) and
// snowball (the smallest balance first).
#pragma once

#include "amort/plan_events.hpp"

#include <array>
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

// The interest per month left after the tax saving on its deductible share.
double after_tax_rate(const amort_debt& loan, double tax_rate);

// Indices into `loans`: the list order; the highest after-tax rate first; the smallest
// balance first. Loans alike stay in the order given.
std::vector<int> list_order(std::size_t count);
std::vector<int> avalanche_order(std::span<const amort_debt> loans, double tax_rate);
std::vector<int> snowball_order(std::span<const amort_debt> loans);

// The debt walk on an equal budget over at most `longest` months: every month the loans'
// own payments and the extra are spent, each loan paying its own and the rest going to the
// first loan of `order` that still owes, also what a final payment did not need.
// A plan's events (their entries index `loans`) apply on the way, as in the schedule.
payoff_outcome run_payoff_order(std::span<const amort_debt> loans, std::span<const int> order,
                                double extra, double tax_rate, int longest,
                                std::span<const plan_event> events = {});

// The three orders (list, avalanche, snowball) over the loans that some order pays off
// within `longest` months; the others, indices into `loans`, are left out. Without a
// loan any order pays off, `loans` is empty.
struct payoff_comparison {
    std::vector<amort_debt> loans;
    std::vector<std::size_t> left_out;
    std::array<payoff_outcome, 3> ways;
};
payoff_comparison compare_payoff_orders(std::span<const amort_debt> loans, double extra,
                                        double tax_rate, int longest,
                                        std::span<const plan_event> events = {});
