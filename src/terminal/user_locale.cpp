/*
 * Takes the environment's locale for everything, then resets numbers; reversed, LC_ALL would
 * overwrite that.
 */
#include "terminal/user_locale.hpp"

#include <clocale>

void follow_user_locale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}
