// The time-value formulas of the investment calculators, apart from the screens that ask
// for their inputs and print their answers. Rates are monthly fractions, periods months.
#pragma once

// What a calculator has to show: a number, or why there is none.
enum class answer_kind {
    number,     // value holds the result
    too_large,  // a power or the result is beyond what a double or a field can hold
    no_months,  // the formula needs at least one month
};

struct invest_answer {
    answer_kind kind = answer_kind::number;
    double value = 0.0;
    friend bool operator==(const invest_answer&, const invest_answer&) = default;
};

// Results at or beyond this size count as too large: no field of the forms holds them, and
// printed whole they would run over the calculators' windows.
constexpr double invest_answer_limit = 1e15;

// (1 + r)^n in double precision with a double exponent: every power of these formulas.
double compound_growth(double rate, double months);

// The two shrinking-fund formulas divide by the rate (and the withdrawals by the months):
// which limit takes the formula's place.
enum class fund_rule { formula, no_months, zero_rate };
fund_rule withdrawals_rule(double rate, int months);
fund_rule shrinking_fund_rule(double rate);

// r = (FV / PV)^(1 / n) - 1: the monthly rate that grows `present` into `future` over n.
invest_answer compound_rate(double present, double future, int months);
// FV = PV (1 + r)^n.
invest_answer future_value_of(double present, double rate, int months);
// FV = (M / r) ((1 + r)^(n + 1) - r - 1): deposits at the start of each month.
invest_answer future_value_of_deposits(double deposit, double rate, int months);
// M = FV r / ((1 + r)^(n + 1) - r - 1): the deposit that grows into `future`.
invest_answer deposits_for_future_value(double future, double rate, int months);
// PV = FV (1 + r)^(-n).
invest_answer present_value_of(double future, double rate, int months);
// PV = M (1 - (1 + r)^(-n)) / r.
invest_answer present_value_of_payments(double payment, double rate, int months);
// M = FV (r / ((1 + r)^n - 1) + r): what `principal` pays out each month for n months;
// FV / n without interest, and no answer for no months.
invest_answer shrinking_fund_withdrawals(double principal, double rate, int months);
// FV = (M / r) (1 - 1 / (1 + r)^n): the fund that pays `withdrawal` for n months; M n
// without interest.
invest_answer shrinking_fund_for(double withdrawal, double rate, int months);
