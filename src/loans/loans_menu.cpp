/*
 * Defines loans_menu with an empty body, so calling it does nothing.
 */
#include "loans/loans_menu.hpp"

void loans_menu() {}
