#include "loans/loan_math.hpp"

#include <cmath>

double loan_payment(double amount, double rate, int months) {
    return amount * rate / (1.0 - std::pow(1.0 + rate, -months));
}

std::int16_t loan_duration(double amount, double rate, double payment) {
    if (std::isnan(amount) || std::isnan(rate) || std::isnan(payment))
        return 0;
    if (amount <= 0.0)
        return 0;
    if (payment <= 0.0)
        return max_loan_duration;
    double months = 0.0;
    if (rate == 0.0) {
        months = amount / payment;
    } else {
        const double left = 1.0 - rate * amount / payment;
        // At or below zero the payment never gets past the interest: the logarithm has no
        // finite value, and the loan is never paid off.
        if (!(left > 0.0))
            return max_loan_duration;
        months = -std::log10(left) / std::log10(1.0 + rate);
    }
    if (std::isnan(months) || months < 0.0)
        return 0;
    if (!(months < max_loan_duration))
        return max_loan_duration;
    return static_cast<std::int16_t>(months);
}

double loan_payoff(double payment, double rate, int months) {
    return (1.0 - std::pow(1.0 + rate, -months)) / rate * payment;
}

double loan_cost(int months, double payment, double amount) {
    return months * payment - amount;
}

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
