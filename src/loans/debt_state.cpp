#include "loans/debt_state.hpp"

#include <cstdio>

#include "loans/loan_calculator_rows.hpp"
#include "shell/binary_fields.hpp"
#include "shell/pull_down.hpp"
#include "shell/selection_list.hpp"

debt_register dr;
std::int16_t cd = 0;
debt_text_set debt_texts;
std::array<std::array<char, 31>, debt_count> debt_lines;

namespace {

std::array<menu_item, selection_list_size> debt_list_items;

// The Loans pull-down's items that act on the register, its calculators placed among them
// from their rows; the lines in alphabetical order, a code the line plus one.
constexpr std::array<pull_down_line, 6> debt_menu_actions{{
    {"Amortize", 1, 0},
    {"Enter/Edit", 4, 3},
    {"Help", 5, 4},
    {"Load", 6, 5},
    {"Save", 9, 8},
    {"Select New", 10, 9},
}};

std::array<menu_item, debt_menu_actions.size() + loan_calculator_rows.size() + 1> debt_menu_items;

}  // namespace

menu_table debt_list;
menu_table debt_menu;
int dcolors_loaded = 0;

void reset_loans() {
    dr = debt_register{};
    cd = 0;
    debt_texts = debt_text_set{};
    debt_lines.fill(blank_selection_line);
    fill_selection_list(debt_list_items, " Select Debt (Loan) to Enter or Edit ", debt_lines);
    fill_pull_down(debt_menu_items, debt_menu_actions, loan_calculator_rows);
    debt_list = menu_table{nullptr, 0, 0, 2, 21, debt_list_items};
    debt_menu = menu_table{nullptr, 0, 0, 0, last_line(debt_menu_items), debt_menu_items};
    dcolors_loaded = 0;
}

namespace {
// The register starts as reset_loans leaves it, before any test or run calls it.
const bool loans_ready = (reset_loans(), true);
}  // namespace

void refresh_debt_texts() {
    refresh_debt_texts(debt_texts, dr.debts[static_cast<std::size_t>(cd)]);
}

void set_duration_text(std::int16_t duration) {
    set_duration_text(debt_texts, duration);
}

void set_debt_line(int i) {
    const auto& name = dr.debts[static_cast<std::size_t>(i)].name;
    auto& line = debt_lines[static_cast<std::size_t>(i)];
    const std::string_view text = field_text(name);
    std::snprintf(line.data(), line.size(), "%.*s", static_cast<int>(text.size()), text.data());
}
