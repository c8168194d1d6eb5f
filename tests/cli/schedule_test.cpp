// `marvo schedule`: its options checked as the screens' forms check them, the entries it
// chooses, the paid-off answers, and its CSV.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/schedules/answered_walk.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// Every test starts from registers written to its own scratch folder. The loans fill indexes 0, 1
// and 3, and index 2 stays unnamed. The command line counts from 1, so `--loans 2` means House at
// index 1 and `--loans 3` means the unnamed one. Rates are monthly fractions: 0.01 on Car's 1000
// is 10.00 interest in month 1.
struct schedule_test : ::testing::Test {
    schedule_test() {
        put_loan(loans, 0, "Car", 1000, 0.01, 100);
        put_loan(loans, 1, "House, \"big\"", 5000, 0.005, 100, 1.0);
        // The trailing blanks are deliberate: a choice by name has to match "Boat" without them.
        put_loan(loans, 3, "Boat  ", 700, 0.0, 100);
        put_investment(invests, 0, "Savings", 2000, 0.01, 50);
        write_registers(folder, loans, invests);
    }
    // `args` is taken by value so the subcommand can be put in front without touching the caller's
    // list. The child runs inside the scratch folder, which is how it finds the registers without
    // a `--dir`.
    marvo_run schedule(std::vector<std::string> args) const {
        args.insert(args.begin(), "schedule");
        return run_marvo(MARVO_BINARY, args, folder.path);
    }
    scratch_folder folder;
    // The constructor has already saved these, so a test that changes a loan must call
    // write_registers again before it runs the binary, or the child reads the old figures.
    debt_register loans;
    investment_register invests;
};

// `message` need be only a part of what is printed, so a row can pin the telling words and leave
// out the rest.
struct refused_case {
    std::vector<std::string> args;
    int status;
    std::string message;
};

// GoogleTest uses this to show the parameter of a test; without it the struct would be printed as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const refused_case& c) {
    for (const auto& a : c.args)
        os << a << ' ';
    return os;
}

class schedule_refused : public schedule_test,
                         public ::testing::WithParamInterface<refused_case> {};

TEST_P(schedule_refused, with_one_line_and_its_status_and_prints_nothing) {
    const refused_case& c = GetParam();
    const marvo_run run = schedule(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // The first newline must also be the last character, so the message is exactly one line. An
    // empty err passes here as well, because size() - 1 wraps round to npos; the search for the
    // message below is what rules that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// Status 2 marks arguments that are refused, and 1 a run that fails on its files, as in the last
// row. Position 0 is refused because positions start at 1.
INSTANTIATE_TEST_SUITE_P(
    cli, schedule_refused,
    ::testing::Values(
        refused_case{{"debt", "--months", "10000"}, 2, "--months 10000 is out of range"},
        refused_case{{"debt", "--months", "-1"}, 2, "--months -1 is out of range"},
        refused_case{
            {"debt", "--months", "12x"}, 2, "--months 12x is not a whole number in decimal"},
        refused_case{{"debt", "--tax-rate", "100"}, 2, "--tax-rate 100 is out of range"},
        refused_case{{"debt", "--tax-rate", "-0.5"}, 2, "--tax-rate -0.5 is out of range"},
        // Named as typed, not rounded to look like a rate in range's neighbour.
        refused_case{
            {"debt", "--tax-rate", "99.9999999"}, 2, "--tax-rate 99.9999999 is out of range"},
        refused_case{{"debt", "--tax-rate", "nan"}, 2, "--tax-rate"},
        refused_case{{"savings"}, 2, "'savings' is not a schedule"},
        refused_case{{"debt", "--format", "xml"}, 2, "--format xml: give text, csv or json"},
        refused_case{{"debt", "--extra", "-5"},
                     2,
                     "--extra -5 is out of range: give an amount "
                     "from 0 to 999999.99 a month"},
        refused_case{{"debt", "--extra", "1000000"}, 2, "--extra 1000000 is out of range"},
        refused_case{
            {"debt", "--extra", "1e3"}, 2, "--extra 1e3 is not a number in decimal digits"},
        refused_case{{"networth", "--extra", "10"}, 2, "--extra is paid on loans"},
        refused_case{{"debt", "--start", "2027-13"},
                     2,
                     "--start 2027-13: give a month YYYY-MM, "
                     "the year 1900 to 2200 and the month 01"},
        refused_case{{"invest", "--start", "1899-12"}, 2, "--start 1899-12: give a month"},
        refused_case{{"debt", "--start", "2201-01"}, 2, "--start 2201-01: give a month"},
        refused_case{{"debt", "--start", "2027-1"}, 2, "--start 2027-1: give a month"},
        refused_case{{"debt", "--start", "2027-00"}, 2, "--start 2027-00: give a month"},
        refused_case{{"networth", "--inflation", "100"},
                     2,
                     "--inflation 100 is out of range: "
                     "give 0 to 99.99 per cent a year"},
        refused_case{{"debt", "--inflation", "-1"}, 2, "--inflation -1 is out of range"},
        refused_case{{"debt", "--loans", "Bike"}, 2, "no loan is named 'Bike'"},
        refused_case{{"debt", "--loans", "21"}, 2, "no loan is named '21'"},
        // A comma parts the items: a name that holds one is given by its position.
        refused_case{{"debt", "--loans", "House, \"big\""}, 2, "no loan is named 'House'"},
        refused_case{{"invest", "--investments", "0"}, 2, "no investment is named '0'"},
        refused_case{{"debt", "--paid-off", "Car=lots"}, 2, "--paid-off Car=lots"},
        refused_case{{"debt", "--paid-off", "1000000"}, 2, "--paid-off 1000000"},
        refused_case{{"debt", "--paid-off", "Bike=0"}, 2, "no loan of this run is named 'Bike'"},
        refused_case{{"invest", "--loans", "1"}, 2, "the investment schedule has no loans"},
        refused_case{{"debt", "--investments", "1"}, 2, "the debt schedule has no investments"},
        refused_case{{"debt", "--dir", "nowhere"}, 1, "nowhere/debt.mrv does not exist"}));

// The fixture has written both registers, so removing one leaves debt with all it needs while
// networth must fail before printing anything.
TEST_F(schedule_test, a_schedule_reads_only_the_files_it_needs_and_names_the_missing_one) {
    std::filesystem::remove(folder.path / "invest.mrv");
    EXPECT_EQ(schedule({"debt", "--months", "1"}).status, 0);
    const marvo_run networth = schedule({"networth", "--months", "1"});
    EXPECT_EQ(networth.status, 1);
    EXPECT_EQ(networth.out, "");
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(networth.err.rfind("marvo: invest.mrv does not exist", 0), 0u) << networth.err;
}

struct choice_case {
    std::vector<std::string> args;
    std::string starting_line;
};

class schedule_choice : public schedule_test, public ::testing::WithParamInterface<choice_case> {};

TEST_P(schedule_choice, takes_the_loans_a_selection_list_would) {
    std::vector<std::string> args = GetParam().args;
    // With 0 months the starting balance is all that matters, and no payment can blur which loans
    // were taken.
    args.insert(args.begin(), {"debt", "--months", "0"});
    const marvo_run run = schedule(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines_of(run.out).front(), GetParam().starting_line);
}

// The sums identify the choice: 1000 + 5000 + 700 is 6700 for all three, and Boat with Car is
// 1700, where counting Boat twice would give 2400.
INSTANTIATE_TEST_SUITE_P(
    cli, schedule_choice,
    ::testing::Values(
        // By default every loan that owes something; the unnamed ones owe nothing.
        choice_case{{}, " starting Debt is: $   6700.00"},
        choice_case{{"--loans", "2"}, " starting Debt is: $   5000.00"},
        // A name without its trailing blanks, a position, each once whatever the order.
        choice_case{{"--loans", "Boat,1,Boat"}, " starting Debt is: $   1700.00"},
        // An unnamed position is chosen as the list would flag it: it owes nothing.
        choice_case{{"--loans", "3"}, " starting Debt is: $      0.00"}));

TEST_F(schedule_test, paid_off_answers_keep_the_loan_s_payment_in_the_budget_or_change_it) {
    // Car is paid off in month 11; its payment of 100.004 shows as 100.00 in the window.
    put_loan(loans, 0, "Car", 1000, 0.01, 100.004);
    write_registers(folder, loans, invests);
    const auto month_12_payment = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"debt", "--months", "12", "--loans",
                                      "1,2",  "--format", "csv"};
        args.insert(args.end(), extra.begin(), extra.end());
        const marvo_run run = schedule(args);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> rows = lines_of(run.out);
        const std::string& row = rows.at(13);
        EXPECT_EQ(row.rfind("month,12,", 0), 0u) << row;
        return std::stod(csv_fields_of(row).at(3));
    };
    // House's 100, and Car's own 100.004 kept in the budget (the screen's window would carry
    // on the 100.00 it shows).
    EXPECT_NEAR(month_12_payment({}), 200.004, 1e-9);
    EXPECT_NEAR(month_12_payment({"--paid-off", "keep"}), 200.004, 1e-9);
    EXPECT_NEAR(month_12_payment({"--paid-off", "0"}), 100, 1e-9);
    EXPECT_NEAR(month_12_payment({"--paid-off", "0", "--paid-off", "1=150.5"}), 250.5, 1e-9);
}

// The budget needs no window to show a payment: one the screen's field cannot take is kept,
// and the run tells that the screens could not run it so.
TEST_F(schedule_test, a_payment_the_window_cannot_show_stays_in_the_budget) {
    put_loan(loans, 0, "Car", 1000, 0.0, 2000000);
    write_registers(folder, loans, invests);
    const marvo_run kept =
        schedule({"debt", "--months", "2", "--loans", "Car,2", "--format", "csv"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    const std::vector<std::string> rows = lines_of(kept.out);
    ASSERT_EQ(rows.size(), 5u) << kept.out;
    EXPECT_EQ(rows[1], "start,0,6000,,,,,," + std::string(one_budget_notice));
    // Month 1: Car's 1000, and House's 5000 and its 25 of interest from what is left.
    EXPECT_EQ(rows[2].substr(0, 21), "month,1,0,6025,6000,2");
}

TEST_F(schedule_test, csv_has_a_row_per_month_year_and_total_at_full_precision) {
    const marvo_run run = schedule({"debt", "--months", "13", "--tax-rate", "28", "--loans", "1,2",
                                    "--paid-off", "House, \"big\"=0", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], "kind,month,Debt,Payment,Principle,Interest,Tax Saving,AAT Rate,note");
    // What the screen shows first: the starting Debt.
    // Car's final payment frees what it did not need: the run is not the screens'.
    EXPECT_EQ(rows[1], "start,0,6000,,,,,," + std::string(one_budget_notice));
    // Month 1: Car pays 10.00 interest, House 25.00 of which 28 % is saved; the after-tax
    // rate is 100 * (35 - 7) / (5835 + 165 / 2). Figures in the shortest text that reads
    // back to the same double.
    EXPECT_EQ(rows[2], "month,1,5835,200,165,35,7.000000000000001,0.47317279256442757,");
    EXPECT_EQ(rows[12].substr(0, 9), "month,11,");
    const std::string note = ",\"Loan Paid Off: Car, new payment 100.00\"";
    EXPECT_EQ(rows[12].substr(rows[12].size() - note.size()), note);
    EXPECT_EQ(rows[14].substr(0, 8), "year,12,");
    EXPECT_EQ(rows[15].substr(0, 9), "month,13,");
    EXPECT_EQ(rows[16].substr(0, 10), "total,13,,");
}

TEST_F(schedule_test, csv_quotes_a_name_with_a_comma_and_a_quote) {
    put_loan(loans, 1, "House, \"big\"", 50, 0.0, 100);
    write_registers(folder, loans, invests);
    const marvo_run run = schedule({"debt", "--months", "1", "--loans", "2", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The month's Payment is the 50 the loan took, not its payment of 100.
    EXPECT_EQ(lines_of(run.out).at(2),
              "month,1,0,50,50,0,0,0,\"Loan Paid Off: House, \"\"big\"\", new payment 100.00\"");
}

// Where the locale's characters are ASCII, a name's bytes reach the terminal only as
// printable ASCII, whichever command shows it.
TEST_F(schedule_test, a_name_s_control_and_non_ascii_bytes_are_shown_escaped) {
    // The name holds an escape, a bell and a byte above ASCII. Its balance of 50 is paid off in
    // month 1, so the schedule runs print the name too.
    put_loan(loans, 1, "Van\x1b]0;owned\x07\xe9", 50, 0.0, 100);
    write_registers(folder, loans, invests);
    const std::string shown = "Van\\x1b]0;owned\\x07\\xe9";
    const std::vector<std::vector<std::string>> runs{
        {"schedule", "debt", "--months", "1", "--loans", "2"},
        {"schedule", "debt", "--months", "1", "--loans", "2", "--format", "csv"},
        {"statement", "--loans", "2"},
        {"compare-payoff", "--loans", "2"}};
    for (const auto& args : runs) {
        // The locale is fixed for the child, so the result does not depend on the one the tests
        // are run under.
        const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path, {"LC_ALL=C"});
        ASSERT_EQ(run.status, 0) << args[0] << ": " << run.err;
        EXPECT_NE(run.out.find(shown), std::string::npos) << args[0] << ": " << run.out;
        // Bytes from 0x80 up fail whether char is signed or not: as negative values they are below
        // 0x20, otherwise they are not below 0x7F.
        for (const char byte : run.out)
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F))
                << args[0] << " printed byte " << int(static_cast<unsigned char>(byte));
    }
}

// Every write to /dev/full fails as if the disk were full. A shell is needed for the redirection,
// because run_marvo ties standard output to its pipe; `exec` replaces that shell, so the status
// collected is marvo's own.
TEST_F(schedule_test, output_that_cannot_be_written_is_a_failure) {
    const marvo_run run = run_marvo(
        "/bin/sh", {"-c", std::string("exec ") + MARVO_BINARY + " schedule debt > /dev/full"},
        folder.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marvo: cannot write to standard output\n");
}

}  // namespace
