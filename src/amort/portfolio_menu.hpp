// The Portfolio pull-down of the menu bar.
#pragma once

void portfolio_menu();
