#include "invest/investments_menu.hpp"

void investments_menu() {}
