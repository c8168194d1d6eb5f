// What moving a holding to tax deferral would give: the investment schedule run again with
// one holding switched (its interest deferred, or its contribution paid before tax), and
// with every switch together; and what each run is worth once the deferred tax is paid at
// withdrawal.
#pragma once

#include <string>
#include <vector>

#include "amort/schedule_walk.hpp"

enum class deferral_switch {
    tax_deferred,  // tax status "d": its interest is no longer taxed now
    before_tax,    // the contribution paid before tax ("y")
};

// One switch of one entry of the investment input; entry -1 stands for every switch of
// the list together.
struct deferral_change {
    int entry = -1;
    deferral_switch what = deferral_switch::tax_deferred;
};

// For each entry in order: a switch to tax deferred when its interest is taxed, and one to
// before tax when it has a contribution paid after tax.
std::vector<deferral_change> deferral_changes(const schedule_input& input);

// The input with the change made (every change of `all` for entry -1).
schedule_input switched_input(const schedule_input& input, const deferral_change& change,
                              const std::vector<deferral_change>& all);

// Where an investment schedule ends: its last month run and the Net Worth and Tax Defer
// of that month (the starting Net Worth and no deferral when no month runs).
struct schedule_horizon {
    int month = 0;
    double net_worth = 0.0;
    double tax_defer = 0.0;
    // The untaxed money that will owe tax on withdrawal, summed over the months run: the
    // interest of holdings with tax status "d", the before-tax ("y") contributions, and
    // what the matching funds add (matched contributions and the funds' interest). The
    // interest of non-taxable ("n") holdings is never owed.
    double untaxed = 0.0;
    // Why the schedule stopped at that month, before its period ended (the guards' texts,
    // "Net Worth now over 1 billion."); empty when it ran the whole period.
    std::string stopped;
};
schedule_horizon investment_horizon(const schedule_input& input);

// The Net Worth once the tax on the untaxed money is paid at `withdrawal_rate` (a fraction).
inline double after_tax_net_worth(const schedule_horizon& h, double withdrawal_rate) {
    return h.net_worth - withdrawal_rate * h.untaxed;
}
