/*
 * Computes loan figures from its arguments alone, with no shared state. Rates are fractions a
 * month, so callers convert the yearly percentage first. Payment and payoff are inverses built on
 * the same discount factor, while the duration comes from one function that checks its cases in a
 * fixed order and records which one applied.
 */
#include "loans/loan_math.hpp"

#include <cmath>

double loan_discount(double rate, int months) {
    return std::pow(1.0 + rate, -months);
}

double loan_payment(double amount, double rate, int months) {
    return amount * rate / (1.0 - loan_discount(rate, months));
}

namespace {

// Takes the steps by value and hands them back, so the figures worked out so far go along with the
// answer.
duration_steps settled(duration_steps s, duration_rule rule, std::int16_t duration) {
    s.rule = rule;
    s.duration = duration;
    return s;
}

}  // namespace

duration_steps loan_duration_steps(double amount, double rate, double payment) {
    duration_steps s;
    // NaN is tested first because ordered comparisons with it are false, and it would slip through
    // the checks below.
    if (std::isnan(amount) || std::isnan(rate) || std::isnan(payment))
        return settled(s, duration_rule::no_number, 0);
    if (amount <= 0.0)
        return settled(s, duration_rule::no_amount, 0);
    if (payment <= 0.0)
        return settled(s, duration_rule::no_payment, max_loan_duration);
    duration_rule rule = duration_rule::truncated;
    if (rate == 0.0) {
        s.months = amount / payment;
        rule = duration_rule::zero_rate;
    } else {
        // For 1000 at 0.01 and a payment of 100, 0.9 is left, and 0.04576 / 0.00432 gives about
        // 10.59 months, cut to 10.
        s.left = 1.0 - rate * amount / payment;
        // At or below zero the payment never gets past the interest: the logarithm has no
        // finite value, and the loan is never paid off.
        if (!(s.left > 0.0))
            return settled(s, duration_rule::never_covers, max_loan_duration);
        s.log_left = std::log10(s.left);
        s.log_growth = std::log10(1.0 + rate);
        s.months = -s.log_left / s.log_growth;
    }
    if (std::isnan(s.months))
        return settled(s, duration_rule::no_number, 0);
    if (s.months < 0.0)
        return settled(s, duration_rule::negative, 0);
    // Catches infinity too, before the cast to 16 bits, which could not hold it.
    if (!(s.months < max_loan_duration))
        return settled(s, duration_rule::beyond_field, max_loan_duration);
    return settled(s, rule, static_cast<std::int16_t>(s.months));
}

std::int16_t loan_duration(double amount, double rate, double payment) {
    return loan_duration_steps(amount, rate, payment).duration;
}

bool payment_below_interest(double amount, double rate, double payment) {
    return amount * rate > payment;
}

double loan_payoff(double payment, double rate, int months) {
    return (1.0 - loan_discount(rate, months)) / rate * payment;
}

double loan_cost(int months, double payment, double amount) {
    return months * payment - amount;
}

// The limits are exclusive: 4999.99 gives 36 months, 5000 gives 48.
std::int16_t default_duration(double amount) {
    if (amount < 5000)
        return 36;
    if (amount < 10000)
        return 48;
    if (amount < 20000)
        return 120;
    if (amount < 100000)
        return 240;
    return 360;
}

// A duration above 0 wins even when there is a payment as well.
cost_duration cost_duration_for(std::int16_t duration, double payment) {
    if (duration > 0)
        return cost_duration::record;
    return payment > 0 ? cost_duration::duration_calculator : cost_duration::default_rule;
}
