#include "invest/invest_state.hpp"

#include <algorithm>

#include "invest/invest_calculator_rows.hpp"
#include "shell/binary_fields.hpp"
#include "shell/pull_down.hpp"
#include "shell/selection_list.hpp"

investment_register ir;
std::int16_t ci = 0;
invest_text_set invest_texts;
std::array<std::array<char, 31>, investment_count> invest_lines;

namespace {

std::array<menu_item, selection_list_size> invest_list_items;

// The Investments pull-down's items that act on the register, its calculators placed among
// them from their rows; the codes follow the actions, not the lines.
constexpr std::array<pull_down_line, 7> invest_menu_actions{{
    {"Amortize", 15, 0},
    {"Enter/Edit", 2, 2},
    {"Help", 1, 6},
    {"Load", 12, 7},
    {"Period", 3, 8},
    {"Save", 13, 11},
    {"Select New", 14, 12},
}};

std::array<menu_item, invest_menu_actions.size() + invest_calculator_rows.size() + 1>
    invest_menu_items;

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
    fill_pull_down(invest_menu_items, invest_menu_actions, invest_calculator_rows);
    invest_list = menu_table{nullptr, 0, 0, 2, 21, invest_list_items};
    invest_menu = menu_table{nullptr, 0, 0, 0, last_line(invest_menu_items), invest_menu_items};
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
