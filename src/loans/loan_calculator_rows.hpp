// The loan calculators, a row each: the Loans pull-down, the screens (bound to the ids in
// app/calculator_screens.cpp) and `marvo explain` read them from here. A new calculator is
// a row, its math and its test.
#pragma once

#include <array>

#include "loans/loan_calc_fields.hpp"
#include "shell/calculator_row.hpp"

enum class loan_calculator { payment, duration, payoff, cost };

using loan_calculator_row = calculator_row<loan_calculator, loan_form_fields>;

// In the order `marvo explain --help` lists them. The pull-down's lines are in alphabetical
// order (debt_state.cpp places the other items of the menu among them).
inline constexpr std::array loan_calculator_rows{
    loan_calculator_row{
        loan_calculator::payment,
        "payment",
        {"Payment", 7, 6},
        "The monthly payment that retires a loan",
        "Loan payment: the monthly payment M that retires P in n months at r a month:\n"
        "  M = P * r / (1 - (1 + r)^-n)",
        &payment_form_fields},
    loan_calculator_row{
        loan_calculator::duration,
        "duration",
        {"Duration", 3, 2},
        "The months a payment takes to retire a loan",
        "Loan duration: the months n that a payment M takes to retire P at r a month:\n"
        "  n = -log10(1 - r * P / M) / log10(1 + r), truncated",
        &duration_form_fields},
    loan_calculator_row{loan_calculator::payoff,
                        "payoff",
                        {"Payoff", 8, 7},
                        "The amount a series of payments pays off",
                        "Loan payoff: the amount P that n payments of M pay off at r a month:\n"
                        "  P = (1 - (1 + r)^-n) / r * M",
                        &payoff_form_fields},
    // Cost asks no form: it runs the duration calculator when it must, then the payment's.
    loan_calculator_row{
        loan_calculator::cost,
        "cost",
        {"Cost", 2, 1},
        "The interest paid over a loan",
        "Loan cost: the interest paid over the loan, the payments less the principal:\n"
        "  cost = n * M - P, with M from the payment calculator",
        nullptr},
};

static_assert(rows_are_distinct(loan_calculator_rows));
