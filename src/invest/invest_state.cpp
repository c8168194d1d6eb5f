#include "invest/invest_state.hpp"

#include <algorithm>

#include "shell/binary_fields.hpp"
#include "shell/selection_list.hpp"

investment_register ir;
std::int16_t ci = 0;
invest_text_set invest_texts;
std::array<std::array<char, 31>, investment_count> invest_lines;

namespace {

std::array<menu_item, selection_list_size> invest_list_items;

constexpr std::size_t invest_menu_size = 15 + 1;
std::array<menu_item, invest_menu_size> invest_menu_items;

void reset_invest_menu_items() {
    struct entry {
        const char* text;
        std::int16_t code;
    };
    // In row order; the codes follow the actions, not the rows.
    static constexpr entry entries[] = {
        {"Amortize", 15},      {"Compound Rate", 8},   {"Enter/Edit", 2},     {"Future Value", 5},
        {"FV of Deposits", 6}, {"Deposits for FV", 7}, {"Help", 1},           {"Load", 12},
        {"Period", 3},         {"Present Value", 4},   {"PV of Payments", 9}, {"Save", 13},
        {"Select New", 14},    {"Shrinking Fund", 11}, {"Withdrawals", 10},
    };
    for (std::size_t i = 0; i < std::size(entries); ++i)
        invest_menu_items[i] = {static_cast<std::int16_t>(i), 1, ' ', entries[i].text,
                                entries[i].code};
    invest_menu_items[15] = {0, 0, ' ', "", menu_escape};
}

}  // namespace

menu_table invest_list;
menu_table invest_menu;
int icolors_loaded = 0;

void reset_investments() {
    ir = investment_register{};
    ci = 0;
    invest_texts = invest_text_set{};
    invest_lines.fill(blank_selection_line);
    fill_selection_list(invest_list_items, " Select Investment to Enter or Edit ", invest_lines);
    reset_invest_menu_items();
    invest_list = menu_table{nullptr, 0, 0, 2, 21, invest_list_items};
    invest_menu = menu_table{nullptr, 0, 0, 0, 14, invest_menu_items};
    icolors_loaded = 0;
}

namespace {
// The register starts as reset_investments leaves it, before any test or run calls it.
const bool investments_ready = (reset_investments(), true);
}  // namespace

void refresh_invest_texts() {
    refresh_invest_texts(invest_texts, ir.invests[static_cast<std::size_t>(ci)]);
}

void set_invest_line(int i) {
    auto& line = invest_lines[static_cast<std::size_t>(i)];
    // A name read from a file may fill its field without a terminator.
    const std::string_view name = field_text(ir.invests[static_cast<std::size_t>(i)].name);
    const std::size_t n = std::min(name.size(), line.size() - 1);
    line.fill('\0');
    std::copy_n(name.begin(), n, line.begin());
}
