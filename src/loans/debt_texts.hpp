// The texts the loan forms show and edit for a loan, in the forms' formats: shared by the
// forms and the command line's explanations, apart from any screen.
#pragma once

#include <array>
#include <cstdint>

#include "loans/debt.hpp"

// The texts the loan forms edit for the current loan; refreshed from a record only when it
// is selected, or when a calculator writes its result.
struct debt_text_set {
    std::array<char, 30> amount{};
    std::array<char, 30> rate{};
    std::array<char, 30> payment{};
    std::array<char, 30> deductible{};
    std::array<char, 20> duration{};
};

// Fills the texts from a loan with the formats of the forms.
void refresh_debt_texts(debt_text_set& texts, const debt& d);
// Writes a duration into the duration text in the forms' "%5u".
void set_duration_text(debt_text_set& texts, std::int16_t duration);
