// The loan formulas, apart from the screens that ask for their inputs and print them.
#pragma once

#include <cstdint>

// Durations are 16-bit months that the forms accept from 0 to 9999.
constexpr std::int16_t max_loan_duration = 9999;

// (1 + r)^-n: what a dollar paid n months from now is worth today at `rate` a month.
double loan_discount(double rate, int months);

// The monthly payment that retires `amount` in `months` at `rate` a month (a fraction).
// The payment form never passes a rate or a duration of 0.
double loan_payment(double amount, double rate, int months);

// Which rule settled a duration, for those who ask how it was found.
enum class duration_rule {
    truncated,     // the formula's months, truncated toward zero
    no_number,     // an input holds no number: 0
    no_amount,     // nothing owed: 0
    no_payment,    // nothing paid: never paid off, 9999
    never_covers,  // the payment does not get past the interest: 9999
    zero_rate,     // without interest: amount / payment, truncated
    negative,      // the formula fell below zero: 0
    beyond_field,  // more months than the field holds: 9999
};

// A duration with the figures it came from; those the rule did not reach are 0.
struct duration_steps {
    double left = 0.0;        // 1 - r P / M: the share of each payment left after interest
    double log_left = 0.0;    // log10 of it
    double log_growth = 0.0;  // log10(1 + r)
    double months = 0.0;      // -log_left / log_growth (amount / payment without interest)
    duration_rule rule = duration_rule::truncated;
    std::int16_t duration = 0;
};

duration_steps loan_duration_steps(double amount, double rate, double payment);

// Whole months (truncated) that `payment` takes to retire `amount` at `rate` a month,
// always within 0..9999: a payment that never retires the loan (not above the first
// month's interest) or that takes longer than the field holds gives 9999, inputs that
// hold no number give 0.
std::int16_t loan_duration(double amount, double rate, double payment);

// The duration form comes back, silently, while the first month's interest is greater
// than the payment: such a payment never retires the loan.
bool payment_below_interest(double amount, double rate, double payment);

// The amount that `months` payments of `payment` pay off at `rate` a month.
double loan_payoff(double payment, double rate, int months);

// The interest paid over the loan: every payment less the principal.
double loan_cost(int months, double payment, double amount);

// The duration a loan with neither a duration nor a payment gets from its amount.
std::int16_t default_duration(double amount);

// Where the cost calculator takes its duration from before it runs the payment calculator.
enum class cost_duration {
    record,               // the loan has a duration of its own
    duration_calculator,  // none, but a payment: the duration calculator finds it
    default_rule,         // neither: the default duration for its amount
};
cost_duration cost_duration_for(std::int16_t duration, double payment);
