// The evaluation period and marginal tax rate all three schedules share, and their form.
#pragma once

#include <array>
#include <cstdint>

extern std::int16_t amort_months;  // 0 to 9999; the schedules run months 1 to this
extern double tax_rate;            // marginal tax rate as a fraction (28 per cent is 0.28)

// The texts of the two fields as the user last left them; a form opened again shows them,
// not a fresh rendering of the stored values.
struct amort_param_text_set {
    std::array<char, 10> months{};
    std::array<char, 30> rate{};
};
extern amort_param_text_set amort_param_texts;

// Asks for the period and the tax rate (typed in per cent, stored as a fraction).
void enter_amort_params();

// The parameters, their texts and the portfolio menu back to their start values.
void reset_amort();
