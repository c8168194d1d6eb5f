// The loan register: twenty loan records, the current loan, its field texts and the list.
#pragma once

#include <array>
#include <cstdint>

#include "screen/menu.hpp"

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

// The texts the loan forms edit for the current loan; refreshed from a record only when it
// is selected, or when a calculator writes its result.
struct debt_text_set {
    std::array<char, 30> amount{};
    std::array<char, 30> rate{};
    std::array<char, 30> payment{};
    std::array<char, 30> deductible{};
    std::array<char, 20> duration{};
};

extern debt_register dr;
extern std::int16_t cd;
extern debt_text_set debt_texts;
extern std::array<std::array<char, 31>, debt_count> debt_lines;
extern menu_table debt_list;  // first 2, last 21; item 2 + i stands for dr.debts[i]
extern menu_table debt_menu;
extern int dcolors_loaded;

// The position of record i's line in debt_list.items.
constexpr std::size_t debt_list_position(int i) {
    return static_cast<std::size_t>(i) + 2;
}

// Everything above back to its start values (the start of a run, or a test).
void reset_loans();

// Fills debt_texts from dr.debts[cd] with the formats of the forms.
void refresh_debt_texts();
// Writes a duration into the duration text in the forms' "%5u".
void set_duration_text(std::int16_t duration);
// Overwrites record i's list line with its name (at most 30 characters).
void set_debt_line(int i);
