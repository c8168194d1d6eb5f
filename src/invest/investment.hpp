// The investment register: twenty records, the current one, its field texts and the list.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "screen/menu.hpp"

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

extern investment_register ir;
extern std::int16_t ci;
extern invest_text_set invest_texts;
extern std::array<std::array<char, 31>, investment_count> invest_lines;
extern menu_table invest_list;  // first 2, last 21; item 2 + i stands for ir.invests[i]
extern menu_table invest_menu;
extern int icolors_loaded;

constexpr std::size_t invest_list_position(int i) {
    return static_cast<std::size_t>(i) + 2;
}

// Everything above back to its start values (the start of a run, or a test).
void reset_investments();

// Fills invest_texts from ir.invests[ci] with the formats of the forms.
void refresh_invest_texts();
// Overwrites record i's list line with its name (at most 30 characters, nothing after it).
void set_invest_line(int i);

// The forms' texts: dollars in "%#10.2lf", per cents in "%#5.2lf", months in "%5u".
void set_money_text(std::span<char> text, double value);
void set_percent_text(std::span<char> text, double per_cent);
void set_months_text(std::span<char> text, std::int16_t months);
