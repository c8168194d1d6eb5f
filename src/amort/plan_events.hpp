// A plan's dated events as the walk applies them: at the start of their month, in the order
// the plan gives them, on the run's working copies. The command line reads them from a plan
// file; the walk knows them only as these records.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "amort/amort_records.hpp"

enum class plan_event_kind {
    lump_sum,      // paid onto a loan's balance, once
    rate,          // a loan's yearly rate changes; recast or keep the payment
    payment,       // a loan's monthly payment changes
    contribution,  // an investment's monthly contribution changes
    withdraw,      // taken from an investment's capital each month from then on
};

struct plan_event {
    int month = 1;  // the month of the run it applies at the start of, from 1
    plan_event_kind kind = plan_event_kind::payment;
    int entry = 0;        // the working entry it changes (a loan or an investment)
    double amount = 0.0;  // dollars; for a rate, the yearly per cent
    bool recast = false;  // a rate change sets the level payment over the months left
    int term = 0;         // the loan's duration in months from month 1 (for a recast)
    std::string text;     // how the run names it: date, kind, name and figure
};

// What the run's withdrawals did: the months one could not be met in full.
struct withdrawal_record {
    double withdrawn = 0.0;
    double short_by = 0.0;
    int shortfall_months = 0;
    int first_shortfall = 0;  // the first month short; 0 when none
};

// Whether the event changes a loan (else an investment).
constexpr bool on_a_loan(plan_event_kind kind) {
    return kind == plan_event_kind::lump_sum || kind == plan_event_kind::rate ||
           kind == plan_event_kind::payment;
}

// The loan events of one loan entry, in their order: what a statement of that loan alone
// applies.
std::vector<plan_event> events_of_loan(std::span<const plan_event> events, int entry);

// The level monthly payment that pays `balance` off in `months` at `rate` a month, rounded
// up to the cent so the loan ends in its last month (the balance over the months at 0 %).
double recast_payment(double balance, double rate, int months);

// Applies a loan event to the loan at the start of month m. Returns what a lump sum paid
// (principal paid this month besides the budget), 0 for the other kinds; `rest` is what
// a lump sum larger than the balance did not need.
double apply_loan_event(const plan_event& e, amort_debt& loan, int m, double& rest);

// Applies an investment event: a contribution change now, or the withdrawal from now on.
void apply_invest_event(const plan_event& e, amort_invest& holding,
                        std::array<double, amort_entry_count>& withdrawal);

// Takes each month's withdrawals from the holdings' capital, never below 0; returns what was
// taken in all, and notes a shortfall of month m in the record and in `short_texts`.
double take_withdrawals(std::span<amort_invest> holdings,
                        const std::array<double, amort_entry_count>& withdrawal, int m,
                        withdrawal_record& record, std::vector<std::string>& short_texts);
