// The Loans pull-down of the menu bar.
#pragma once

void loans_menu();
