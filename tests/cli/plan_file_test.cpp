// The plan file of --plan through the real binary: each line that cannot be read is one
// message FILE:LINE with status 2 and nothing printed, names match as --loans matches, and
// every event shows in the text and in the note of its month.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own folder and the
// registers SetUp writes, and may overwrite them freely.
class plan_file_test : public ::testing::Test {
  protected:
    void SetUp() override {
        debt_register loans;
        // Rates are kept as a fraction per month, so 7.9 % a year is 7.9 / 1200. At that rate
        // 364.11 clears 18000 in the 60 months of the term. Card gets no duration, which the
        // refused recast below depends on.
        put_loan(loans, 0, "Car loan", 18000, 7.9 / 1200, 364.11).duration = 60;
        put_loan(loans, 1, "Card", 4200, 21.99 / 1200, 160.38);
        investment_register invests;
        put_investment(invests, 0, "Brokerage account", 15000, 0.005, 200);
        write_registers(folder, loans, invests);
    }
    // Writes plan.txt anew on each call and adds --plan itself, so callers leave that option out.
    // The program runs inside the folder, which is why messages begin with the bare name plan.txt.
    marvo_run marvo(const std::string& plan, std::vector<std::string> args) const {
        folder.write("plan.txt", plan);
        args.insert(args.end(), {"--plan", "plan.txt"});
        return run_marvo(MARVO_BINARY, args, folder.path);
    }
    scratch_folder folder;
};

TEST_F(plan_file_test, a_line_that_cannot_be_read_is_one_message_naming_file_and_line) {
    struct bad_line {
        const char* line;
        const char* what;
    };
    // Some of these mark the edge of a range whose other side is used further down: 1000000 is
    // refused where 999999.99 is taken, and a rate of 100 where 99.99 is. An amount may have two
    // decimals, not three.
    const bad_line cases[] = {
        {"2027-13 payment loan Card 100.00", "'2027-13' is not a month"},
        {"2027-03 bonus loan Card 100.00", "'bonus' is not an event"},
        {"2027-03 payment invest Card 100.00", "payment is an event of a loan"},
        {"2027-03 withdraw loan Card 100.00", "withdraw is an event of an investment"},
        {"2027-03 payment loan Card 100.005", "'100.005' is not an amount"},
        {"2027-03 payment loan Card -1", "'-1' is not an amount"},
        {"2027-03 payment loan Card 1000000", "'1000000' is not an amount"},
        {"2027-03 rate loan Card 5.25", "give YYYY-MM rate loan NAME PERCENT"},
        {"2027-03 rate loan Card 5.25 someday", "'someday' is not how the payment follows"},
        {"2027-03 rate loan Card 100 recast", "'100' is not a rate"},
        {"2027-03 payment loan \"Card 100.00", "closing quote is missing"},
        {"2027-03 payment loan Nobody 100.00", "no loan is named 'Nobody'"},
        {"2027-03 rate loan Card 5 recast", "'Card' has no term to recast over"},
        {"start 2027-01 now", "give start YYYY-MM"},
        {"start 2027-02", "a second start line"},
    };
    for (const bad_line& c : cases) {
        // The bad line is the fourth, after a comment, the start and a blank line, so the expected
        // plan.txt:4 also proves that comments and blank lines are counted. The good start above
        // is what makes "start 2027-02" a second one.
        const std::string plan = "# a plan\nstart 2027-01\n\n" + std::string(c.line) + "\n";
        const marvo_run run = marvo(plan, {"schedule", "debt"});
        EXPECT_EQ(run.status, 2) << c.line;
        // The plan is read to its end before anything is printed; a schedule begun and then broken
        // off would show here.
        EXPECT_EQ(run.out, "") << c.line;
        EXPECT_EQ(run.err.rfind("marvo: plan.txt:4: ", 0), 0U) << c.line << "\n" << run.err;
        EXPECT_NE(run.err.find(c.what), std::string::npos) << c.line << "\n" << run.err;
        EXPECT_EQ(lines_of(run.err).size(), 1U) << run.err;
    }
}

TEST_F(plan_file_test, events_need_a_start_and_a_missing_file_cannot_be_read) {
    // No single line is at fault when the start is missing, so the message names the file without
    // a line number.
    const marvo_run no_start = marvo("2027-03 payment loan Card 200\n", {"schedule", "debt"});
    EXPECT_EQ(no_start.status, 2);
    EXPECT_NE(no_start.err.find("plan.txt: the plan's events need a start"), std::string::npos);
    // --start gives it, and wins over the file's own.
    EXPECT_EQ(
        marvo("2027-03 payment loan Card 200\n", {"schedule", "debt", "--start", "2027-01"}).status,
        0);
    // Run directly, because the helper would write plan.txt and add a second --plan. A plan that
    // cannot be opened gives status 1, while one that is read and found wrong gives 2.
    const marvo_run missing =
        run_marvo(MARVO_BINARY, {"schedule", "debt", "--plan", "nowhere.txt"}, folder.path);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "marvo: nowhere.txt does not exist; give --plan a plan file\n");
    // A folder is refused as every outside file that is not a regular file is.
    const marvo_run folder_given =
        run_marvo(MARVO_BINARY, {"schedule", "debt", "--plan", "."}, folder.path);
    EXPECT_EQ(folder_given.status, 1);
    EXPECT_NE(folder_given.err.find("is a directory"), std::string::npos) << folder_given.err;
}

TEST_F(plan_file_test, each_event_shows_in_the_note_and_text_of_its_month_by_name_or_position) {
    // The lines are not in order of date: the withdrawal of 2027-02 stands after events of March
    // and May and must still fall in its own month. Card is named once by position, as loan 2, and
    // the notes show its name.
    const std::string plan =
        "start 2027-01\n"
        "2026-06 lump-sum loan Card 100.00   # before the start: told, not applied\n"
        "2027-03 lump-sum loan \"Car loan\" 5000.00\n"
        "2027-03 payment loan 2 250.00\n"
        "2027-05 rate loan \"Car loan\" 4.5 recast\n"
        "2027-02 withdraw invest \"Brokerage account\" 100\n"
        "2099-01 payment loan Card 1.00      # after the end: never reached\n";
    const marvo_run csv = marvo(plan, {"schedule", "networth", "--months", "6", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = lines_of(csv.out);
    // Finds a row by its kind and month number and returns its last field, the note. A missing row
    // gives "(no row)", so that the check for an empty note in month 4 cannot pass because the row
    // is absent.
    const auto note_of = [&](const std::string& kind, int month) {
        for (const std::string& row : rows) {
            const std::vector<std::string> f = csv_fields_of(row);
            if (f[0] == kind && f[1] == std::to_string(month))
                return f.back();
        }
        return std::string("(no row)");
    };
    EXPECT_EQ(note_of("start", 0),
              "Plan 2026-06: line 2 of the plan is before the start, not applied");
    // The start month is month 1, so 2027-02 is month 2 and 2027-05 is month 5.
    EXPECT_EQ(note_of("month", 2), "Plan 2027-02: withdraw 100.00 a month from Brokerage account");
    EXPECT_EQ(note_of("month", 3),
              "Plan 2027-03: lump sum 5000.00 on Car loan; Plan 2027-03: Card's payment 250.00");
    // Compared as a prefix, since the payment worked out by the recast follows.
    EXPECT_EQ(note_of("month", 5)
                  .rfind("Plan 2027-05: Car loan's rate 4.5 %, recast; Plan 2027-05: the new "
                         "payment is ",
                         0),
              0U)
        << note_of("month", 5);
    EXPECT_EQ(note_of("month", 4), "");
    // The withdrawal of 100.00 runs from month 2 to month 6, five months, which makes 500.00.
    EXPECT_EQ(note_of("total", 6), "Withdrawn: 500.00 in all, never short");

    const marvo_run text = marvo(plan, {"schedule", "debt", "--months", "6"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = lines_of(text.out);
    // The starting line, then what the plan left out; each event on the line before its row.
    EXPECT_EQ(lines[1], "  Plan 2026-06: line 2 of the plan is before the start, not applied");
    EXPECT_NE(text.out.find("  Plan 2027-03: lump sum 5000.00 on Car loan\n"
                            "  Plan 2027-03: Card's payment 250.00\n 2027-03"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(text.out.find("Brokerage"), std::string::npos);  // no investment in the debt run
}

// Two commands work out the same plan and must agree on the month the debt ends and on the total
// interest. The lump sum of 9000 is more than Card's 4200, so paying too much is covered too.
TEST_F(plan_file_test, compare_payoffs_list_order_is_the_schedule_of_the_same_plan) {
    // A lump sum that pays the card off, a recast and a new payment: every loan event.
    const std::string plan =
        "start 2027-01\n2027-02 lump-sum loan Card 9000\n2027-06 rate loan \"Car loan\" 3 "
        "recast\n2028-01 payment loan 1 500\n";
    const marvo_run compared = marvo(plan, {"compare-payoff", "--format", "json"});
    ASSERT_EQ(compared.status, 0) << compared.err;
    const marvo_run schedule = marvo(plan, {"schedule", "debt", "--format", "csv"});
    ASSERT_EQ(schedule.status, 0) << schedule.err;
    const std::vector<std::string> rows = lines_of(schedule.out);
    const std::vector<std::string> totals = csv_fields_of(rows.back());
    ASSERT_EQ(totals[0], "total");
    // Stays 0 if no month's row shows a debt of 0.
    int free_of_debt = 0;
    for (const std::string& row : rows) {
        const std::vector<std::string> f = csv_fields_of(row);
        // The plan's start adds a date column after the month, which puts Debt in field 3 and, in
        // the totals, Interest in field 6. Without a start both would be one lower.
        if (f[0] == "month" && f[3] == "0") {
            free_of_debt = std::stoi(f[1]);
            break;
        }
    }
    char interest[64];
    // Both interest figures are rounded to the cent before they are compared, so a different
    // number of printed digits does not matter.
    std::snprintf(interest, sizeof interest, "%.2f", std::stod(totals[6]));
    const std::size_t list = compared.out.find("{\"order\":\"List order\"");
    ASSERT_NE(list, std::string::npos) << compared.out;
    // Cut off at the end of this order's own object, so that a figure belonging to another order
    // cannot satisfy the checks.
    const std::string row = compared.out.substr(list, compared.out.find("]}", list) - list);
    EXPECT_NE(row.find("\"months\":" + std::to_string(free_of_debt) + ","), std::string::npos)
        << row;
    // 11 is the length of "interest" with its quotes and colon. stod then reads the number and
    // stops at the character after it.
    const std::size_t at = row.find("\"interest\":") + 11;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", std::stod(row.substr(at)));
    EXPECT_STREQ(shown, interest);
    // The card is paid off by the lump sum in month 2 in every order.
    EXPECT_NE(row.find("{\"loan\":\"Card\",\"month\":2}"), std::string::npos) << row;
}

TEST_F(plan_file_test, every_line_stays_within_80_columns_with_the_longest_names_and_amounts) {
    debt_register loans;
    put_loan(loans, 0, "Thirty-one characters of a loan", 18000, 7.9 / 1200, 364.11).duration = 60;
    investment_register invests;
    put_investment(invests, 0, "Thirty-one characters of a fund", 15000, 0.005, 200);
    // Replaces the registers from SetUp. With one loan and one investment, position 1 in the plan
    // means the long name in either kind.
    write_registers(folder, loans, invests);
    const std::string plan =
        "start 2027-01\n"
        "2026-01 lump-sum loan 1 999999.99\n"
        "2027-02 rate loan 1 99.99 recast\n"
        "2027-03 lump-sum loan 1 999999.99\n"
        "2027-04 lump-sum loan 1 999999.99\n"
        "2027-02 contribution invest 1 999999.99\n"
        "2027-03 withdraw invest 1 999999.99\n";
    for (const char* schedule : {"debt", "networth"}) {
        const marvo_run run = marvo(plan, {"schedule", schedule, "--months", "14"});
        ASSERT_EQ(run.status, 0) << run.err;
        // Makes sure the long case really occurs: a lump sum of 999999.99 on a debt of about 18000
        // leaves most of it over, and the note has to say so within the width.
        EXPECT_NE(run.out.find("of it not needed"), std::string::npos);
        for (const std::string& line : lines_of(run.out))
            EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST_F(plan_file_test, the_statement_tells_each_event_of_its_loan_in_the_month_it_applies) {
    const std::string plan =
        "start 2027-01\n2027-03 lump-sum loan \"Car loan\" 5000\n2027-04 payment loan Card 300\n";
    const marvo_run csv = marvo(plan, {"statement", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::vector<std::string> noted;
    for (const std::string& line : lines_of(csv.out)) {
        const std::vector<std::string> f = csv_fields_of(line);
        // Here field 0 is the loan, 1 the kind of row, 2 the month and 3 the payment. Month rows
        // without a note are passed over.
        if (f[1] == "month" && !f.back().empty())
            noted.push_back(f[0] + " " + f[2] + " " + f[3] + " " + f.back());
    }
    // The car's payment in month 3 is its own 364.11 and the lump sum of 5000, so 5364.11. The
    // rows come loan by loan, and equality of the whole list means that no other month carries a
    // note, even though Card's new payment goes on.
    EXPECT_EQ(noted, (std::vector<std::string>{
                         "Car loan 3 5364.11 Plan 2027-03: lump sum 5000.00 on Car loan",
                         "Card 4 300.00 Plan 2027-04: Card's payment 300.00"}));
    const marvo_run text = marvo(plan, {"statement", "--loans", "Card"});
    EXPECT_NE(text.out.find("  Plan 2027-04: Card's payment 300.00\n     4      300.00"),
              std::string::npos)
        << text.out;
}

TEST_F(plan_file_test, an_event_on_a_loan_the_run_leaves_out_changes_nothing) {
    const std::string plan = "start 2027-01\n2027-02 payment loan Card 999.00\n";
    const marvo_run planned = marvo(plan, {"schedule", "debt", "--loans", "1", "--format", "csv"});
    // The plain run is given --start because the plan's start line puts dates into the other one.
    // Without it the columns would differ, though the event on Card had changed nothing.
    const marvo_run plain = run_marvo(
        MARVO_BINARY, {"schedule", "debt", "--loans", "1", "--start", "2027-01", "--format", "csv"},
        folder.path);
    EXPECT_EQ(planned.status, 0) << planned.err;
    EXPECT_EQ(planned.out, plain.out);
}

}  // namespace
