// `marvo solve` through the real binary: each answer meets its goal and the next cent the
// other way does not, as `schedule` over the same registers shows at both amounts; and the
// answers that are not an amount (already met, not reachable) at the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "json_value.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// Asks `marvo solve` for an amount and feeds that amount, and the cent next to it, back to `marvo
// schedule` to see that one meets the goal and the other misses it. Each test first writes
// registers to its own folder, since the binary reads them from there. amounts() turns solve's CSV
// into rows with the answer first, and first_month() finds in a schedule the month the debt ends
// or a note appears. Where an amount belongs in a plan, at.txt is written anew for each try.
// Refusals, text width and JSON are checked on solve's output alone.
class solve_test : public ::testing::Test {
  protected:
    marvo_run marvo(const std::vector<std::string>& args) const {
        return run_marvo(MARVO_BINARY, args, folder.path);
    }
    // The amounts solve shows, from its CSV: the answer first.
    std::vector<std::vector<std::string>> amounts(std::vector<std::string> args,
                                                  int status = 0) const {
        args.insert(args.end(), {"--format", "csv"});
        const marvo_run run = marvo(args);
        EXPECT_EQ(run.status, status) << run.err;
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : lines_of(run.out))
            rows.push_back(csv_fields_of(line));
        // The tests pick fields by number (1 the amount, 2 whether it meets the goal, 3 the
        // month), so the header is held to this exact order. at() throws when nothing was printed.
        EXPECT_EQ(rows.at(0),
                  (std::vector<std::string>{"result", "amount", "meets", "month", "date", "note"}));
        rows.erase(rows.begin());
        return rows;
    }
    // The first month of `schedule` whose row's note holds `text` (or, for an empty text,
    // whose Debt is 0); 0 when none.
    int first_month(std::vector<std::string> args, const std::string& text) const {
        args.insert(args.end(), {"--format", "csv"});
        const marvo_run run = marvo(args);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> rows = lines_of(run.out);
        const std::size_t debt = column(rows.at(0), "Debt");
        for (const std::string& line : rows) {
            const std::vector<std::string> f = csv_fields_of(line);
            if (f[0] != "month")
                continue;
            // The debt is compared as text, so it counts as paid when the CSV writes exactly 0.
            // Otherwise the text is looked for in the last field, the note.
            if (text.empty() ? f[debt] == "0" : f.back().find(text) != std::string::npos)
                return std::stoi(f[1]);
        }
        // Months count from 1, so 0 cannot be mistaken for one. For a shortfall it means that the
        // money lasted through all the months run.
        return 0;
    }
    static std::size_t column(const std::string& header, const std::string& name) {
        const std::vector<std::string> names = csv_fields_of(header);
        // A name the header lacks gives the number of fields, one past the last, so callers must
        // ask for a column that is there.
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) -
                                        names.begin());
    }
    scratch_folder folder;
};

TEST_F(solve_test, debt_free_by_meets_the_month_and_one_cent_less_does_not_as_schedule_shows) {
    debt_register loans;
    put_loan(loans, 0, "Car", 9000, 0.006, 250);
    put_loan(loans, 1, "Card", 3000, 0.018, 90);
    write_registers(folder, loans);
    const auto rows = amounts({"solve", "debt-free-by", "2029-06", "--start", "2027-01"});
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0][0], "found");
    EXPECT_EQ(rows[0][2], "yes");
    EXPECT_EQ(rows[1][2], "no");
    const int by = 30;  // 2029-06 is month 30 from 2027-01
    const auto free_at = [&](const std::string& extra) {
        // The run goes far past month 30, so that the amount that misses the goal still comes to a
        // debt of 0 and gives its late month, not the 0 for none.
        return first_month({"schedule", "debt", "--months", "400", "--extra", extra}, "");
    };
    EXPECT_LE(free_at(rows[0][1]), by);
    EXPECT_GT(free_at(rows[1][1]), by);
    EXPECT_EQ(std::to_string(free_at(rows[0][1])), rows[0][3]);
    EXPECT_EQ(std::to_string(free_at(rows[1][1])), rows[1][3]);
    EXPECT_NEAR(std::stod(rows[0][1]) - std::stod(rows[1][1]), 0.01, 1e-9) << rows[0][1];
}

TEST_F(solve_test, the_largest_amount_bounds_the_search_and_nothing_added_may_already_do) {
    debt_register loans;
    // At 0 % and 0.01 a month, 1000000.00 is paid in month 1 by an extra of 999999.99 exactly.
    put_loan(loans, 0, "Big", 1000000.00, 0.0, 0.01);
    write_registers(folder, loans);
    const auto at_the_bound = amounts({"solve", "debt-free-by", "2027-01", "--start", "2027-01"});
    EXPECT_EQ(at_the_bound.at(0)[1], "999999.99");
    // One cent less pays 999999.98 + 0.01 = 999999.99 in month 1 and leaves 0.01 for month 2, too
    // late for 2027-01.
    EXPECT_EQ(at_the_bound.at(1)[1], "999999.98");

    // A loan at 0 % with the goal's month, and the exact text and status expected: 1 when no
    // amount reaches the goal, 0 when it is met already.
    struct one_line {
        double amount;
        double payment;
        const char* by;
        int status;
        const char* out;
    };
    // In the first case the largest extra and the payment make 1000000.00, which leaves 0.01 for
    // month 2. In the second 1000 / 100 takes 10 months, to 2027-10, ahead of 2028-01.
    const one_line cases[] = {
        {1000000.01, 0.01, "2027-01", 1,
         "Debt-free by 2027-01: not reachable even at an extra 999999.99 a month, the largest "
         "amount; debt-free in 2027-02 (month 2).\n"},
        {1000, 100, "2028-01", 0,
         "Debt-free by 2028-01: already met with nothing added; debt-free in 2027-10 (month "
         "10).\n"},
    };
    for (const one_line& c : cases) {
        put_loan(loans, 0, "Big", c.amount, 0.0, c.payment);
        write_registers(folder, loans);
        const marvo_run run = marvo({"solve", "debt-free-by", c.by, "--start", "2027-01"});
        EXPECT_EQ(run.status, c.status) << c.out;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(solve_test, lasts_until_is_the_most_that_lasts_and_one_cent_more_runs_short) {
    investment_register invests;
    put_investment(invests, 0, "Savings", 50000, 0.004, 0);
    write_registers(folder, {}, invests);
    folder.write("plan.txt", "start 2030-01\n2031-01 withdraw invest Savings 1.00\n");
    const auto rows = amounts({"solve", "lasts-until", "2040-12", "--plan", "plan.txt"});
    ASSERT_EQ(rows.size(), 2U);
    // Month 1 is 2030-01, so the ten years to 2039 take 120 months and December 2040 is 120 + 12.
    const int by = 132;  // 2040-12
    const auto short_at = [&](const std::string& amount) {
        folder.write("at.txt", "start 2030-01\n2031-01 withdraw invest Savings " + amount + "\n");
        return first_month({"schedule", "invest", "--months", "400", "--plan", "at.txt"},
                           "Shortfall");
    };
    const int lasts = short_at(rows[0][1]);
    // Either no shortfall shows within the 400 months run, or the first comes after the month
    // asked for; both mean that the amount lasts.
    EXPECT_TRUE(lasts == 0 || lasts > by) << lasts;
    const int runs_short = short_at(rows[1][1]);
    // The withdrawals begin in 2031-01, month 13, so a shortfall in month 12 or before could not
    // come from them.
    EXPECT_GT(runs_short, 12);
    EXPECT_LE(runs_short, by);
    EXPECT_EQ(std::to_string(runs_short), rows[1][3]);
    EXPECT_NEAR(std::stod(rows[1][1]) - std::stod(rows[0][1]), 0.01, 1e-9);
}

TEST_F(solve_test, networth_and_payment_for_meet_their_goal_as_schedule_shows) {
    debt_register loans;
    put_loan(loans, 0, "Car", 9000, 0.006, 250);
    investment_register invests;
    put_investment(invests, 0, "Fund", 1000, 0.005, 100);
    write_registers(folder, loans, invests);

    const auto worth =
        amounts({"solve", "networth", "20000", "--by", "2029-12", "--start", "2027-01"});
    ASSERT_EQ(worth.size(), 2U);
    const auto reaches = [&](const std::string& more) {
        // The contribution raised from month 1 by the amount, as a plan writes it.
        folder.write("at.txt", "start 2027-01\n2027-01 contribution invest Fund " +
                                   std::to_string(100 + std::stod(more)).substr(0, 12) + "\n");
        const marvo_run run = marvo(
            {"schedule", "networth", "--months", "36", "--plan", "at.txt", "--format", "csv"});
        const std::vector<std::string> rows = lines_of(run.out);
        for (const std::string& line : rows) {
            const std::vector<std::string> f = csv_fields_of(line);
            if (f[0] == "month" && f[1] == "36")
                return f[column(rows[0], "Net Worth")];
        }
        // With no row for month 36 the figure reads 0, which fails the check of the answer. The
        // type is spelled out because the returns of a lambda must agree, and the other one is a
        // string.
        return std::string("0");
    };
    EXPECT_GE(std::stod(reaches(worth[0][1])), 20000.0);
    EXPECT_LT(std::stod(reaches(worth[1][1])), 20000.0);

    const auto payment = amounts({"solve", "payment-for", "Car", "--months", "24"});
    ASSERT_EQ(payment.size(), 2U);
    // Here the amount is the whole payment and not an addition to the 250, so it goes into the
    // plan as it is. Car is the one loan, so a debt of 0 means that it is paid off.
    const auto paid_off_in = [&](const std::string& amount) {
        folder.write("at.txt", "start 2027-01\n2027-01 payment loan Car " + amount + "\n");
        return first_month({"schedule", "debt", "--months", "60", "--plan", "at.txt"}, "");
    };
    EXPECT_LE(paid_off_in(payment[0][1]), 24);
    EXPECT_GT(paid_off_in(payment[1][1]), 24);
}

TEST_F(solve_test, a_goal_it_cannot_search_is_a_usage_error) {
    debt_register loans;
    put_loan(loans, 0, "Car", 9000, 0.006, 250);
    investment_register invests;
    put_investment(invests, 0, "Fund", 1000, 0.005, 100);
    write_registers(folder, loans, invests);
    // In turn: an unknown goal, no start, an --extra beside the extra searched for, a month before
    // the start, no --by, no plan, no --months, and a loan that is not in the register.
    const std::vector<std::vector<std::string>> cases{
        {"solve", "rich-by", "2030-01"},
        {"solve", "debt-free-by", "2030-01"},
        {"solve", "debt-free-by", "2030-01", "--start", "2027-01", "--extra", "5"},
        {"solve", "debt-free-by", "2026-01", "--start", "2027-01"},
        {"solve", "networth", "1000", "--start", "2027-01"},
        {"solve", "lasts-until", "2030-01", "--start", "2027-01"},
        {"solve", "payment-for", "Car"},
        {"solve", "payment-for", "Nobody", "--months", "12"},
    };
    for (const auto& args : cases) {
        const marvo_run run = marvo(args);
        EXPECT_EQ(run.status, 2) << args[1] << " " << args[2] << "\n" << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lines_of(run.err).size(), 1U) << run.err;
    }
}

TEST_F(solve_test, a_long_name_stays_within_80_columns_and_is_shown_escaped) {
    debt_register loans;
    // The hex escape ends at the bracket, which is no hex digit. The name is 30 bytes, but shown
    // it takes 33 columns, as ESC becomes the four characters \x1b.
    put_loan(loans, 0, "A loan with a long name\x1b[2J...", 9000, 0.006, 250);
    investment_register invests;
    put_investment(invests, 0, "A fund with a long name\x1b[2J...", 1000, 0.005, 100);
    write_registers(folder, loans, invests);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"solve", "payment-for", "1", "--months", "24"},
          std::vector<std::string>{"solve", "networth", "90000", "--by", "2040-01", "--start",
                                   "2027-01"}}) {
        const marvo_run run = marvo(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("long name\\x1b[2J..."), std::string::npos) << run.out;
        for (const std::string& line : lines_of(run.out))
            EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST_F(solve_test, json_names_the_result_and_both_amounts_with_their_months) {
    debt_register loans;
    put_loan(loans, 0, "Car", 9000, 0.006, 250);
    write_registers(folder, loans);
    const marvo_run run =
        marvo({"solve", "debt-free-by", "2028-06", "--start", "2027-01", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<json_value> read = read_json(run.out);
    ASSERT_TRUE(read) << run.out;
    const json_value& doc = *read;
    EXPECT_EQ(doc["result"].text, "found");
    const auto& shown = doc["amounts"].items;
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_TRUE(shown[0]["meets"].truth);
    EXPECT_FALSE(shown[1]["meets"].truth);
    // 2028-06 is month 12 + 6 = 18 from 2027-01.
    EXPECT_LE(shown[0]["month"].number, 18.0);
    EXPECT_GT(shown[1]["month"].number, 18.0);
    EXPECT_NEAR(shown[0]["amount"].number - shown[1]["amount"].number, 0.01, 1e-9);
}

}  // namespace
