/*
 * Gives run_marvo a fixed result of 1; the other functions do nothing.
 */
#include "shell/app.hpp"

int run_marvo() { return 1; }
void welcome() {}
void intro_menu() {}
void help_menu() {}
void reset_program_state() {}
