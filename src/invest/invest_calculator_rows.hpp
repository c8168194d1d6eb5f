// The investment calculators, a row each: the Investments pull-down, the screens (bound to
// the ids in app/calculator_screens.cpp) and `marvo explain` read them from here. A new
// calculator is a row, its math and its test.
#pragma once

#include <array>

#include "invest/invest_calc_forms.hpp"
#include "shell/calculator_row.hpp"

enum class invest_calculator {
    compound_rate,
    future_value,
    fv_of_deposits,
    deposits_for_fv,
    present_value,
    pv_of_payments,
    withdrawals,
    shrinking_fund,
};

using invest_calculator_row = calculator_row<invest_calculator, invest_forms::calc_screen>;

// In the order `marvo explain --help` lists them; the codes follow the pull-down's actions,
// not its lines (invest_state.cpp places the other items of the menu among them).
inline constexpr std::array invest_calculator_rows{
    invest_calculator_row{invest_calculator::compound_rate,
                          "compound-rate",
                          {"Compound Rate", 8, 1},
                          "The monthly rate that grows a present to a future value",
                          "Compound rate: the monthly rate r that grows PV into FV in n months:\n"
                          "  r = (FV / PV)^(1 / n) - 1",
                          &invest_forms::compound_rate_screen},
    invest_calculator_row{invest_calculator::future_value,
                          "future-value",
                          {"Future Value", 5, 3},
                          "What a present value grows into",
                          "Future value: what PV grows into in n months at r a month:\n"
                          "  FV = PV * (1 + r)^n",
                          &invest_forms::future_value_screen},
    invest_calculator_row{invest_calculator::fv_of_deposits,
                          "fv-of-deposits",
                          {"FV of Deposits", 6, 4},
                          "What monthly deposits grow into",
                          "Future value of deposits: what a deposit M at the start of each month "
                          "grows into:\n  FV = (M / r) * ((1 + r)^(n + 1) - r - 1)",
                          &invest_forms::fv_of_deposits_screen},
    invest_calculator_row{invest_calculator::deposits_for_fv,
                          "deposits-for-fv",
                          {"Deposits for FV", 7, 5},
                          "The monthly deposit that grows into a future value",
                          "Deposits for a future value: the deposit M at the start of each month "
                          "that grows into FV:\n  M = FV * r / ((1 + r)^(n + 1) - r - 1)",
                          &invest_forms::deposits_for_fv_screen},
    invest_calculator_row{invest_calculator::present_value,
                          "present-value",
                          {"Present Value", 4, 9},
                          "What a future value is worth today",
                          "Present value: what FV, n months from now, is worth today:\n"
                          "  PV = FV * (1 + r)^-n, and the capital becomes PV",
                          &invest_forms::present_value_screen},
    invest_calculator_row{
        invest_calculator::pv_of_payments,
        "pv-of-payments",
        {"PV of Payments", 9, 10},
        "What monthly payments are worth today",
        "Present value of payments: what n monthly payments of M are worth today:\n"
        "  PV = M * (1 - (1 + r)^-n) / r, and the capital becomes PV",
        &invest_forms::pv_of_payments_screen},
    invest_calculator_row{invest_calculator::withdrawals,
                          "withdrawals",
                          {"Withdrawals", 10, 14},
                          "The monthly withdrawal a principal supports",
                          "Shrinking fund withdrawals: what a principal FV pays out each month for "
                          "n months:\n  M = FV * (r / ((1 + r)^n - 1) + r)",
                          &invest_forms::withdrawals_screen},
    invest_calculator_row{invest_calculator::shrinking_fund,
                          "shrinking-fund",
                          {"Shrinking Fund", 11, 13},
                          "The fund that supports a monthly withdrawal",
                          "Shrinking fund: the fund FV that pays M each month for n months:\n"
                          "  FV = (M / r) * (1 - 1 / (1 + r)^n)",
                          &invest_forms::shrinking_fund_screen},
};

static_assert(rows_are_distinct(invest_calculator_rows));
