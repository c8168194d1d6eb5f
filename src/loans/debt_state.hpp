// The loan screens' state: the register they edit, the current loan, its field texts and
// the selection list.
#pragma once

#include <array>
#include <cstdint>

#include "loans/debt.hpp"
#include "loans/debt_texts.hpp"
#include "screen/menu.hpp"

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
// Writes a duration into debt_texts' duration text.
void set_duration_text(std::int16_t duration);
// Overwrites record i's list line with its name (at most 30 characters).
void set_debt_line(int i);
