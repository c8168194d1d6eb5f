// The lines the three schedules print, in the schedules' own formats: the output windows
// print them, and so does the command line, so the two can never differ.
#pragma once

#include <string_view>

#include "amort/schedule_walk.hpp"

// Where a schedule's texts go. Each text is what one print into the output window formats,
// at most 255 characters as the window takes them, with its line breaks.
class schedule_printer {
  public:
    virtual void print(std::string_view text) = 0;
    virtual ~schedule_printer() = default;
};

// The header a page of the schedule starts with; a dated one heads rows that show their
// calendar month.
void print_schedule_header(schedule_printer& out, schedule_kind kind, bool dated = false);

// A record as the output window prints it: the starting line, a month's row (after the
// texts of its guards), a year's line (without a line break: the pause follows it) or the
// closing totals.
void print_schedule_record(schedule_printer& out, const schedule_record& record);
