// The investment schedule's arithmetic: one month over the working copy, apart from screens.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "amort/advisory_handler.hpp"
#include "amort/amort_records.hpp"

// One run of the investment schedule: the working copy and the running totals.
struct invest_run {
    invest_work entries{};
    int last = 0;  // entries 0 to last take part (at least the blank entry 0)
    double tax_rate = 0.0;
    double capital_total = 0.0;
    double matching_total = 0.0;
    double tax_adjustment = 0.0;  // taxes paid, as a negative amount
    double tax_deferral = 0.0;
    double total_contribution = 0.0;
    double total_matching = 0.0;
    double month_contribution = 0.0;
    double month_interest = 0.0;
    double net_worth = 0.0;
    std::int16_t line_counter = 0;  // rows on the current page, 0 to 12
};

// Sets up a run over entries 0 to last (raised to 0 when nothing was flagged).
invest_run start_invest_run(const invest_work& entries, int last, double tax_rate);

// The texts a month prints above its row when a total passes its bound.
struct schedule_guards {
    std::array<const char*, 4> texts{};
    int count = 0;
    void add(const char* text) { texts[static_cast<std::size_t>(count++)] = text; }
    bool fired() const { return count > 0; }
};

// The one rule of the investment and net worth months: past a bound a total fires its
// guard (in this order), and the month is the run's last. Only the net worth schedule
// keeps tax savings.
schedule_guards guards_of(double net_worth, double capital, double matching,
                          std::optional<double> tax_saving = std::nullopt);

struct invest_month_row {
    double net_worth = 0.0;
    double capital_total = 0.0;
    double month_contribution = 0.0;
    double month_interest = 0.0;
    double matching_total = 0.0;
    double tax_deferral = 0.0;
    schedule_guards guards{};  // any guard makes this month the last of the run
};

// Steps every entry in use through one month; the line counter counts the page's rows.
invest_month_row step_invest_month(invest_run& run, advisory_handler& advisories);

// Books the tax on one investment's interest and on its contribution: taken from
// `charged` when it is paid now, added to `deferred` when it is not, with the advisories
// raised once per entry and run. Shared with the net worth schedule, which charges the
// taxes against its tax saving; inline, so the totals can stay in registers.
inline void tax_investment_month(amort_invest& e, double interest, double marginal_rate,
                                 double& charged, double& deferred, advisory_handler& advisories) {
    const double on_interest = marginal_rate * interest;
    if (!interest_taxed(e)) {
        deferred += on_interest;
    } else {
        charged -= on_interest;
        if (on_interest > advisory_tax_threshold && e.capital_advised == 0) {
            e.capital_advised = 1;
            advisories.capital_advisory(e);
        }
    }
    const double on_contribution = e.contribution * marginal_rate;
    if (contribution_before_tax(e)) {
        deferred += on_contribution;
    } else {
        charged -= on_contribution;
        if (on_contribution > advisory_tax_threshold && e.contrib_advised == 0) {
            e.contrib_advised = 1;
            advisories.contribution_advisory(e);
        }
    }
}
