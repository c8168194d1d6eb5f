// A loan's record and the register of twenty, as the file holds them: no screen state.
#pragma once

#include <array>
#include <cstdint>

struct debt {
    std::array<char, 32> name{'U', 'n', 'N', 'a', 'm', 'e', 'd'};  // NUL-terminated
    double amount = 0.0;                                           // principal still owed, dollars
    double rate = 0.0;          // per month, as a fraction (annual per cent / 1200)
    double payment = 0.0;       // monthly payment, dollars
    double deductible = 0.0;    // share of the interest that is tax deductible (per cent / 100)
    double cost = 0.0;          // duration * payment - amount, as last computed
    std::int16_t duration = 0;  // remaining term, months
};

constexpr int debt_count = 20;

struct debt_register {
    std::array<debt, debt_count> debts{};
};
