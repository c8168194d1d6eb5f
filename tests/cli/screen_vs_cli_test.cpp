// The same schedule on the screen and from the command line: over the same register files
// and the same answers, every line the output window shows is a line of `marvo schedule`,
// to the character and in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "amort/amort_screen_fixture.hpp"
#include "amort/schedules.hpp"
#include "cli/schedules/answered_walk.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "run_marvo.hpp"
#include "shell/binary_fields.hpp"

namespace {

struct screen_vs_cli : amort_form_fixture {
    // The lines of the output window the user saw: the starting line, every page at its
    // year pause and the last page at the closing prompt, blank lines left out and the
    // column header once.
    std::vector<std::string> screen_lines() const {
        std::vector<std::string> lines;
        const auto take_page = [&](const cell_grid& g) {
            for (int row = 0; row < 17; ++row) {
                const std::string text = out_row(g, row);
                if (text == padded(""))
                    continue;
                if (lines.size() > 1 && text == lines[1])
                    continue;  // the header of every page after the first
                lines.push_back(text);
            }
        };
        take_page(shot_at(carry_on));
        for (int n = 0; n < waits_with(pause); ++n)
            take_page(shot_at(pause, n));
        take_page(term.shots.back());
        return lines;
    }

    // The command line's lines over the registers as they stand, each padded to the
    // window's width; the lines that tell an event, apart.
    void run_cli(const std::vector<std::string>& args, bool write_registers = true) {
        if (write_registers) {
            write_bytes("debt.mrv", debt_file_bytes(dr));
            write_bytes("invest.mrv", invest_file_bytes(ir));
        }
        const marvo_run run = run_marvo(MARVO_BINARY, args, path);
        ASSERT_EQ(run.status, 0) << run.err;
        std::size_t from = 0;
        while (from < run.out.size()) {
            const std::size_t end = run.out.find('\n', from);
            ASSERT_NE(end, std::string::npos) << "the last line ends with a line break";
            const std::string line = run.out.substr(from, end - from);
            EXPECT_LE(line.size(), 72u) << line;
            if (line.rfind("  Loan Paid Off: ", 0) == 0 ||
                line.rfind("  Tax Deferral Advisory: ", 0) == 0) {
                events.push_back({line, cli.size()});
            } else {
                cli.push_back(padded(line));
            }
            from = end + 1;
        }
    }

    struct told {
        std::string line;
        std::size_t before;  // the index in `cli` of the line it comes before
    };
    std::vector<std::string> cli;
    std::vector<told> events;

    // Car, paid off in month 11, and House, deductible, both flagged for a run of `months`
    // at 28 %.
    void car_and_house_for(const char* months) {
        add_loan(0, "Car", 1000, 0.01, 100);
        add_loan(1, "House", 5000, 0.005, 100, 1.0);
        answer_params(months, "28");
        flag({0, 1});
    }
};

TEST_F(screen_vs_cli, debt_over_a_loan_never_paid_off_in_the_run) {
    car_and_house_for("10");
    keys().press(keys::enter);  // the starting debt
    keys().press(keys::enter);  // the grand totals after month 10
    debt_amort();
    ASSERT_TRUE(keys().script.empty());

    // Both rules pay each loan its own payment until one is paid off: no notice.
    run_cli({"schedule", "debt", "--months", "10", "--tax-rate", "28"});
    EXPECT_EQ(cli, screen_lines());
    EXPECT_TRUE(events.empty());
}

// From the month a loan is paid off the command line's budget differs from the screens':
// what Car's final payment does not need goes to House in that month.
TEST_F(screen_vs_cli, debt_with_a_loan_paid_off_moves_what_it_frees_in_the_same_month) {
    car_and_house_for("14");
    keys().press(keys::enter);                                 // the starting debt
    keys().type("150").press(keys::enter).press(keys::enter);  // Car paid off in month 11
    keys().type(" ");                                          // the year pause
    keys().press(keys::enter);                                 // the grand totals
    debt_amort();
    ASSERT_TRUE(keys().script.empty());
    const std::vector<std::string> screen = screen_lines();

    run_cli({"schedule", "debt", "--months", "14", "--tax-rate", "28", "--paid-off", "Car=150"});
    ASSERT_EQ(cli.size(), screen.size() + 1);
    EXPECT_EQ(cli[0], screen[0]);
    EXPECT_EQ(cli[1], padded("  " + std::string(one_budget_notice)));
    // Months 1 to 10 alike; the header is the line after the notice.
    for (std::size_t line = 1; line <= 11; ++line)
        EXPECT_EQ(cli[line + 1], screen[line]) << line;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].line, "  Loan Paid Off: Car, new payment 150.00");
    EXPECT_EQ(cli[events[0].before].substr(0, 5), "  11 ");
    // Car owes 58.40087 after month 10 and takes 58.98 in month 11 (its balance and 1 %);
    // the 41.02 its payment frees pays House the same month. The screen adds Car's new 150
    // to House's payment already in month 11, the budget from month 12 on: the month pays
    // 200.00 (the screen 350.00), and from month 12 on 250.00.
    const auto figure = [](const std::string& line, std::size_t at) {
        return std::stod(line.substr(at, 11));
    };
    const std::string& month_11 = cli[events[0].before];
    EXPECT_EQ(month_11.substr(15, 11), "     200.00");
    EXPECT_EQ(screen[12].substr(15, 11), "     350.00");
    EXPECT_NEAR(figure(month_11, 4), figure(screen[12], 4) + 150 - 41.01512,
                0.011);  // two cents rounded
    EXPECT_EQ(cli[events[0].before + 1].substr(15, 11), "     250.00");
}

TEST_F(screen_vs_cli, investments_with_matching_and_both_advisories_over_a_year) {
    investment& v = add_investment(0, "Savings", 100000, 0.01, 100);
    v.matched_fund = 1000;
    v.matching = 0.5;
    v.matching_rate = 0.005;
    v.growth = 0.1;
    v.before_tax = 'n';
    v.tax_status = 't';
    add_investment(1, "Pension", 5000, 0.004, 200);
    answer_params("13", "50");
    flag({0, 1});
    keys().press(keys::enter);                     // the starting net worth
    keys().press(keys::enter).press(keys::enter);  // the two advisories in month 1
    keys().type(" ");                              // the year pause
    keys().press(keys::enter);                     // the closing lines
    invest_amort();
    ASSERT_TRUE(keys().script.empty());

    run_cli({"schedule", "invest", "--months", "13", "--tax-rate", "50"});
    EXPECT_EQ(cli, screen_lines());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].line, "  Tax Deferral Advisory: Savings (interest)");
    EXPECT_EQ(events[1].line, "  Tax Deferral Advisory: Savings (contribution)");
    EXPECT_EQ(cli[events[0].before].substr(0, 5), "   1 ");
}

TEST_F(screen_vs_cli, net_worth_to_its_guards_with_the_payment_kept) {
    add_loan(0, "Car", 150, 0.01, 100);
    add_investment(0, "Fund", 999980000, 0.0, 5000);
    answer_params("30");
    flag({0});
    flag({0});
    keys().press(keys::enter);                     // the starting net worth
    keys().press(keys::enter).press(keys::enter);  // Car paid off in month 2: keep
    keys().press(keys::enter);                     // the closing lines after month 4
    net_worth_amort();
    ASSERT_TRUE(keys().script.empty());

    run_cli({"schedule", "networth", "--months", "30"});
    EXPECT_EQ(cli, screen_lines());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].line, "  Loan Paid Off: Car, new payment 100.00");
    // The guards' texts, the second followed by the last row, cut at the window's edge.
    EXPECT_NE(std::find(cli.begin(), cli.end(), padded(" Net Worth now over 1 billion. ")),
              cli.end());
    EXPECT_EQ(cli[cli.size() - 3].substr(0, 34), " Capital now over 1 billion.    4 ");
}

// The screens show what such files give, as they always have; the command line refuses
// them before any output, naming the first value no entry holds.
TEST_F(screen_vs_cli, hostile_files_are_shown_by_the_screen_and_refused_by_the_command_line) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // A short loan file: a name without its NUL and a balance that is not a number, then a
    // second record cut off after its endless balance.
    std::vector<std::uint8_t> loans(debt_record_size + 40, 0);
    std::fill_n(loans.begin(), 32, 'A');
    put_f64(loans, debt_offset::amount, nan);
    put_f64(loans, debt_offset::rate, 0.01);
    put_f64(loans, debt_offset::payment, 50);
    put_bytes(loans, debt_record_size, std::array<char, 5>{'T', 'a', 'i', 'l', '\0'});
    put_f64(loans, debt_record_size + debt_offset::amount, inf);
    // A long investment file: capital that is not a number, an endless rate, and bytes past
    // the twenty records.
    const auto blank_invests = invest_file_bytes(ir);
    std::vector<std::uint8_t> invests(blank_invests.begin(), blank_invests.end());
    put_f64(invests, invest_offset::capital, nan);
    put_f64(invests, investment_record_size + invest_offset::rate, inf);
    put_f64(invests, investment_record_size + invest_offset::contribution, 10);
    invests.resize(invests.size() + 50, 0xff);
    write_bytes("debt.mrv", loans);
    write_bytes("invest.mrv", invests);
    apply_debt_file_bytes(dr, loans);
    apply_invest_file_bytes(ir, invests);

    answer_params("14");
    flag({0, 1});
    flag({0, 1});
    keys().press(keys::enter);  // the starting net worth
    keys().type(" ");           // the year pause
    keys().press(keys::enter);  // the closing lines
    net_worth_amort();
    ASSERT_TRUE(keys().script.empty());

    EXPECT_NE(screen_lines()[2].find("nan"), std::string::npos) << screen_lines()[2];

    const marvo_run run = run_marvo(
        MARVO_BINARY, {"schedule", "networth", "--months", "14", "--investments", "1,2"}, path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "marvo: debt.mrv: loan 1 (AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA): its amount is nan; "
              "mend the entry in the program or in the register's dump\n");
}

}  // namespace
