// The one month walk of each schedule: the steps, the paid-off and advisory events, the
// guards, the year lines and the totals, told to an observer. The output windows, the
// command line's text, CSV and charts, compare-payoff's rollover and the benchmarks are
// all observers of this walk, so whatever a schedule does is written here once.
//
// To give the schedules a new option, add a field to schedule_input and use it in the walk;
// to show a new figure, add its name to schedule_columns and fill its place in the records.
// No observer then needs to change unless it shows the new figure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "amort/amort_records.hpp"
#include "amort/invest_schedule_math.hpp"
#include "amort/plan_events.hpp"

enum class schedule_kind { debt, invest, net_worth };

// A month of the calendar; year 0 when none is given.
struct calendar_month {
    int year = 0;
    int month = 0;  // 1 to 12
    bool given() const { return year != 0; }
};

// The calendar month `months` after `start` (the same month for 0).
calendar_month months_after(calendar_month start, int months);

// Everything one run needs, as plain data: the parameters and the working copies of the
// entries taking part (a schedule that does not read loans or investments leaves them as
// they are, empty).
struct schedule_input {
    schedule_kind kind = schedule_kind::debt;
    int months = 0;         // the walk runs months 1 to this, unless it stops sooner
    double tax_rate = 0.0;  // the marginal rate, as a fraction
    debt_work debts{};
    int last_debt = -1;  // entries 0 to last take part; -1 when none
    invest_work invests{};
    int last_invest = -1;
    // Paid each month besides the loans' payments. Without a payoff order (the screens' rule,
    // which has no extra of its own) it rides on the payment of the first loan that still
    // owes at the month's start; with one it is part of the budget.
    double extra = 0.0;
    // The debt side paid from one budget instead of by the paid-off windows' rule: the loans'
    // payments and the extra, each loan paying its own and the rest going in the same month
    // to the first loan of this order (indices of entries) that still owes. The handler's
    // answer to a payoff changes the budget by the new payment less the loan's own; in the
    // net worth schedule what no loan needs goes into Capital.
    std::vector<int> payoff_order{};
    // The calendar month of month 1: every record then carries its date.
    calendar_month start{};
    // Inflation a month, as a fraction (the per cent a year / 1200): each record then also
    // carries its balances in today's dollars, month m's divided by (1 + inflation)^m.
    std::optional<double> inflation{};
    // A plan's dated events, by month and in the plan's order within a month: each applies
    // at the start of its month, before the month is stepped, and is told as a plan event.
    std::vector<plan_event> events{};
    // A simulation's path: each investment's return month by month in place of its fixed
    // rate, month m's of working entry i at returns[(m - 1) * (last_invest + 1) + i] (a
    // fraction); empty, or shorter than the months run, leaves the fixed rates.
    std::span<const double> returns{};
};

// The figures a line of the schedule shows, at full precision, in the order of
// schedule_columns; a figure the line does not show is absent.
constexpr std::size_t most_figures = 11;

enum class record_kind { start, month, year, total };

struct schedule_record {
    schedule_kind schedule = schedule_kind::debt;
    record_kind kind = record_kind::month;
    // The row's month; for a year line and the totals, the last month run; 0 at the start.
    int month = 0;
    std::array<double, most_figures> figures{};
    std::uint16_t shown = 0;  // bit c set: figures[c] is shown
    // The guards that fired in a month of the investment or net worth schedule (their texts
    // are printed before the row); nothing otherwise.
    const schedule_guards* guards = nullptr;
    // The debt schedule's loans as they stand after the row's month (or at the start), for
    // an observer that follows each loan; valid while the walk runs, empty elsewhere.
    std::span<const amort_debt> debts{};
    // The calendar month of `month` when the input gives a start (not on the start record).
    calendar_month date{};
    // The balances of real_columns in today's dollars, when the input gives an inflation
    // (not on the start record): a year line and the totals carry those of their last month.
    std::array<double, 3> real{};
    std::uint8_t real_shown = 0;  // bit k set: real[k] is shown

    std::optional<double> real_figure(std::size_t k) const {
        if ((real_shown >> k & 1U) == 0)
            return std::nullopt;
        return real[k];
    }

    std::optional<double> figure(std::size_t c) const {
        if ((shown >> c & 1U) == 0)
            return std::nullopt;
        return figures[c];
    }
};

// The names of the figures, as the screen's header and closing lines name them.
std::vector<std::string_view> schedule_columns(schedule_kind kind);

// The columns that are balances, whose figures a record also carries in today's dollars:
// Debt; Net Worth, Capital and Matching; Net Worth and Debt.
std::vector<std::size_t> real_columns(schedule_kind kind);

// A notice is about the whole run, told before its start; a plan event is one of the plan's
// dated events taking effect, told before its month's row, and a shortfall a month whose
// withdrawal could not be met in full.
enum class event_kind { paid_off, advisory, guard, notice, plan, shortfall };

// What the screen shows over the schedule during a month (a window, or a guard's text),
// named by its entry.
struct schedule_event {
    event_kind kind = event_kind::guard;
    std::string text;
};

// Whether the walk goes on after an observer was told something.
enum class walk_step { go_on, stop };

// Follows a run. Each month the walk tells, in this order: new_page before the first month
// of a page (months 1, 13, 25 ...), one event for each guard that fired, the row, and at the
// end of a year (the page's twelfth row) the year line. A row with a guard is the run's last.
// The totals come once, after the last month run, also when the walk stopped at the start.
// Every call does nothing by default: an observer overrides what it follows.
class schedule_observer {
  public:
    // The starting Debt or Net Worth (figure 0), before month 1.
    virtual walk_step start(const schedule_record&) { return walk_step::go_on; }
    virtual void new_page(schedule_kind) {}
    // The guards' events; the paid-off and advisory events are the handler's to tell.
    virtual void event(const schedule_event&) {}
    virtual walk_step row(const schedule_record&) { return walk_step::go_on; }
    virtual walk_step year(const schedule_record&) { return walk_step::go_on; }
    virtual void totals(const schedule_record&) {}
    virtual ~schedule_observer() = default;
};

// What the months ask of the caller while the walk runs, with the entry's index (0 to
// last) in the run. By default a paid-off loan keeps its payment and advisories are ignored.
class schedule_handler {
  public:
    // The answer is the loan's new payment, written into entry.payment (0 carries nothing on).
    virtual void paid_off(int, amort_debt&) {}
    // The investment's interest is costing over 40.00 of tax this month (once per entry and run).
    virtual void capital_advisory(int, const amort_invest&) {}
    // The investment's after-tax contribution is costing over 40.00 of tax this month.
    virtual void contribution_advisory(int, const amort_invest&) {}
    virtual ~schedule_handler() = default;
};

// Runs the schedule over the input's entries to its end: its last month, the first guard,
// or the first stop an observer asks for.
void walk_schedule(const schedule_input& input, schedule_handler& handler,
                   schedule_observer& observer);
