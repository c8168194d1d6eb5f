#include "cli/report/year_figures.hpp"

#include <cmath>

namespace {

// The record without what points into the walk, which ends before the report is drawn.
year_point point_of(const schedule_record& r) {
    year_point p{r, {}};
    for (const amort_debt& loan : r.debts)
        p.loans.push_back(loan.amount);
    p.record.debts = {};
    p.record.guards = nullptr;
    return p;
}

}  // namespace

bool reckonable(double figure) {
    return std::isfinite(figure) && std::fabs(figure) < reckoning_limit;
}

// Whether the walk has passed what can be reckoned, at this record or before it; the first
// such record is named, and nothing from it on is kept.
bool year_figures_observer::past_reckoning(const schedule_record& r) {
    if (figures.unreckoned > 0)
        return true;
    for (const schedule_field& field : figures.fields)
        if (const std::optional<double> value = field_value(field, r);
            value && !reckonable(*value)) {
            figures.unreckoned = r.month;
            figures.unreckoned_figure = field.name;
            return true;
        }
    return false;
}

walk_step year_figures_observer::start(const schedule_record& r) {
    figures.start = point_of(r);
    previous_ = figures.start.record;
    figures.paid_off.assign(r.debts.size(), 0);
    // What was told before the start is the plan's events left out before it, which the
    // plan's own section lists: no month of the schedule's.
    pending_.clear();
    return walk_step::go_on;
}

void year_figures_observer::date_events(int month) {
    for (schedule_event& e : pending_)
        figures.events.push_back({month, std::move(e)});
    pending_.clear();
}

void year_figures_observer::follow_changes(const schedule_record& r) {
    if ((previous_.figures[0] > 0.0) != (r.figures[0] > 0.0) ||
        (previous_.figures[0] < 0.0) != (r.figures[0] < 0.0))
        figures.zero_crossing = r.month;
    // The start shows only the first figure; the months after it show them all.
    bool changed = previous_.kind == record_kind::start && r.month == 1;
    for (std::size_t c = 0; c < most_figures; ++c)
        changed = changed || r.figure(c) != previous_.figure(c);
    if (changed)
        figures.last_change = r.month;
    for (std::size_t loan = 0; loan < r.debts.size() && loan < figures.paid_off.size(); ++loan)
        if (figures.paid_off[loan] == 0 && r.debts[loan].amount <= 0.0 &&
            figures.start.loans[loan] > 0.0)
            figures.paid_off[loan] = r.month;
    previous_ = r;
    previous_.debts = {};
    previous_.guards = nullptr;
}

walk_step year_figures_observer::row(const schedule_record& r) {
    date_events(r.month);
    if (past_reckoning(r))
        return walk_step::go_on;
    follow_changes(r);
    month_ = point_of(r);
    return walk_step::go_on;
}

walk_step year_figures_observer::year(const schedule_record& r) {
    if (past_reckoning(r))
        return walk_step::go_on;
    if (figures.kind == schedule_kind::debt)
        figures.years.push_back(point_of(r));
    else if (month_)
        figures.years.push_back(*month_);
    month_.reset();
    return walk_step::go_on;
}

void year_figures_observer::totals(const schedule_record& r) {
    // Events after the last row take the month of the totals.
    date_events(r.month);
    figures.last_month = month_;
    month_.reset();
    figures.totals = r;
}

year_figures walk_year_figures(const schedule_request& request) {
    year_figures_observer observer(request.input.kind);
    observer.figures.fields = schedule_fields(request.input);
    observer.figures.dated = request.input.start.given();
    walk_answered(request, observer);
    return std::move(observer.figures);
}
