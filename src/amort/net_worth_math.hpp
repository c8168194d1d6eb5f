// The net worth schedule's arithmetic: one month over both working copies, apart from screens.
#pragma once

#include <cstdint>
#include <vector>

#include "amort/advisory_handler.hpp"
#include "amort/amort_records.hpp"
#include "amort/invest_schedule_math.hpp"

// What a net worth month asks of the screen: the two advisories, and a new payment for a
// loan just paid off (written into entry.payment; from then on it flows into Capital).
class net_worth_handler : public advisory_handler {
  public:
    virtual void paid_off(amort_debt& entry) = 0;
    virtual ~net_worth_handler() = default;
};

// One run of the net worth schedule: both working copies and the running amounts.
struct net_worth_run {
    invest_work invests{};
    debt_work debts{};
    int last = 0;  // entries 0 to last of both copies take part
    double tax_rate = 0.0;
    double net_worth = 0.0;
    double capital = 0.0;
    double matching = 0.0;
    double tax_defer = 0.0;
    double debt = 0.0;
    double tax_saving = 0.0;  // deductible interest saved, less the taxes charged
    double total_contribution = 0.0;
    double total_matching = 0.0;
    double total_payment = 0.0;
    std::int16_t month_of_year = 0;
    // Not empty: the loans are paid from one budget in this order (pay_from_budget), and
    // what of the budget no loan needs goes into Capital; empty: each loan its own payment,
    // a paid-off loan's going into Capital.
    std::vector<int> payoff_order{};
};

// Sets up a run: n is the larger of the two copies' last indices, raised to 0.
net_worth_run start_net_worth_run(const invest_work& invests, int last_invest,
                                  const debt_work& debts, int last_debt, double tax_rate);

struct net_worth_row {
    double net_worth = 0.0;
    double capital = 0.0;
    double matching = 0.0;
    double tax_defer = 0.0;
    double debt = 0.0;
    double tax_saving = 0.0;
    schedule_guards guards{};  // any guard makes this month the last of the run
};

// Steps investment i and then loan i, for every i, through one month.
net_worth_row step_net_worth_month(net_worth_run& run, net_worth_handler& handler);
