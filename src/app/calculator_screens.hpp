// The calculators' screens bound to their rows' ids (loans/loan_calculator_rows.hpp,
// invest/invest_calculator_rows.hpp): the one table of the screens' layer that names them,
// kept apart from the rows so that the command line reads the rows without a window.
#pragma once

#include <span>
#include <string_view>

#include "shell/calculator_row.hpp"

struct calculator_screen {
    const char* id;
    void (*run)();
};

std::span<const calculator_screen> calculator_screens();

// The screen of the calculator with that id, or nullptr when none is bound to it.
const calculator_screen* screen_of_calculator(std::string_view id);

// Runs the screen of the row a pull-down's code names; a code of no row runs nothing.
template <class Rows>
void run_calculator_of_code(const Rows& rows, int code) {
    const auto* row = row_of_code(rows, code);
    if (row == nullptr)
        return;
    if (const calculator_screen* screen = screen_of_calculator(row->id))
        screen->run();
}
