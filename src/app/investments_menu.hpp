// The Investments pull-down of the menu bar.
#pragma once

void investments_menu();
