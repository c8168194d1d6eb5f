#include "loans/debt_state.hpp"

#include <cstdio>

#include "shell/binary_fields.hpp"
#include "shell/selection_list.hpp"

debt_register dr;
std::int16_t cd = 0;
debt_text_set debt_texts;
std::array<std::array<char, 31>, debt_count> debt_lines;

namespace {

std::array<menu_item, selection_list_size> debt_list_items;

std::array<menu_item, 11> debt_menu_items;

void reset_debt_menu_items() {
    static constexpr const char* texts[] = {"Amortize", "Cost",      "Duration", "Enter/Edit",
                                            "Help",     "Load",      "Payment",  "Payoff",
                                            "Save",     "Select New"};
    for (std::size_t i = 0; i < 10; ++i) {
        debt_menu_items[i] = {static_cast<std::int16_t>(i), 1, ' ', texts[i],
                              static_cast<std::int16_t>(i + 1)};
    }
    debt_menu_items[10] = {0, 0, ' ', "", menu_escape};
}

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
    reset_debt_menu_items();
    debt_list = menu_table{nullptr, 0, 0, 2, 21, debt_list_items};
    debt_menu = menu_table{nullptr, 0, 0, 0, 9, debt_menu_items};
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
