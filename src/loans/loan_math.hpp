// The loan formulas, apart from the screens that ask for their inputs and print them.
#pragma once

#include <cstdint>

// Durations are 16-bit months that the forms accept from 0 to 9999.
constexpr std::int16_t max_loan_duration = 9999;

// The monthly payment that retires `amount` in `months` at `rate` a month (a fraction).
// The payment form never passes a rate or a duration of 0.
double loan_payment(double amount, double rate, int months);

// Whole months (truncated) that `payment` takes to retire `amount` at `rate` a month,
// always within 0..9999: a payment that never retires the loan (not above the first
// month's interest) or that takes longer than the field holds gives 9999, inputs that
// hold no number give 0.
std::int16_t loan_duration(double amount, double rate, double payment);

// The amount that `months` payments of `payment` pay off at `rate` a month.
double loan_payoff(double payment, double rate, int months);

// The interest paid over the loan: every payment less the principal.
double loan_cost(int months, double payment, double amount);

// The duration a loan with neither a duration nor a payment gets from its amount.
std::int16_t default_duration(double amount);
