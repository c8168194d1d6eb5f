// The forms of the investment calculators: their windows, and the fields each asks for
// with the limits and error texts it accepts them by. The screens define their forms from
// these, and the command line checks its inputs against the same limits.
#pragma once

#include <array>
#include <span>

#include "invest/invest_texts.hpp"

namespace invest_forms {

// The record fields a calculator's form can edit; each has its text and its help.
enum class target { present_value, future_value, period, rate, contribution };

// The text of the set a field of that target shows and edits.
inline std::span<char> text_of(invest_text_set& texts, target t) {
    // The span views a buffer inside texts and owns nothing, so texts must outlive it. The
    // contribution case leaves the switch for the return below it, which gives the function a
    // value on every path.
    switch (t) {
        case target::present_value:
            return texts.present_value;
        case target::future_value:
            return texts.future_value;
        case target::period:
            return texts.period;
        case target::rate:
            return texts.rate;
        case target::contribution:
            break;
    }
    return texts.contribution;
}

// One input line of a calculator. The tables below fill it by position, so the order of these
// members matters: swapping min and max, both doubles, would still compile and turn the accepted
// range around.
struct calc_field {
    // Selects the record field, its text and its help, and with them the kind of input: a period
    // is read as an integer, the others as a double with two decimals.
    target what;
    const char* prompt;
    int row;
    int col;
    int width;
    // The limits are in the unit that is typed, not the one that is stored: 99.99 for a rate is
    // percent per year, while the record ends up with 99.99 / 1200. For a period define_field
    // casts both limits to int, so a fraction in them would be cut off.
    double min;
    double max;
    const char* error;
};

// What run_calculator_form needs to put one calculator on the screen. The formula and the wording
// of the answer are not here; they stay with the function that runs the screen.
struct calc_screen {
    int row;
    int col;
    int width;
    int height;
    const char* title;
    // True switches wn_wrap on for the window before its form is defined.
    bool wrap;
    // Passed to critical_error when the window cannot be opened; form_text is passed to open_form.
    const char* window_text;
    const char* form_text;
    // The size passed to open_form, not the number of inputs: the screens below give two more than
    // they have fields, 5 for three and 3 for one. It is set by hand, and nothing ties it to the
    // length of fields.
    int slots;
    // A view of one of the arrays below, not a copy. It stays valid because those arrays have
    // static storage; a temporary array would leave it dangling. The position of a field in it
    // becomes its slot number in the form.
    std::span<const calc_field> fields;
};

inline constexpr const char* valid_value = " You must enter a valid value. ";
inline constexpr const char* over_zero = " # MUST be > 0 & < 100 ";
inline constexpr const char* over_one = " # MUST be > 1 ";

// The rate is the unknown here, so there is no rate field and run_calculator_form leaves the
// stored rate alone. The present value starts at one cent because compound_rate divides by it.
inline constexpr std::array compound_rate_fields{
    calc_field{target::present_value, "Given: $", 2, 3, 10, 0.01, 99999999.0, " # MUST be > $.01 "},
    calc_field{target::period, "to be cashed in, in: ", 3, 3, 5, 2, 999, over_one},
    calc_field{target::future_value, "for: $", 4, 3, 10, 0.0, 99999999.0, valid_value},
};
// One row taller than the screens with a one-line answer, since the result is printed on two
// lines, per month and per year.
inline constexpr calc_screen compound_rate_screen{6,
                                                  4,
                                                  52,
                                                  9,
                                                  " Calculate Compound Interest Rate ",
                                                  false,
                                                  " wt1 not opened. ",
                                                  " Compound Interest form not opened. ",
                                                  5,
                                                  compound_rate_fields};

// Zero months is accepted here because nothing is computed from the period at this point; a
// calculator run later applies its own range to it.
inline constexpr std::array period_fields{
    calc_field{target::period, "Number of Months: ", 1, 2, 5, 0, 9999, valid_value},
};
// Only three rows high: the window closes as soon as the form is accepted, so it needs no room for
// an answer.
inline constexpr calc_screen period_screen{9,
                                           7,
                                           27,
                                           3,
                                           " Enter Evaluation Period ",
                                           false,
                                           " wp not opened. ",
                                           " Period form not opened. ",
                                           3,
                                           period_fields};

// Zero is accepted for the rate and the period because the formula only multiplies by (1 + rate)
// to the power of the months, which is 1 in both cases and returns the present value unchanged.
inline constexpr std::array future_value_fields{
    calc_field{target::present_value, "The value of: $", 2, 3, 10, 0.0, 99999999.0, valid_value},
    calc_field{target::period, "cashed in after: ", 3, 3, 5, 0, 9999, valid_value},
    calc_field{target::rate, "given an interest rate: %", 4, 3, 5, 0.0, 99.99, valid_value},
};
inline constexpr calc_screen future_value_screen{6,
                                                 9,
                                                 36,
                                                 8,
                                                 " Calculate Future Value ",
                                                 false,
                                                 " wf1 not opened. ",
                                                 " Future Value form not opened. ",
                                                 5,
                                                 future_value_fields};

// The rate cannot be zero because future_value_of_deposits divides by it. At the lower limit of
// 0.01 percent per year the divisor is about 0.0000083.
inline constexpr std::array fv_of_deposits_fields{
    calc_field{target::contribution, "A regular contribution of: $", 2, 3, 8, 0.0, 999999.0,
               valid_value},
    calc_field{target::rate, "at an interest rate of: %", 3, 3, 5, 0.01, 99.99, over_zero},
    calc_field{target::period, "for: ", 4, 3, 5, 1, 9999, over_one},
};
inline constexpr calc_screen fv_of_deposits_screen{6,
                                                   9,
                                                   42,
                                                   8,
                                                   " Calculate Future Value of Payments ",
                                                   true,
                                                   " wf1 not opened. ",
                                                   " Future Value Payment form not opened. ",
                                                   5,
                                                   fv_of_deposits_fields};

// Both lower limits keep the divisor (1 + rate)^(months + 1) - rate - 1 away from zero: it
// vanishes at a rate of 0 and also at 0 months, where the power is just 1 + rate.
inline constexpr std::array deposits_for_fv_fields{
    calc_field{target::future_value, "In order to get: $", 2, 3, 10, 0.0, 99999999.0, valid_value},
    calc_field{target::period, "after: ", 3, 3, 5, 1, 9999, over_one},
    calc_field{target::rate, "given an interest rate of: %", 4, 3, 5, 0.01, 99.99, over_zero},
};
inline constexpr calc_screen deposits_for_fv_screen{
    6,
    9,
    43,
    8,
    " Present Contribution for Future Value ",
    true,
    " ws1 not opened. ",
    " ir.invests[ci].contribution value form not opened. ",
    5,
    deposits_for_fv_fields};

// Discounting uses a negative power and never divides by the rate, so a rate of 0 is accepted and
// gives back the future value itself.
inline constexpr std::array present_value_fields{
    calc_field{target::future_value, "The present value of: $", 2, 3, 10, 0.0, 99999999.0,
               valid_value},
    calc_field{target::period, "to be delivered in: ", 3, 3, 5, 0, 9999, valid_value},
    calc_field{target::rate, "given an interest rate of: %", 4, 3, 5, 0.0, 99.99, valid_value},
};
inline constexpr calc_screen present_value_screen{6,
                                                  9,
                                                  39,
                                                  8,
                                                  " Present Value of Future Promise ",
                                                  true,
                                                  " ws1 not opened. ",
                                                  " Present value form not opened. ",
                                                  5,
                                                  present_value_fields};

// The rate is a divisor in present_value_of_payments, so its range starts above zero. A period of
// 0 is harmless: the factor 1 - (1 + rate)^0 is 0 and so is the answer.
inline constexpr std::array pv_of_payments_fields{
    calc_field{target::contribution, "Today's value of: $", 2, 3, 8, 0.0, 999999.0, valid_value},
    calc_field{target::period, "to be paid for: ", 3, 3, 5, 0, 9999, valid_value},
    calc_field{target::rate, "given an interest rate of: %", 4, 3, 5, 0.1, 99.9, over_zero},
};
inline constexpr calc_screen pv_of_payments_screen{6,
                                                   9,
                                                   38,
                                                   8,
                                                   " Present Value of Periodic Payments ",
                                                   true,
                                                   " wv1 not opened. ",
                                                   " Payment value form not opened. ",
                                                   5,
                                                   pv_of_payments_fields};

// The principal is kept in the record's future value, not in its present value or capital. A rate
// or a period of 0 may be entered, because shrinking_fund_withdrawals handles both apart from its
// formula.
inline constexpr std::array withdrawals_fields{
    calc_field{target::future_value, "The principal of: $", 2, 3, 10, 0.0, 99999999.0, valid_value},
    calc_field{target::period, "for: ", 3, 3, 5, 0, 9999, valid_value},
    calc_field{target::rate, "given an interest rate of: %", 4, 3, 5, 0.0, 99.99, valid_value},
};
// The answer takes two lines, as does the notice for a period of 0 months, hence the height of 9.
inline constexpr calc_screen withdrawals_screen{6,
                                                9,
                                                39,
                                                9,
                                                " Shrinking Fund Withdrawals ",
                                                true,
                                                " ws1 not opened. ",
                                                " Present value form not opened. ",
                                                5,
                                                withdrawals_fields};

// The reverse of the withdrawals form: the contribution is the amount taken out each month, and
// the principal is what gets computed. A rate of 0 is accepted because shrinking_fund_for then
// multiplies instead of dividing.
inline constexpr std::array shrinking_fund_fields{
    calc_field{target::contribution, "To withdraw: $", 2, 3, 8, 0.0, 99999.0, valid_value},
    calc_field{target::period, "for: ", 3, 3, 5, 0, 9999, valid_value},
    calc_field{target::rate, "given an interest rate of: %", 4, 3, 5, 0.0, 99.99, valid_value},
};
inline constexpr calc_screen shrinking_fund_screen{6,
                                                   9,
                                                   39,
                                                   9,
                                                   " Shrinking Fund ",
                                                   true,
                                                   " ws1 not opened. ",
                                                   " Present value form not opened. ",
                                                   5,
                                                   shrinking_fund_fields};

}  // namespace invest_forms
