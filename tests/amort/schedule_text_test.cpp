// The rows the schedules print, against printf with the rows' own formats, and the order in
// which a walk tells its observer what happens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "amort/schedule_text.hpp"
#include "amort/schedule_walk.hpp"
#include "amort_fixtures.hpp"

namespace {

// Joins the pieces handed to print into one string, so a row compares as a whole however many
// calls deliver it.
struct collected final : schedule_printer {
    std::string text;
    void print(std::string_view s) override { text += s; }
};

std::string printed(const schedule_record& r) {
    collected out;
    print_schedule_record(out, r);
    return out.text;
}

// Builds a month record by hand, without a walk. The value 0x3f sets the six low bits of shown, as
// many as there are figures in f.
schedule_record month_row(schedule_kind kind, const std::array<double, 6>& f) {
    schedule_record r;
    r.schedule = kind;
    r.kind = record_kind::month;
    r.month = 123;
    std::copy(f.begin(), f.end(), r.figures.begin());
    r.shown = 0x3f;
    return r;
}

// The C library's own output is the yardstick here, so the expected text follows the format
// strings and not a second hand-written layout. In the huge set 1e300 alone needs 301 digits
// before its point, more than want can hold: snprintf keeps the first 255 characters, and the
// equality then asks the printed row to end at that same place, without its newline.
TEST(schedule_text, month_rows_are_printfs_for_small_and_huge_figures) {
    const std::array<double, 6> ordinary{1234.5, -0.001, 0.125, 99999999.995, -42.0, 3.14159};
    const std::array<double, 6> huge{1e300, 1.0, -1e200, 2.0, 1e16, -7.5};
    for (const auto& f : {ordinary, huge}) {
        char want[256];
        // The three kinds differ in spacing alone: debt sets the sixth figure apart with two
        // spaces and a width of 8, invest has its double space before the fifth, and net worth
        // keeps single spaces throughout.
        std::snprintf(want, sizeof want,
                      " %3d %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#8.2lf\n", 123, f[0],
                      f[1], f[2], f[3], f[4], f[5]);
        EXPECT_EQ(printed(month_row(schedule_kind::debt, f)), want);
        std::snprintf(want, sizeof want,
                      " %3d %#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#10.2lf %#10.2lf\n", 123, f[0],
                      f[1], f[2], f[3], f[4], f[5]);
        EXPECT_EQ(printed(month_row(schedule_kind::invest, f)), want);
        std::snprintf(want, sizeof want,
                      " %3d %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf\n", 123, f[0],
                      f[1], f[2], f[3], f[4], f[5]);
        EXPECT_EQ(printed(month_row(schedule_kind::net_worth, f)), want);
    }
}

// Tells each call as a word, and stops where it is told to.
struct call_log final : schedule_observer {
    std::vector<std::string> calls;
    // Rows count from month 1, so the default of 0 matches none and the walk runs to its end.
    int stop_at_row = 0;
    bool stop_at_start = false;

    walk_step start(const schedule_record&) override {
        calls.push_back("start");
        return stop_at_start ? walk_step::stop : walk_step::go_on;
    }
    void new_page(schedule_kind) override { calls.push_back("page"); }
    walk_step row(const schedule_record& r) override {
        calls.push_back("row " + std::to_string(r.month));
        return r.month == stop_at_row ? walk_step::stop : walk_step::go_on;
    }
    walk_step year(const schedule_record& r) override {
        calls.push_back("year " + std::to_string(r.month));
        return walk_step::go_on;
    }
    void totals(const schedule_record& r) override {
        calls.push_back("totals " + std::to_string(r.month));
    }
};

// Gives the calls expected up to a month, without the totals, which the caller appends. A page
// comes before months 1, 13, 25 and so on, a year line after each twelfth row: 13 months give
// start, page, rows 1 to 12, year 12, page, row 13.
std::vector<std::string> pages_of(int months) {
    std::vector<std::string> calls{"start"};
    for (int m = 1; m <= months; ++m) {
        if (m % 12 == 1)
            calls.push_back("page");
        calls.push_back("row " + std::to_string(m));
        if (m % 12 == 0)
            calls.push_back("year " + std::to_string(m));
    }
    return calls;
}

// Thirteen months are just enough to cross a year's end and open a second page.
TEST(schedule_walk, tells_pages_rows_years_and_totals_in_order_and_stops_when_asked) {
    for (schedule_kind kind :
         {schedule_kind::debt, schedule_kind::invest, schedule_kind::net_worth}) {
        schedule_input input{kind, 13, 0.0, {}, 0, {}, 0};
        input.debts[0] = loan("Car", 1000.0, 0.01, 50.0);
        schedule_handler keep;

        call_log whole;
        walk_schedule(input, keep, whole);
        std::vector<std::string> want = pages_of(13);
        want.push_back("totals 13");
        EXPECT_EQ(whole.calls, want);

        // The row that asks for the stop is itself logged, and the totals still follow, carrying
        // the month reached: row 5, then totals 5.
        call_log stopped;
        stopped.stop_at_row = 5;
        walk_schedule(input, keep, stopped);
        want = pages_of(5);
        want.push_back("totals 5");
        EXPECT_EQ(stopped.calls, want);

        // A stop at the start skips pages and rows but not the totals, which then carry month 0.
        call_log at_start;
        at_start.stop_at_start = true;
        walk_schedule(input, keep, at_start);
        EXPECT_EQ(at_start.calls, (std::vector<std::string>{"start", "totals 0"}));
    }
}

}  // namespace
