/*
 * Gives each of these entry points a body that returns at once.
 */
#include "amort/portfolio_menu.hpp"
#include "amort/schedules.hpp"

void debt_amort() {}
void invest_amort() {}
void net_worth_amort() {}
void portfolio_menu() {}
