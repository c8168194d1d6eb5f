#include "amort/deferral_what_if.hpp"

namespace {

void make_change(schedule_input& input, const deferral_change& change) {
    amort_invest& e = input.invests[static_cast<std::size_t>(change.entry)];
    if (change.what == deferral_switch::tax_deferred)
        e.tax_status = 'd';
    else
        e.before_tax = 'y';
}

// The last row of the walk, or its start.
class horizon_watch final : public schedule_observer {
  public:
    walk_step start(const schedule_record& r) override {
        horizon.net_worth = r.figures[0];
        return walk_step::go_on;
    }
    // One month can trip several guards, so their texts are joined with a space.
    void event(const schedule_event& e) override {
        if (e.kind == event_kind::guard)
            horizon.stopped += (horizon.stopped.empty() ? "" : " ") + e.text;
    }
    // Every row overwrites the one before, which leaves the last month walked.
    walk_step row(const schedule_record& r) override {
        horizon.month = r.month;
        horizon.net_worth = r.figures[0];
        horizon.tax_defer = r.figures[5];
        return walk_step::go_on;
    }

    schedule_horizon horizon;
};

// The Tax Defer of the last month run.
class tax_defer_watch final : public schedule_observer {
  public:
    walk_step row(const schedule_record& r) override {
        tax_defer = r.figures[5];
        return walk_step::go_on;
    }
    double tax_defer = 0.0;
};

// The untaxed money of the input's run over its first `months` months, from the walk
// itself: its taxes come out of Net Worth, never out of a capital or fund, so every
// capital grows the same at any tax rate; at a rate of 1 the Tax Defer is then the
// untaxed money itself, once the non-taxable holdings, whose interest is never owed, count
// as taxed now. Taxed at 1 a month's Net Worth is no higher than at the run's own rate and
// its capitals and funds are the same, so no guard stops this run sooner than the run it
// prices.
double untaxed_money(const schedule_input& input, int months) {
    if (months <= 0)
        return 0.0;
    schedule_input at_one = input;
    at_one.months = months;
    at_one.tax_rate = 1.0;
    for (int i = 0; i <= at_one.last_invest; ++i) {
        amort_invest& e = at_one.invests[static_cast<std::size_t>(i)];
        if (e.tax_status == 'n')
            e.tax_status = 't';
    }
    schedule_handler quiet;
    tax_defer_watch watch;
    walk_schedule(at_one, quiet, watch);
    return watch.tax_defer;
}

}  // namespace

std::vector<deferral_change> deferral_changes(const schedule_input& input) {
    std::vector<deferral_change> changes;
    for (int i = 0; i <= input.last_invest; ++i) {
        const amort_invest& e = input.invests[static_cast<std::size_t>(i)];
        if (interest_taxed(e))
            changes.push_back({i, deferral_switch::tax_deferred});
        // A zero contribution is passed over, as switching it would change nothing. One entry can
        // yield both switches.
        if (e.contribution != 0.0 && !contribution_before_tax(e))
            changes.push_back({i, deferral_switch::before_tax});
    }
    return changes;
}

schedule_input switched_input(const schedule_input& input, const deferral_change& change,
                              const std::vector<deferral_change>& all) {
    schedule_input changed = input;
    if (change.entry >= 0) {
        make_change(changed, change);
        return changed;
    }
    for (const deferral_change& each : all)
        make_change(changed, each);
    return changed;
}

schedule_horizon investment_horizon(const schedule_input& input) {
    schedule_handler quiet;  // the advisories are what the switches answer
    horizon_watch watch;
    walk_schedule(input, quiet, watch);
    watch.horizon.untaxed = untaxed_money(input, watch.horizon.month);
    return watch.horizon;
}
