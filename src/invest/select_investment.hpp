// The screen that picks the current investment.
#pragma once

// Shows the current investment and, on "s", lets the user pick another from the list
// (which also flags investments with the S key). Escape in the list keeps the investment
// that was current, with its texts.
void select_investment();
