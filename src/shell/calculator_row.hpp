// One row of a register's calculators: everything about a calculator but its math and its
// screen, in one place, for the pull-down, the screens and `marvo explain` to read. Data
// alone, so that the command line reads the rows without linking a window.
#pragma once

#include <cstdint>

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
