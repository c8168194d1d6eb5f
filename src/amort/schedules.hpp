// The three month-by-month schedules, as the menus start them.
#pragma once

void debt_amort();
void invest_amort();
void net_worth_amort();
