// What a report takes from one walk of a schedule: the figures at its start, at the end of
// each year and of the last month, and the totals, as the walk tells them to its observers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/schedules/answered_walk.hpp"
#include "cli/schedules/schedule_fields.hpp"

// A line of the schedule, with what each loan still owed then (the debt schedule's only).
struct year_point {
    schedule_record record;
    std::vector<double> loans;
};

// A paid-off window, an advisory or a guard, in the month it came.
struct dated_event {
    int month = 0;
    schedule_event event;
};

struct year_figures {
    schedule_kind kind = schedule_kind::debt;
    // The figures of the CSV of the same run, in its order (each balance followed by its
    // figure in today's dollars when the run has an inflation).
    std::vector<schedule_field> fields;
    bool dated = false;  // the records carry calendar months
    year_point start;
    // The debt schedule's year lines; for the other two, which print only a mark at a
    // year's end, the month row before the mark.
    std::vector<year_point> years;
    // The last month's row, when the run did not end on a year's end.
    std::optional<year_point> last_month;
    schedule_record totals;
    std::vector<dated_event> events;
    // The last month the first figure (the debt, the net worth) passed zero, either way,
    // or fell to it: the month free of debt, the month net worth turned; 0 for none.
    int zero_crossing = 0;
    // The last month any figure differed from the month before; 0 when none did.
    int last_change = 0;
    // By loan: the month its balance fell to nothing; 0 when it never did in the run.
    std::vector<int> paid_off;
    std::string notice;  // the run's notice, when it differs from the screens
    // The first month a figure passes what the page can reckon with (see reckonable), and
    // which figure; 0 when none does. The points kept stop before it.
    int unreckoned = 0;
    std::string unreckoned_figure;
};

// Whether a figure can be drawn and tabled: finite, and far enough below the largest double
// that a chart's scale and ticks over it stay finite too.
constexpr double reckoning_limit = 1e300;
bool reckonable(double figure);

// Follows a walk and keeps its year figures.
class year_figures_observer final : public schedule_observer {
  public:
    explicit year_figures_observer(schedule_kind kind) { figures.kind = kind; }

    walk_step start(const schedule_record& r) override;
    // A month's events come before its row.
    void event(const schedule_event& e) override {
        if (e.kind == event_kind::notice)
            figures.notice = e.text;
        else
            pending_.push_back(e);
    }
    walk_step row(const schedule_record& r) override;
    walk_step year(const schedule_record& r) override;
    void totals(const schedule_record& r) override;

    year_figures figures;

  private:
    void date_events(int month);
    bool past_reckoning(const schedule_record& r);
    void follow_changes(const schedule_record& r);

    std::optional<year_point> month_;
    schedule_record previous_;
    std::vector<schedule_event> pending_;
};

// Runs the request's schedule, its paid-off windows answered from the options.
year_figures walk_year_figures(const schedule_request& request);
