// `marvo statement`: the lender's statement of each loan in whole cents, as text, CSV and
// JSON, and the loans that have none named on a line.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/schedules/csv_fields.hpp"
#include "json_value.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// Runs `marvo statement` as a separate process and checks its text, CSV and JSON against figures
// that can be worked by hand and against each other. SetUp writes a register of three loans into
// the fixture's scratch folder before each test, and the statement helper runs the program in that
// folder, where it finds them. A test that needs other loans writes its own register over that one
// before it calls the helper.
class statement_test : public ::testing::Test {
  protected:
    void SetUp() override {
        debt_register loans;
        // The rate is per month, so 0.01 is printed as 12 % a year.
        put_loan(loans, 0, "Car", 1000, 0.01, 100);
        put_loan(loans, 1, "Flat", 1000, 0.01, 10);  // its payment is only the interest
        // The comma and the quotes in the name force quoting in the CSV, and the zero rate gives
        // months without interest: 100, 100, then 50.
        put_loan(loans, 2, "Sofa, \"new\"", 250, 0.0, 100);
        write_registers(folder, loans);
    }
    // Takes the arguments by value, so putting the command's name in front leaves the caller's
    // list alone.
    marvo_run statement(std::vector<std::string> args) const {
        args.insert(args.begin(), "statement");
        return run_marvo(MARVO_BINARY, args, folder.path);
    }
    scratch_folder folder;
};

TEST_F(statement_test, text_states_each_loan_to_the_cent_and_names_one_without_a_statement) {
    // The list mixes a loan's number, counted from 1, with a loan's name: 1 is Car in slot 0. Sofa
    // is not asked for and must not appear.
    const marvo_run run = statement({"--loans", "1,Flat"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each month's interest is rounded to the cent before it is taken from the payment. Month 2: 1
    // % of 910.00 is 9.10, so 90.90 goes to principal and 819.10 is left. Month 11: 1 % of 58.40
    // rounds to 0.58, so the last payment is 58.98. The cost calculator assumes 11 full payments,
    // 1100.00 less 1000.00, which is 41.02 above the interest really paid.
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{
                  "Car: $1000.00 at 12 % a year, $100.00 a month until paid off.",
                  " Month     Payment    Interest   Principal       Balance",
                  "     1      100.00       10.00       90.00        910.00",
                  "     2      100.00        9.10       90.90        819.10",
                  "     3      100.00        8.19       91.81        727.29",
                  "     4      100.00        7.27       92.73        634.56",
                  "     5      100.00        6.35       93.65        540.91",
                  "     6      100.00        5.41       94.59        446.32",
                  "     7      100.00        4.46       95.54        350.78",
                  "     8      100.00        3.51       96.49        254.29",
                  "     9      100.00        2.54       97.46        156.83",
                  "    10      100.00        1.57       98.43         58.40",
                  "    11       58.98        0.58       58.40          0.00",
                  "11 payments, the final one $58.98; total interest $58.98.",
                  "Debt schedule, unrounded, over the same 11 months: paid off in month 11,",
                  "interest $58.98 (the same).",
                  "Cost calculator, 11 payments of $100.00 less the amount: $100.00 ($41.02 more).",
                  "Payoff calculator, 11 payments of $100.00: $1036.76 ($36.76 more than owed).",
                  // Wrapped within the terminal's 80 columns.
                  "Flat: its payment never pays more than its first month's interest; there is "
                  "no",
                  "statement."}));
}

// The JSON of a run holds the very figures of its CSV, row for row.
TEST_F(statement_test, json_reads_back_to_the_csv_of_the_same_run) {
    const marvo_run csv = statement({"--format", "csv"});
    const marvo_run json = statement({"--format", "json"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> lines = lines_of(csv.out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "loan,kind,month,payment,interest,principal,balance,note");
    EXPECT_EQ(lines[1], "Car,month,1,100.00,10.00,90.00,910.00,");
    EXPECT_EQ(lines[13],
              "Flat,none,0,,,,,its payment never pays more than its first month's "
              "interest");
    // The name is wrapped in quotes because of its comma, and each quote inside it is doubled.
    EXPECT_EQ(lines[14], "\"Sofa, \"\"new\"\"\",month,1,100.00,0.00,100.00,150.00,");

    const auto doc = read_json(json.out);
    ASSERT_TRUE(doc) << json.out;
    std::vector<std::string> from_json{lines[0]};
    // Puts a JSON number back into the CSV's form with two decimals, so that 910 compares equal to
    // the text 910.00.
    const auto cents = [](double dollars) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", dollars);
        return std::string(text);
    };
    for (const json_value& loan : (*doc)["statements"].items) {
        // The name must be quoted as the CSV quotes it, or the rows rebuilt for Sofa would not
        // match.
        const std::string name = csv_field(loan["loan"].text);
        for (const json_value& m : loan["months"].items)
            from_json.push_back(name + ",month," + std::to_string(int(m["month"].number)) + "," +
                                cents(m["payment"].number) + "," + cents(m["interest"].number) +
                                "," + cents(m["principal"].number) + "," +
                                cents(m["balance"].number) + ",");
    }
    // Keeps the heading and the month rows only; total and none rows have no counterpart in the
    // list rebuilt from the months.
    std::vector<std::string> month_rows;
    for (const std::string& line : lines)
        if (line.find(",month,") != std::string::npos || line == lines[0])
            month_rows.push_back(line);
    EXPECT_EQ(from_json, month_rows);
    const json_value& car = (*doc)["statements"].items.at(0);
    // Compared exactly, not nearly: the number in the JSON must read back to the same double as
    // the literal.
    EXPECT_EQ(car["final_payment"].number, 58.98);
    EXPECT_EQ(car["total_interest"].number, 58.98);
    EXPECT_EQ(car["payments"].number, 11);
    EXPECT_EQ(car["schedule_month"].number, 11);
    EXPECT_EQ((*doc)["statements"].items.at(2)["payoff_calculator"].type,
              json_value::kind::null);  // the payoff calculator takes no rate of 0
}

TEST_F(statement_test, the_json_parses_with_jq_and_python) {
    const marvo_run json = statement({"--format", "json"});
    std::vector<std::uint8_t> bytes(json.out.begin(), json.out.end());
    folder.write("out.json", bytes);
    const std::string file = (folder.path / "out.json").string();
    // With -e, jq also fails when the result is null or false, so a missing "statements" is caught
    // as well as a syntax error.
    EXPECT_EQ(std::system(("jq -e .statements " + file + " >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system(("python3 -m json.tool " + file + " >/dev/null").c_str()), 0);
}

// 5.50 a month against 5.00 of interest pays off 50000 in far more than 9999 months.
TEST_F(statement_test, a_loan_not_paid_off_in_9999_months_ends_with_what_it_still_owes) {
    // Replaces the fixture's loans. The first payment of 5.50 covers 5.00 of interest and takes
    // only 0.50 off the 50000.
    debt_register loans;
    put_loan(loans, 0, "Slow", 50000, 0.0001, 5.5);
    write_registers(folder, loans);
    const marvo_run text = statement({});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = lines_of(text.out);
    // The heading, a note that 0.0001 a month is no per cent typed (0.12 / 1200 is another
    // double) in two lines, the columns' heads, then the months.
    const std::size_t after = 4 + 9999;
    // Guards the three closing lines read below, the last of them at after + 2.
    ASSERT_GT(lines.size(), after + 3);
    // Searching backwards from position 0 can match only at the start, so this is a test of how
    // the line begins. Month 9999 is at index 4 + 9998 because the first month is at 4.
    EXPECT_EQ(lines[4 + 9998].rfind("  9999 ", 0), 0u);
    EXPECT_EQ(lines[after].rfind("Not paid off within 9999 months: $", 0), 0u);
    EXPECT_EQ(lines[after + 1].rfind("9999 payments; total interest $", 0), 0u);
    EXPECT_EQ(lines[after + 2].rfind("Debt schedule, unrounded, over the same 9999 months: ", 0),
              0u);
    const auto doc = read_json(statement({"--format", "json"}).out);
    ASSERT_TRUE(doc);
    const json_value& slow = (*doc)["statements"].items.at(0);
    EXPECT_EQ(slow["payments"].number, 9999);
    EXPECT_EQ(slow["schedule_month"].type, json_value::kind::null);
    // Two remarks share the one note, joined by a semicolon: the cut-off at 9999 months and the
    // rounded rate, 0.0001 * 1200 = 0.12.
    EXPECT_EQ(slow["note"].text,
              "not paid off within 9999 months; no yearly per cent of at most 6 decimals over "
              "1200 gives its rate; the statement reckons at 0.12 %, the rate rounded to 6 "
              "decimals");
    // The type is checked besides the value, so that the false below is a real boolean in the
    // JSON.
    EXPECT_EQ(slow["percent_as_typed"].type, json_value::kind::boolean);
    EXPECT_FALSE(slow["percent_as_typed"].truth);
}

// The register's duration is the term: its last payment folds in what the payment alone
// would leave, and the comparisons run over the same months.
TEST_F(statement_test, a_loan_with_a_term_ends_with_it_in_text_csv_and_json) {
    debt_register loans;
    // put_loan returns a reference to the stored loan, so the term is set in the register itself.
    put_loan(loans, 0, "House", 250000, 6.5 / 1200, 1580.17).duration = 360;
    write_registers(folder, loans);
    const marvo_run text = statement({});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = lines_of(text.out);
    // Two heading lines, 360 months and six closing lines; unlike the loan above, this one has no
    // note about its rate, as 6.5 / 1200 is exactly what a typed 6.5 gives.
    ASSERT_EQ(lines.size(), 2 + 360 + 6u);
    EXPECT_EQ(lines[0], "House: $250000.00 at 6.5 % a year, $1580.17 a month for 360 months.");
    // 250000 * 6.5 / 1200 is 1354.1667, rounded to 1354.17, which leaves 226.00 of the payment for
    // principal.
    EXPECT_EQ(lines[2], "     1     1580.17     1354.17      226.00     249774.00");
    // The last payment is 0.38 above the usual 1580.17, the remainder folded into it.
    EXPECT_EQ(lines[361].substr(0, 19), "   360     1580.55 ");
    EXPECT_EQ(lines[362].rfind("360 payments, the final one $1580.55; total interest $", 0), 0u);
    EXPECT_EQ(lines[363].rfind("Debt schedule, unrounded, over the same 360 months: interest $", 0),
              0u);
    EXPECT_EQ(lines[365].rfind("Cost calculator, 360 payments of $1580.17 less the amount: ", 0),
              0u);

    const std::vector<std::string> csv = lines_of(statement({"--format", "csv"}).out);
    ASSERT_EQ(csv.size(), 1 + 360 + 1u);
    EXPECT_EQ(csv[360].rfind("House,month,360,1580.55,", 0), 0u);
    EXPECT_EQ(csv[361].rfind("House,total,360,", 0), 0u);

    const auto doc = read_json(statement({"--format", "json"}).out);
    ASSERT_TRUE(doc);
    const json_value& house = (*doc)["statements"].items.at(0);
    EXPECT_EQ(house["percent"].number, 6.5);
    EXPECT_TRUE(house["percent_as_typed"].truth);
    EXPECT_EQ(house["term"].number, 360);
    EXPECT_EQ(house["final_payment"].number, 1580.55);
    // The unrounded schedule gets no larger last payment, so at month 360 it still owes something:
    // no month of pay-off, and a balance above zero.
    EXPECT_EQ(house["schedule_month"].type, json_value::kind::null);
    EXPECT_GT(house["schedule_balance"].number, 0.0);
    EXPECT_EQ(house["note"].text, "");
}

TEST_F(statement_test, refuses_a_format_it_has_not_and_a_run_with_no_loan) {
    // An unknown format is a usage error, status 2; a register without loans, below, is a failure
    // of the run, status 1.
    const marvo_run format = statement({"--format", "xml"});
    EXPECT_EQ(format.status, 2);
    EXPECT_EQ(lines_of(format.err).size(), 1u);
    EXPECT_NE(format.err.find("--format xml: give text, csv or json"), std::string::npos);

    write_registers(folder, debt_register{});
    const marvo_run none = statement({});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no loan to state: ./debt.mrv holds none"), std::string::npos)
        << none.err;
    // The file the user gave is the one named.
    folder.write("blank.mrv", debt_file_bytes(debt_register{}));
    // The default file is reported with its folder, ./debt.mrv, but a file given with --debt is
    // reported just as it was typed.
    const marvo_run given = statement({"--debt", "blank.mrv"});
    EXPECT_EQ(given.status, 1);
    EXPECT_NE(given.err.find("no loan to state: blank.mrv holds none"), std::string::npos)
        << given.err;
}

}  // namespace
