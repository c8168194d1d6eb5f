// The four calculators over the current loan: payment, duration, payoff and cost.
#pragma once

void calc_loan_payment();
void calc_loan_duration();
void calc_loan_payoff();
void calc_loan_cost();
