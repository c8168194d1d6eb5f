// The Portfolio pull-down of the menu bar.
#pragma once

#include "screen/menu.hpp"

// Loops on the pull-down until Escape: the three schedules, help, and loading and saving
// both registers.
void portfolio_menu();

extern menu_table portfolio_table;

// The pull-down closed, its bar back on the first item and every mark blank.
void reset_portfolio_menu();
