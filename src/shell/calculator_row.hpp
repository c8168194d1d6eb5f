// One row of a register's calculators: everything about a calculator but its math and its
// screen, in one place, for the pull-down, the screens and `marvo explain` to read. Data
// alone, so that the command line reads the rows without linking a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A line of a pull-down: its text, the code run_menu returns for it and its place.
struct pull_down_line {
    const char* text;
    std::int16_t code;
    std::int16_t line;  // 0 for the top line
};

// `Calculator` names the calculator for the steps of its math; `Form` is the register's
// description of a form's fields (their prompts, places, limits and error texts).
template <class Calculator, class Form>
struct calculator_row {
    Calculator calculator;
    const char* id;  // `marvo explain ID`: the menu text in lower case with hyphens
    pull_down_line menu;
    const char* summary;  // explain's line for it in its list of calculators
    const char* formula;  // explain's heading: what it finds, and the formula
    const Form* form;     // the form it asks; nullptr where it asks none of its own
};

// The row named by a pull-down's code, or nullptr when no calculator has that code.
template <class Rows>
constexpr auto row_of_code(const Rows& rows, int code) -> decltype(&rows[0]) {
    for (const auto& row : rows)
        if (row.menu.code == code)
            return &row;
    return nullptr;
}

// The row of a calculator; every calculator has one.
template <class Rows, class Calculator>
constexpr const auto& row_of_calculator(const Rows& rows, Calculator calculator) {
    for (const auto& row : rows)
        if (row.calculator == calculator)
            return row;
    return rows[0];
}

// No two rows name the same calculator, take the same id or return the same code: the
// build refuses a table that would run one calculator's screen or steps for another's.
template <class Rows>
constexpr bool rows_are_distinct(const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].calculator == rows[j].calculator ||
                rows[i].menu.code == rows[j].menu.code || rows[i].menu.line == rows[j].menu.line ||
                std::string_view(rows[i].id) == rows[j].id)
                return false;
    return true;
}
