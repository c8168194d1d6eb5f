// The schedule's lines without a window: what passes the window's 72 columns is dropped, but
// a run whose lines the window never shows (rows with their dates, balances in today's
// dollars below the year lines) keeps a terminal's 80.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amort/schedule_lines.hpp"

namespace {

struct collected_lines final : schedule_line_sink {
    std::vector<std::string> lines;
    void line(std::string_view text) override { lines.emplace_back(text); }
    void event_line(std::string_view text) override { lines.emplace_back(text); }
};

struct collected_text final : schedule_printer {
    std::string text;
    void print(std::string_view s) override { text += s; }
};

struct width_case {
    const char* name;
    calendar_month start;
    std::optional<double> inflation;
    std::size_t width;
};

TEST(schedule_lines, a_row_too_wide_is_cut_at_72_columns_or_at_80_with_dates_or_todays_dollars) {
    const width_case cases[] = {
        {"neither", {}, std::nullopt, 72},
        {"dates", {2027, 1}, std::nullopt, 80},
        {"todays_dollars", {}, 0.0025, 80},
    };
    for (const width_case& c : cases) {
        SCOPED_TRACE(c.name);
        schedule_input input{.kind = schedule_kind::net_worth, .months = 1};
        input.start = c.start;
        input.inflation = c.inflation;
        // Figures of sixteen digits make the row over 120 columns wide.
        schedule_record row;
        row.schedule = schedule_kind::net_worth;
        row.month = 1;
        row.date = c.start;
        for (std::size_t f = 0; f < 6; ++f)
            row.figures[f] = 1234567890123456.0;
        row.shown = 0x3f;
        collected_text whole;
        print_schedule_record(whole, row);
        ASSERT_GT(whole.text.size(), 100U);

        collected_lines out;
        schedule_lines lines(input, out);
        lines.new_page(schedule_kind::net_worth);
        lines.row(row);
        ASSERT_EQ(out.lines.size(), 2U);  // the header and the row
        EXPECT_EQ(out.lines[1], whole.text.substr(0, c.width));
    }
}

}  // namespace
