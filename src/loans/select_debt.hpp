// The screen that picks the current loan.
#pragma once

// Shows the current loan and, on "s", lets the user pick another from the list of twenty,
// which makes it current and refreshes the field texts from it. Escape in the list keeps
// the current loan and its texts.
void select_debt();
