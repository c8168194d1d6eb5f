// `marvo chart`: a bar a year, scaled to the room, negative net worth left of the axis, in
// block eighths under a UTF-8 locale and in '#' under the C locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

struct chart_test : ::testing::Test {
    chart_test() {
        // Net worth -800 after a year, 400 after two, and 1600 after three, once the loan
        // is paid off in month 30 and its payment goes on into Capital.
        put_loan(loans, 0, "Car", 3000, 0.0, 100);
        put_investment(invests, 0, "Fund", 1000, 0.0, 0);
        write_registers(folder, loans, invests);
    }
    marvo_run chart(const std::vector<std::string>& args, const std::string& locale) const {
        return run_marvo(MARVO_BINARY, args, folder.path, {"LC_ALL=" + locale});
    }
    scratch_folder folder;
    debt_register loans;
    investment_register invests;
};

// 56 columns of bars: 18 for the negative side (800 of the 2400 the figures span, of the
// 55 beside the axis) and 37 for the positive one.
TEST_F(chart_test, net_worth_in_block_eighths_with_its_negative_year_left_of_the_axis) {
    const marvo_run run = chart({"chart", "networth", "--months", "36"}, "C.UTF-8");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string full = "\u2588";
    EXPECT_EQ(
        lines_of(run.out),
        (std::vector<std::string>{
            "Net Worth at the end of each year",
            "year 1   " + times(18, full) + "\u2502" + std::string(37, ' ') + "        -800.00",
            "year 2   " + std::string(18, ' ') + "\u2502" + times(9, full) + "\u258e" +
                std::string(27, ' ') + "         400.00",
            "year 3   " + std::string(18, ' ') + "\u2502" + times(37, full) + "        1600.00"}));
}

TEST_F(chart_test, the_c_locale_draws_in_hashes_and_every_line_fits_its_width) {
    const marvo_run run = chart({"chart", "networth", "--months", "36"}, "C");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "Net Worth at the end of each year",
            "year 1   " + std::string(18, '#') + "|" + std::string(37, ' ') + "        -800.00",
            "year 2   " + std::string(18, ' ') + "|" + std::string(9, '#') + std::string(28, ' ') +
                "         400.00",
            "year 3   " + std::string(18, ' ') + "|" + std::string(37, '#') + "        1600.00"}));
    const marvo_run wide = chart({"chart", "debt", "--months", "30", "--width", "120"}, "C");
    ASSERT_EQ(wide.status, 0) << wide.err;
    const std::vector<std::string> wide_lines = lines_of(wide.out);
    ASSERT_EQ(wide_lines.size(), 4u);
    for (std::size_t i = 1; i < wide_lines.size(); ++i) {
        EXPECT_EQ(wide_lines[i].size(), 120u) << wide_lines[i];
    }
}

TEST_F(chart_test, a_short_run_by_month_and_a_partial_year_labelled_by_its_last_month) {
    const marvo_run monthly = chart({"chart", "debt", "--months", "3", "--monthly"}, "C");
    ASSERT_EQ(monthly.status, 0) << monthly.err;
    const std::vector<std::string> months = lines_of(monthly.out);
    ASSERT_EQ(months.size(), 4u);
    EXPECT_EQ(months[1], "mo. 1    " + std::string(56, '#') + "        2900.00");
    EXPECT_EQ(months[3].substr(0, 9), "mo. 3    ");

    const marvo_run yearly = chart({"chart", "debt", "--months", "18"}, "C");
    const std::vector<std::string> years = lines_of(yearly.out);
    ASSERT_EQ(years.size(), 3u);
    EXPECT_EQ(years[2].substr(0, 9), "mo. 18   ");
    EXPECT_EQ(years[2].substr(65), "        1200.00");

    EXPECT_EQ(chart({"chart", "debt", "--months", "25", "--monthly"}, "C").status, 2);
    EXPECT_EQ(chart({"chart", "debt", "--width", "20"}, "C").status, 2);
}

}  // namespace
