// A schedule run from the command line: the same months as the screens, with the paid-off
// window answered from the options and what the screens show in windows told as events.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amort/schedule_text.hpp"
#include "cli/schedules/run_options.hpp"

enum class event_kind { paid_off, advisory, guard };

// What the screen shows over the schedule during a month (a window, or a guard's text),
// named by its entry.
struct schedule_event {
    event_kind kind = event_kind::guard;
    std::string text;
};

// `start`: the figures the screen shows before the first month (month 0).
enum class record_kind { month, year, total, start };

// The figures of a row, a year line or the closing totals, at full precision, in the
// order of schedule_columns; a figure the screen does not show there is left out.
struct schedule_record {
    record_kind kind = record_kind::month;
    int month = 0;  // the row's month; for a year line and the totals, the last month run;
                    // 0 for the start
    std::array<std::optional<double>, 11> figures{};
};

// The names of the figures, as the screen's header and closing lines name them.
std::vector<std::string_view> schedule_columns(schedule_kind kind);

// Follows a run. It is a printer as well: the schedule's texts come to it as the output
// window would have them printed.
class schedule_observer : public schedule_printer {
  public:
    // A new page: the screen clears its window here.
    virtual void new_page() = 0;
    // Where the page's header is printed.
    virtual schedule_printer& header() = 0;
    virtual void event(const schedule_event& e) = 0;
    virtual void record(const schedule_record& r) = 0;
};

// Takes texts and drops them: the header of an observer that wants none.
class discard_printer final : public schedule_printer {
  public:
    void print(std::string_view) override {}
    bool takes_text() const override { return false; }
};

// Runs the schedule over the input's entries to its end: its last month or the first
// guard. A paid-off answer of `keep` that the window would refuse (a payment the field
// cannot hold) is a failure that names the loan.
void walk_schedule(const schedule_input& input, schedule_observer& observer);
