// The texts the investment forms show and edit for an investment, in the forms' formats:
// shared by the forms and the command line's explanations, apart from any screen.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "invest/investment.hpp"

struct invest_text_set {
    std::array<char, 30> capital{};
    std::array<char, 30> rate{};
    std::array<char, 30> contribution{};
    std::array<char, 30> growth{};
    std::array<char, 30> matched_fund{};
    std::array<char, 30> matching{};
    std::array<char, 30> matching_rate{};
    std::array<char, 30> alt_rate{};
    std::array<char, 30> present_value{};
    std::array<char, 30> future_value{};
    std::array<char, 20> period{};
    std::array<char, 20> cycle{};
    std::array<char, 10> before_tax{};
    std::array<char, 10> tax_status{};
};

// Fills the texts from an investment with the formats of the forms.
void refresh_invest_texts(invest_text_set& texts, const investment& v);

// The forms' texts: dollars in "%#10.2lf", per cents in "%#5.2lf", months in "%5u".
void set_money_text(std::span<char> text, double value);
void set_percent_text(std::span<char> text, double per_cent);
void set_months_text(std::span<char> text, std::int16_t months);
