// The lines the three schedules print, in the schedules' own formats: the output windows
// print them, and so does the command line, so the two can never differ.
#pragma once

#include <string_view>

#include "amort/debt_schedule_math.hpp"
#include "amort/invest_schedule_math.hpp"
#include "amort/net_worth_math.hpp"

// Where a schedule's texts go. Each text is what one print into the output window formats,
// at most 255 characters as the window takes them, with its line breaks.
class schedule_printer {
  public:
    virtual void print(std::string_view text) = 0;
    // False for a printer that drops every text: the texts are then not even formatted.
    virtual bool takes_text() const { return true; }
    virtual ~schedule_printer() = default;
};

// The debt schedule.
void print_debt_start(schedule_printer& out, const debt_run& run);
void print_debt_header(schedule_printer& out);
void print_debt_row(schedule_printer& out, int month, const debt_month_row& row);
void print_debt_year(schedule_printer& out, int month, const debt_run& run);
void print_debt_totals(schedule_printer& out, const debt_run& run);

// The investment and the net worth schedules share their starting line and year line.
void print_starting_net_worth(schedule_printer& out, double net_worth);
void print_year_mark(schedule_printer& out, int month);

// The investment schedule.
void print_invest_header(schedule_printer& out);
void print_invest_row(schedule_printer& out, int month, const invest_month_row& row);
void print_invest_totals(schedule_printer& out, const invest_run& run);

// The net worth schedule.
void print_net_worth_header(schedule_printer& out);
void print_net_worth_row(schedule_printer& out, int month, const net_worth_row& row);
void print_net_worth_totals(schedule_printer& out, const net_worth_run& run);

// The texts of a month's guards, each printed as it is, before the month's row.
void print_guards(schedule_printer& out, const schedule_guards& guards);
