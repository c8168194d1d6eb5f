// Start-up, the menu bar with its Introduction and Help pull-downs, and shut-down.
#pragma once

// The whole run, from the kit's start to its shut-down: 1 after a normal end, 0 after a
// critical error.
int run_marvo();

void welcome();
void intro_menu();
void help_menu();

// Every program-wide table and register back to its start values.
void reset_program_state();
