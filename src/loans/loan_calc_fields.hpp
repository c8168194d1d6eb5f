// The fields of the loan calculators' forms: what each asks, where, and what it accepts.
// The screens define their forms from these, and the command line checks its inputs
// against the same limits and error texts.
#pragma once

struct loan_field {
    const char* prompt;
    int row;
    int width;
    int decimals;  // 0 for the 16-bit duration fields
    double min;    // inclusive
    double max;    // inclusive
    const char* help;
    const char* error;
};

namespace loan_field_text {
inline constexpr const char* amount_help = " The current amount of debt. ";
inline constexpr const char* rate_help = " The current annual interest rate. ";
inline constexpr const char* payment_help = " The monthly payment (should be > interest). ";
inline constexpr const char* duration_help = " The duration of this loan, in months. ";
inline constexpr const char* valid_error = " You must enter a valid value. ";
inline constexpr const char* rate_error = " # MUST be > 0 & < 100 ";
}  // namespace loan_field_text

// Each form's three fields in their order; every field sits in column 3.
struct loan_form_fields {
    loan_field first, second, third;
};

inline constexpr loan_form_fields payment_form_fields{
    {"in the amount of: $", 4, 10, 2, 0.0, 999999.0, loan_field_text::amount_help,
     loan_field_text::valid_error},
    {"with interest rate of: %", 5, 5, 2, 0.01, 99.99, loan_field_text::rate_help,
     loan_field_text::rate_error},
    {"and duration of: ", 6, 5, 0, 1, 9999, loan_field_text::duration_help,
     " # MUST be > 1 & < 10000 "},
};

inline constexpr loan_form_fields duration_form_fields{
    {"in the amount of $", 4, 10, 2, 0.0, 999999.99, loan_field_text::amount_help,
     loan_field_text::valid_error},
    {"with interest rate: %", 5, 5, 2, 0.01, 99.99, loan_field_text::rate_help,
     loan_field_text::rate_error},
    {"and a payment of: $", 6, 8, 2, 2.0, 99999.99, loan_field_text::payment_help,
     " # MUST be > interest"},
};

inline constexpr loan_form_fields payoff_form_fields{
    {"With payments of: $", 4, 8, 2, 0.0, 999999.0, loan_field_text::payment_help,
     loan_field_text::valid_error},
    {"and interest rate of: %", 5, 4, 1, 0.1, 99.9, loan_field_text::rate_help,
     loan_field_text::rate_error},
    {"and remaining months: ", 6, 5, 0, 0, 9999, loan_field_text::duration_help,
     loan_field_text::valid_error},
};
