// An investment's record and the register of twenty, as the file holds them: no screen
// state.
#pragma once

#include <array>
#include <cstdint>

struct investment {
    std::array<char, 32> name{};  // NUL-terminated, empty at start
    double capital = 0.0;         // current value, dollars
    double rate = 0.0;            // per month, as a fraction (annual per cent / 1200)
    double contribution = 0.0;    // paid in each month, dollars
    double growth = 0.0;          // yearly growth of the contribution (per cent / 100)
    double matched_fund = 0.0;    // value of the employer's matching fund, dollars
    double matching = 0.0;        // share of the contribution matched (per cent / 100)
    double matching_rate = 0.0;   // matching fund growth per month (annual per cent / 1200)
    double alt_rate = 0.0;        // alternate cycle rate per month (annual per cent / 1200)
    double present_value = 0.0;   // dollars
    double future_value = 0.0;    // dollars
    std::int16_t period = 0;      // evaluation period, months
    std::int16_t periods_per_year = 12;
    std::int16_t cycle = 0;  // alternate cycle, months
    char before_tax = 'y';   // 'y': contributions paid before tax
    char tax_status = 'd';   // 'd' deferred, 'n' non-taxable, anything else taxable
};

constexpr int investment_count = 20;

struct investment_register {
    std::array<investment, investment_count> invests{};
};
