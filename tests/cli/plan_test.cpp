// A schedule as a plan: an extra payment each month, calendar months and today's dollars,
// against registers changed by hand and figures worked by hand.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "json_value.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// from_chars reads the shortest text of a double back to that same double and ignores the locale,
// so results can be compared exactly. An empty field leaves the 0.0 it started with.
double number_of(const std::string& field) {
    double value = 0.0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

class plan_test : public ::testing::Test {
  protected:
    marvo_run marvo(std::vector<std::string> args) const {
        return run_marvo(MARVO_BINARY, args, folder.path);
    }
    // The header and then the rows from month 1 on: row m is month m. (The start row, the
    // screen's figures before month 1, is the CSV's own business.)
    std::vector<std::string> csv(std::vector<std::string> args, bool with_start = false) const {
        args.insert(args.end(), {"--format", "csv"});
        const marvo_run run = marvo(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> rows = lines_of(run.out);
        if (!with_start && rows.size() > 1 && rows[1].starts_with("start,0,"))
            rows.erase(rows.begin() + 1);
        return rows;
    }
    scratch_folder folder;
};

TEST_F(plan_test, an_extra_on_one_loan_is_the_schedule_of_that_loan_with_its_payment_raised) {
    debt_register loans;
    put_loan(loans, 0, "Car", 1000, 0.01, 100);
    write_registers(folder, loans);
    // 14 months go past the payoff in month 8 and past the first year, so the rows compared
    // include months with nothing owing and the totals.
    const std::vector<std::string> args{"schedule", "debt", "--months", "14"};
    std::vector<std::string> with_extra = args;
    with_extra.insert(with_extra.end(), {"--extra", "37.5"});
    // This has to run before the register is rewritten below, because both runs read the same
    // file.
    const std::vector<std::string> extra = csv(with_extra);

    put_loan(loans, 0, "Car", 1000, 0.01, 137.5);
    write_registers(folder, loans);
    const std::vector<std::string> raised = csv(args);
    ASSERT_EQ(extra.size(), raised.size());
    // 1000 at 1 % and 137.50 a month is paid off in month 8; up to it the figures agree,
    // and afterwards both pay nothing.
    EXPECT_NE(raised[8].find("Loan Paid Off: Car"), std::string::npos) << raised[8];
    // Row 0 is the header. The fields are compared as text, so the two ways of paying 137.50 must
    // agree to the last digit.
    for (std::size_t row = 1; row < extra.size(); ++row) {
        std::vector<std::string> a = csv_fields_of(extra[row]);
        std::vector<std::string> b = csv_fields_of(raised[row]);
        a.pop_back();  // the notes: the window shows the loan's own payment, 100.00
        b.pop_back();
        EXPECT_EQ(a, b) << "row " << row;
    }
    // The note gives the loan's own payment of 100.00 although 137.50 was paid, as the extra is no
    // part of the loan.
    EXPECT_NE(extra[8].find("Loan Paid Off: Car, new payment 100.00"), std::string::npos);

    // An extra of 0 is no extra at all, to the byte.
    put_loan(loans, 0, "Car", 1000, 0.01, 100);
    // The payment goes back to 100 so that the two runs below differ in nothing but the --extra
    // option.
    write_registers(folder, loans);
    for (const char* format : {"text", "csv"}) {
        std::vector<std::string> plain = args;
        plain.insert(plain.end(), {"--format", format});
        std::vector<std::string> zero = plain;
        zero.insert(zero.end(), {"--extra", "0"});
        EXPECT_EQ(marvo(zero).out, marvo(plain).out) << format;
    }
}

TEST_F(plan_test, the_budget_pays_the_first_loan_owing_and_nothing_once_none_owes) {
    debt_register loans;
    put_loan(loans, 0, "A", 100, 0.0, 50);
    put_loan(loans, 1, "B", 300, 0.0, 50);
    write_registers(folder, loans);
    // The budget is 50 + 50 + 100. Month 1: A and B pay their 50; of the 100 left A needs
    // 50 and B takes the rest, owing 200. Month 2: A's payment stays in the budget, and B
    // takes all 200. Month 3: nothing owes, and nothing is paid.
    const std::vector<std::string> rows =
        csv({"schedule", "debt", "--months", "3", "--extra", "100"});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], "month,1,200,200,200,0,0,0,\"Loan Paid Off: A, new payment 50.00\"");
    EXPECT_EQ(rows[2], "month,2,0,200,200,0,0,0,\"Loan Paid Off: B, new payment 50.00\"");
    EXPECT_EQ(rows[3], "month,3,0,0,0,0,0,0,");
    EXPECT_EQ(rows[4], "total,3,,400,400,0,0,,");
}

TEST_F(plan_test, start_and_inflation_date_each_row_and_deflate_each_balance) {
    debt_register loans;
    put_loan(loans, 0, "Car", 1000, 0.01, 100);
    write_registers(folder, loans);
    // 12 % a year is 1 % a month: month m's Debt divided by 1.01^m.
    const std::vector<std::string> rows =
        csv({"schedule", "debt", "--months", "3", "--start", "2026-11", "--inflation", "12"});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0],
              "kind,month,date,Debt,Real Debt,Payment,Principle,Interest,Tax Saving,AAT Rate,note");
    // Each month adds 1 % and takes off 100: 1000 becomes 910, then 819.10, then 727.291. Dividing
    // by 1.01, 1.0201 and 1.030301 gives the real figures, so the first is about 900.99. Three
    // months from November also carry the date over the turn of the year.
    const struct {
        const char* kind;
        const char* date;
        double debt, real;
    } want[] = {{"month", "2026-11", 910.0, 910.0 / 1.01},
                {"month", "2026-12", 819.1, 819.1 / 1.0201},
                {"month", "2027-01", 727.291, 727.291 / 1.030301},
                {"total", "2027-01", 0.0, 727.291 / 1.030301}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::vector<std::string> f = csv_fields_of(rows[i + 1]);
        EXPECT_EQ(f[0], want[i].kind);
        EXPECT_EQ(f[2], want[i].date);
        if (i < 3)
            EXPECT_NEAR(number_of(f[3]), want[i].debt, 1e-9) << rows[i + 1];
        else
            EXPECT_EQ(f[3], "");  // no Debt on the totals, but its worth today
        // The totals row is worth what the last month is, 727.291 / 1.030301, because its real
        // balance is the closing one and not a sum.
        EXPECT_NEAR(number_of(f[4]), want[i].real, 1e-9) << rows[i + 1];
    }

    // The balances of each schedule gain their Real columns.
    investment_register invests;
    put_investment(invests, 0, "Fund", 1000, 0.01, 100);
    write_registers(folder, loans, invests);
    // Only the header matters here, so 0 months are enough.
    EXPECT_EQ(csv({"schedule", "invest", "--months", "0", "--inflation", "2"})[0],
              "kind,month,Net Worth,Real Net Worth,Capital,Real Capital,Contrib,Interest,"
              "Matching,Real Matching,Tax Defer,Total Contribution,Total Matching,Total Paid,"
              "Net Return,note");
    EXPECT_EQ(csv({"schedule", "networth", "--months", "0", "--inflation", "2"})[0],
              "kind,month,Net Worth,Real Net Worth,Capital,Matching,Tax Defer,Debt,Real Debt,"
              "Tax Saving,Total Contribution,Total Matching,Total Payment,Total Paid,Net Return,"
              "note");
}

TEST_F(plan_test, text_shows_dates_for_month_numbers_and_todays_dollars_below_years_and_totals) {
    debt_register loans;
    put_loan(loans, 0, "Car", 1000, 0.01, 50);
    write_registers(folder, loans);
    const std::vector<std::string> args{"schedule", "debt",    "--months",    "13",
                                        "--start",  "2027-12", "--inflation", "12"};
    const marvo_run run = marvo(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    // Two heading lines, twelve months, the year's totals with a line of real figures, month 13,
    // and the grand totals with theirs: 2 + 12 + 2 + 1 + 2 = 19.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1],
              "  Month     Debt       Payment  Principle   Interest Tax Saving  AAT Rate");
    // 1 % of 1000 is 10.00 of interest, so 40.00 of the 50.00 paid goes to the debt and leaves
    // 960.00.
    EXPECT_EQ(lines[2],
              " 2027-12     960.00      50.00      40.00      10.00       0.00      1.02");
    EXPECT_EQ(lines[14].substr(0, 16), " YEAR  1 Totals ");
    EXPECT_EQ(lines[16].substr(0, 8), " 2028-12");
    EXPECT_EQ(lines[17].substr(0, 15), " Grand Totals  ");
    // The real figures are the CSV's, to the cent: the year's of month 12, the totals' of 13.
    const std::vector<std::string> rows = csv(args);
    // The CSV puts the year's totals in a row of their own after month 12, so row 13 is the year,
    // row 14 is month 13 and row 15 the grand totals. Field 4 is Real Debt, after kind, month,
    // date and Debt.
    const auto today = [&](std::size_t row) {
        char text[64];
        std::snprintf(text, sizeof text, "  Real: Debt %.2f",
                      number_of(csv_fields_of(rows[row])[4]));
        return std::string(text);
    };
    EXPECT_EQ(lines[15], today(13));
    EXPECT_EQ(lines[18], today(15));
    // If the two figures were equal, the checks above would pass even with the lines exchanged.
    EXPECT_NE(lines[15], lines[18]);
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 80u) << line;
}

// The JSON of a run holds the very figures of its CSV, field for field.
TEST_F(plan_test, json_rows_read_back_to_the_csv_of_the_same_run) {
    debt_register loans;
    put_loan(loans, 0, "Car", 1000, 0.01, 100, 0.5);
    investment_register invests;
    // The reference that comes back lets the test set a field the helper has no parameter for.
    // This status is what brings out the advisory looked for at the end.
    put_investment(invests, 0, "Fund", 100000, 0.01, 100).tax_status = 't';
    write_registers(folder, loans, invests);
    const std::vector<std::string> args{"schedule",    "networth", "--months", "14",
                                        "--tax-rate",  "50",       "--start",  "2030-01",
                                        "--inflation", "3.5"};
    // The start row is kept here, because the JSON holds it too and the rows are matched by
    // position.
    const std::vector<std::string> rows = csv(args, true);
    std::vector<std::string> json_args = args;
    json_args.insert(json_args.end(), {"--format", "json"});
    const marvo_run json = marvo(json_args);
    ASSERT_EQ(json.status, 0) << json.err;
    const auto doc = read_json(json.out);
    ASSERT_TRUE(doc);
    // The CSV has one line more than the JSON has objects: its header, whose names serve as the
    // keys below.
    ASSERT_EQ(doc->items.size() + 1, rows.size());
    const std::vector<std::string> header = csv_fields_of(rows[0]);
    for (std::size_t r = 0; r < doc->items.size(); ++r) {
        const json_value& row = doc->items[r];
        const std::vector<std::string> f = csv_fields_of(rows[r + 1]);
        ASSERT_EQ(f.size(), header.size());
        // The last column is the note, which is compared by itself after the loop.
        for (std::size_t c = 0; c + 1 < header.size(); ++c) {
            const json_value& v = row[header[c]];
            // A field that is blank in the CSV is a key left out of the JSON object, not a null.
            if (f[c].empty()) {
                EXPECT_FALSE(row.has(header[c])) << header[c] << " row " << r;
            } else if (v.type == json_value::kind::number) {
                // Exact equality is meant: both formats must carry enough digits to give back the
                // same double.
                EXPECT_EQ(v.number, number_of(f[c])) << header[c] << " row " << r;
            } else {
                EXPECT_EQ(v.text, f[c]) << header[c] << " row " << r;
            }
        }
        EXPECT_EQ(row["note"].text, f.back()) << "row " << r;
    }
    // Without a note that has text in it, the comparison of notes could pass on blanks alone.
    EXPECT_NE(json.out.find("Tax Deferral Advisory: Fund (interest)"), std::string::npos);
}

TEST_F(plan_test, a_chart_labels_calendar_years_and_draws_todays_dollars) {
    debt_register loans;
    put_loan(loans, 0, "House", 100000, 0.005, 1000);
    write_registers(folder, loans);
    const marvo_run run = marvo({"chart", "debt", "--months", "30", "--start", "2027-07", "--real",
                                 "--inflation", "6", "--width", "40"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 4u);
    // Month 1 is July 2027, so years of twelve months end in June 2028 and June 2029. The six
    // months left over end in December 2029, and that bar is labelled with its month because its
    // year is not complete.
    EXPECT_EQ(lines[0], "Debt in today's dollars at the end of each year");
    EXPECT_EQ(lines[1].substr(0, 5), "2028 ");
    EXPECT_EQ(lines[2].substr(0, 5), "2029 ");
    EXPECT_EQ(lines[3].substr(0, 8), "2029-12 ");
    // The schedule's Debt of month 30, deflated by 1.005^30, as the chart shows it.
    const std::vector<std::string> rows =
        csv({"schedule", "debt", "--months", "30", "--inflation", "6"});
    char last[32];
    // Two rows of yearly totals come before month 30, which puts it in row 32. With no --start
    // there is no date column, so Real Debt is field 3 here.
    std::snprintf(last, sizeof last, "%.2f", number_of(csv_fields_of(rows[32])[3]));
    EXPECT_EQ(lines[3].substr(lines[3].size() - std::string(last).size()), last) << lines[3];

    // --real and --inflation need each other in a chart: either alone is a mistake in the command
    // line, with status 2 and one line of error.
    for (const auto& refused : std::vector<std::vector<std::string>>{
             {"chart", "debt", "--real"}, {"chart", "debt", "--inflation", "3"}}) {
        const marvo_run bad = marvo(refused);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(lines_of(bad.err).size(), 1u) << bad.err;
    }
}

}  // namespace
