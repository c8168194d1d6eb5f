// The Investments pull-down of the menu bar, and the screen that picks the current investment.
#pragma once

void investments_menu();
// Shows the current investment and, on "s", lets the user pick another from the list
// (which also flags investments with the S key). Escape in the list keeps the investment
// that was current, with its texts.
void select_investment();
