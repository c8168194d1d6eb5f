// The deferral what-if's runs over the investments of a run, for what-if and the report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "amort/deferral_what_if.hpp"

// One line of the what-if: a switch and where the schedule ends with it.
struct switched_run {
    std::string holding;
    std::string switched;
    schedule_horizon horizon;
};

struct deferral_runs {
    schedule_horizon as_is;
    // Each switch of deferral_changes, then all of them together; empty when nothing can
    // be switched.
    std::vector<switched_run> runs;
    double tax_rate = 0.0;         // the run's marginal rate, as a fraction
    double withdrawal_rate = 0.0;  // the rate the deferred tax is paid at on withdrawal

    // The Net Worth difference of a run as the schedule counts it, and after the tax on
    // the untaxed money of both runs is paid at withdrawal.
    double difference(const switched_run& r) const { return r.horizon.net_worth - as_is.net_worth; }
    double after_tax_difference(const switched_run& r) const {
        return after_tax_net_worth(r.horizon, withdrawal_rate) -
               after_tax_net_worth(as_is, withdrawal_rate);
    }
};

// "28 %", "12.5 %": a rate (a fraction) as the --tax-rate options take it, in per cent.
std::string per_cent_text(double rate);

// --withdrawal-tax-rate PERCENT as a fraction; a usage failure outside 0 to 99.99.
double checked_withdrawal_rate(double per_cent);

// The investment schedule over the input's investments, as it is and switched, priced
// after tax at `withdrawal_rate` (a fraction).
deferral_runs run_deferral_what_if(const schedule_input& input, double withdrawal_rate);

// The verdict: what the switches are worth after the deferred tax is paid at withdrawal,
// naming the after-tax figure; at equal rates, where every switch is worth nothing after
// tax, it says so and why. `show` writes the holding's name for where the verdict goes.
std::string deferral_verdict(const deferral_runs& what_if,
                             std::string (*show)(std::string_view name));
