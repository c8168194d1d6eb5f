/*
 * Computes the time-value formulas on plain numbers, with the rate as a fraction per month.
 * Results pass through checked, which turns an unusable number into an answer kind instead of an
 * error. The two rule functions decide when a shrinking fund needs something other than its
 * general formula.
 */
#include "invest/invest_math.hpp"

#include <cmath>

namespace {

// A result no one can use (an overflowed power, a division that went wrong, a number
// wider than any field) is reported as too large rather than printed.
invest_answer checked(double value) {
    // The finite test is needed besides the limit, since a NaN compares false with any limit. The
    // limit itself is already too large.
    if (!std::isfinite(value) || std::fabs(value) >= invest_answer_limit)
        return {answer_kind::too_large, 0.0};
    return {answer_kind::number, value};
}

double growth(double rate, double months) {
    return compound_growth(rate, months);
}

}  // namespace

double compound_growth(double rate, double months) {
    return std::pow(1.0 + rate, months);
}

// Months are tested first, so 0 months at a rate of 0 never reaches the division by months.
fund_rule withdrawals_rule(double rate, int months) {
    if (months <= 0)
        return fund_rule::no_months;
    return rate == 0.0 ? fund_rule::zero_rate : fund_rule::formula;
}

// Needs no case for 0 months: the formula then gives 0 by itself.
fund_rule shrinking_fund_rule(double rate) {
    return rate == 0.0 ? fund_rule::zero_rate : fund_rule::formula;
}

// A present value of 0 with a positive future value divides to infinity, which checked reports as
// too large.
invest_answer compound_rate(double present, double future, int months) {
    return checked(std::pow(future / present, 1.0 / static_cast<double>(months)) - 1.0);
}

invest_answer future_value_of(double present, double rate, int months) {
    return checked(present * growth(rate, months));
}

invest_answer future_value_of_deposits(double deposit, double rate, int months) {
    return checked(deposit / rate * (growth(rate, months + 1.0) - rate - 1.0));
}

invest_answer deposits_for_future_value(double future, double rate, int months) {
    return checked(future * rate / (growth(rate, months + 1.0) - rate - 1.0));
}

invest_answer present_value_of(double future, double rate, int months) {
    return checked(future * growth(rate, -static_cast<double>(months)));
}

invest_answer present_value_of_payments(double payment, double rate, int months) {
    return checked(payment * (1.0 - growth(rate, -static_cast<double>(months))) / rate);
}

invest_answer shrinking_fund_withdrawals(double principal, double rate, int months) {
    switch (withdrawals_rule(rate, months)) {
        case fund_rule::no_months:
            return {answer_kind::no_months, 0.0};
        case fund_rule::zero_rate:
            return checked(principal / months);
        case fund_rule::formula:
            break;
    }
    // The general formula divides by growth - 1, which is 0 at a rate of 0. For 1000 at 0.01 over
    // 2 months it gives about 507.51.
    return checked(principal * (rate / (growth(rate, months) - 1.0) + rate));
}

// The inverse of shrinking_fund_withdrawals: 100 a month at 0.01 for 2 months needs about 197.04,
// and at a rate of 0 exactly 200.
invest_answer shrinking_fund_for(double withdrawal, double rate, int months) {
    if (shrinking_fund_rule(rate) == fund_rule::zero_rate)
        return checked(withdrawal * months);
    return checked(withdrawal / rate * (1.0 - 1.0 / growth(rate, months)));
}
