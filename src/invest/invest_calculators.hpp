// The nine screens of the Investments menu that work on the current investment: eight
// time-value calculators and the evaluation period.
#pragma once

void calc_compound_rate();
void enter_period();
void calc_future_value();
void calc_fv_of_deposits();
void calc_deposits_for_fv();
void calc_present_value();
void calc_pv_of_payments();
void calc_withdrawals();
void calc_shrinking_fund();
