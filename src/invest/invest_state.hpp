// The investment screens' state: the register they edit, the current investment, its
// field texts and the selection list.
#pragma once

#include <array>
#include <cstdint>

#include "invest/invest_texts.hpp"
#include "invest/investment.hpp"
#include "screen/menu.hpp"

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
