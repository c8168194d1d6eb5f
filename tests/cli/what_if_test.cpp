// `marvo what-if deferral`: every switched run is the investment schedule over a register
// changed that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "json_value.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// Checks `marvo what-if deferral` against an independent path: for each switch a test edits a copy
// of the register, runs `marvo schedule invest` over it and expects the same figures. Other tests
// use sums worked by hand, the sample portfolio and refused input. These arguments go to both
// commands, so that months and tax rate agree, and the format's value must stay last because a
// test overwrites the last argument to ask for JSON.
const std::vector<std::string> run_args{"--months", "30", "--tax-rate", "28", "--format", "csv"};

// Gives four result rows: Fund can be switched in two ways, Bonds in one, Safe in none, and a last
// row applies all three switches together.
investment_register holdings() {
    investment_register r;
    investment& fund = put_investment(r, 0, "Fund", 100000, 0.01, 200);
    // put_investment leaves a holding deferred and before tax, so both marks are set back here to
    // give the command something to switch.
    fund.tax_status = 't';
    fund.before_tax = 'n';
    put_investment(r, 1, "Safe", 5000, 0.005, 100);  // deferred, before tax: nothing to switch
    investment& bonds = put_investment(r, 2, "Bonds", 20000, 0.004, 0);
    bonds.tax_status = 't';
    bonds.before_tax = 'n';  // after tax, but it has no contribution to switch
    return r;
}

// Works on its own copy, so one list of arguments can serve for a CSV, a JSON and a text run.
std::vector<std::string> in_format(std::vector<std::string> args, const char* format) {
    args.insert(args.end(), {"--format", format});
    return args;
}

// Net Worth and Tax Defer of the last month of `marvo schedule invest` over the register.
std::pair<std::string, std::string> schedule_horizon_of(const investment_register& invests) {
    // A folder of its own keeps the changed register away from the one that the caller's runs
    // read.
    scratch_folder folder;
    write_registers(folder, debt_register{}, invests);
    std::vector<std::string> args{"schedule", "invest"};
    args.insert(args.end(), run_args.begin(), run_args.end());
    const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path);
    // EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
    // that returns one.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    // Goes backwards because rows of other kinds may follow the months; the first match from the
    // end is the last month reached. The figures are returned as text, so the caller compares the
    // printed cents.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (row->rfind("month,", 0) == 0)
            return {csv_fields_of(*row)[2], csv_fields_of(*row)[7]};
    // With no month row both strings are empty, and they will not match a printed figure.
    return {};
}

TEST(what_if_deferral, each_switched_run_is_the_schedule_over_a_register_changed_that_way) {
    scratch_folder folder;
    const investment_register as_is = holdings();
    write_registers(folder, debt_register{}, as_is);
    std::vector<std::string> args{"what-if", "deferral"};
    args.insert(args.end(), run_args.begin(), run_args.end());
    const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    // The heading and four rows; the loop below relies on this when it reads rows[i + 1].
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0],
              "Holding,Switched,Net Worth,Tax Defer,Switched Net Worth,Switched Tax Defer,"
              "Difference,After-tax Net Worth,Switched After-tax Net Worth,After-tax Difference,"
              "note");

    // Each copy differs from the register in one switch. The last, for the row of all switches,
    // starts from the deferred Fund and adds the other two; Safe is the same in all of them.
    investment_register deferred = as_is;
    deferred.invests[0].tax_status = 'd';
    investment_register before_tax = as_is;
    before_tax.invests[0].before_tax = 'y';
    investment_register bonds_deferred = as_is;
    bonds_deferred.invests[2].tax_status = 'd';
    investment_register all = deferred;
    all.invests[0].before_tax = 'y';
    all.invests[2].tax_status = 'd';
    // Must be in the order in which the command prints its rows, since they are matched by
    // position.
    const struct {
        const char* holding;
        const char* switched;
        investment_register changed;
    } want[] = {{"Fund", "tax deferred", deferred},
                {"Fund", "before tax", before_tax},
                {"Bonds", "tax deferred", bonds_deferred},
                {"All together", "every switch", all}};
    // The figures without a switch are repeated on every row, so they are worked out once here.
    const auto [net_worth, tax_defer] = schedule_horizon_of(as_is);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::vector<std::string> f = csv_fields_of(rows[i + 1]);
        EXPECT_EQ(f[0], want[i].holding);
        EXPECT_EQ(f[1], want[i].switched);
        EXPECT_EQ(f[2], net_worth);
        EXPECT_EQ(f[3], tax_defer);
        const auto [switched_worth, switched_defer] = schedule_horizon_of(want[i].changed);
        // Compared as text: the command must print exactly what the schedule prints, not just
        // something close.
        EXPECT_EQ(f[4], switched_worth) << want[i].holding << " " << want[i].switched;
        EXPECT_EQ(f[5], switched_defer) << want[i].holding << " " << want[i].switched;
    }

    // The JSON holds the very figures of the CSV.
    args.back() = "json";
    // The same arguments again with only the format changed, so CSV and JSON describe one and the
    // same calculation.
    const marvo_run json = run_marvo(MARVO_BINARY, args, folder.path);
    const auto doc = read_json(json.out);
    ASSERT_TRUE(doc) << json.out;
    EXPECT_EQ((*doc)["month"].number, 30);
    ASSERT_EQ((*doc)["rows"].items.size(), 4u);
    const json_value& last = (*doc)["rows"].items[3];
    EXPECT_EQ(last["Holding"].text, "All together");
    // Both sides are read from decimal text, so equal digits give equal doubles and no tolerance
    // is needed.
    EXPECT_EQ(last["Switched Net Worth"].number, std::stod(csv_fields_of(rows[4])[4]));
    EXPECT_EQ(last["Difference"].number, std::stod(csv_fields_of(rows[4])[6]));
}

// The text's table keeps within 80 columns, also with figures too wide for its columns,
// and says where a schedule stopped early: here at month 1, over a billion.
TEST(what_if_deferral, the_text_tables_every_switch_within_80_columns_and_tells_a_stop) {
    scratch_folder folder;
    investment_register rich = holdings();
    // Nine billion is over the schedule's limit from the first month, so it stops at month 1
    // although 30 were asked for. It also makes figures wider than the columns were laid out for.
    rich.invests[0].capital = 9e9;
    write_registers(folder, debt_register{}, rich);
    std::vector<std::string> args{"what-if", "deferral", "--months", "30", "--tax-rate", "28"};
    const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(lines.at(0).rfind("At month 1, as it is: Net Worth $", 0), 0u) << lines[0];
    // The sentence may be wrapped at any space; turning newlines into spaces lets it be found
    // wherever the break fell.
    std::string prose = run.out;
    std::replace(prose.begin(), prose.end(), '\n', ' ');
    EXPECT_NE(prose.find("The schedule stops at month 1: Net Worth now over 1 billion."),
              std::string::npos)
        << run.out;
    const std::string header =
        "Holding           Switched to     Net Worth   Tax Defer  Difference   After tax";
    const auto at = std::find(lines.begin(), lines.end(), header);
    ASSERT_NE(at, lines.end()) << run.out;
    // Makes sure that the four rows after the heading exist before they are indexed, with at least
    // one more line after them.
    ASSERT_GT(lines.end() - at, 5);
    const char* holdings_shown[] = {"Fund", "Fund", "Bonds", "All together"};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& row = at[static_cast<std::ptrdiff_t>(i) + 1];
        EXPECT_EQ(row.rfind(holdings_shown[i], 0), 0u) << row;
        // Each figure a number in its own 12 columns, however wide.
        for (std::size_t column = 31; column < 79; column += 12) {
            // The cells start at 31, 43, 55 and 67, one for each of the four figures. "Net Worth"
            // in the heading ends at 43, the end of the first cell.
            const std::string cell = row.substr(column, 12);
            char* end = nullptr;
            // strtod skips the leading spaces and stops at the first character that is not part of
            // the number. A figure spilling into its neighbour's cell shows up either as a first
            // character that is no space or as text left at the end. A blank cell fails too,
            // because end then stays at its start.
            std::strtod(cell.c_str(), &end);
            EXPECT_EQ(cell[0], ' ') << row;
            EXPECT_EQ(*end, '\0') << row;
        }
    }
    args.insert(args.end(), {"--format", "csv"});
    const marvo_run csv = run_marvo(MARVO_BINARY, args, folder.path);
    // Field 10 is the note, the last column; the CSV tells there what the text says in a sentence.
    EXPECT_EQ(csv_fields_of(lines_of(csv.out).at(1))
                  .at(10)
                  .rfind("as it is, stops at month 1: Net Worth now over 1 billion.", 0),
              0u)
        << csv.out;
}

// The sample portfolio at equal rates: the switches raise Net Worth only by the tax still
// owed, so after it every row differs by nothing, and the verdict says so and why.
TEST(what_if_deferral, at_equal_rates_on_the_sample_every_switch_is_worth_nothing_after_tax) {
    scratch_folder folder;
    // Writes the sample files into the folder; the runs below read their portfolio from there.
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"init", "--example"}, folder.path).status, 0);
    const std::vector<std::string> args{"what-if", "deferral",   "--months",
                                        "240",     "--tax-rate", "28"};
    const marvo_run csv = run_marvo(MARVO_BINARY, in_format(args, "csv"), folder.path);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = lines_of(csv.out);
    // The heading, two single switches and the row for all of them.
    ASSERT_EQ(rows.size(), 4u) << csv.out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> f = csv_fields_of(rows[i]);
        // Without this lower bound, switches that did nothing at all would also pass the check for
        // a zero difference below.
        EXPECT_GT(std::stod(f[6]), 18000.0) << rows[i];  // counted as a gain before the tax
        EXPECT_NEAR(std::stod(f[9]), 0.0, 0.005) << rows[i];
        // Net Worth less the tax still owed is the same switched or not.
        EXPECT_NEAR(std::stod(f[7]), 649729.53, 0.005);
        // For the row of all switches, 875568.80 of Net Worth less 225839.26 of deferred tax gives
        // this figure to within a cent, as each number is rounded separately.
        EXPECT_NEAR(std::stod(f[8]), 649729.53, 0.005);
    }
    const marvo_run text = run_marvo(MARVO_BINARY, args, folder.path);
    ASSERT_EQ(text.status, 0) << text.err;
    std::string prose = text.out;
    std::replace(prose.begin(), prose.end(), '\n', ' ');
    // The last number of the row is the difference after tax, 0.00, beside a gain of 42502.31
    // before it.
    EXPECT_NE(prose.find("All together      every switch    875568.80   225839.26    42502.31 "
                         "       0.00"),
              std::string::npos)
        << text.out;
    EXPECT_NE(prose.find("After the deferred tax is paid at withdrawal at 28 %, the tax rate, "
                         "every switch is worth $0.00: deferral buys nothing in this model."),
              std::string::npos)
        << text.out;
}

// Worked by hand over two months at 30 % now and 10 % on withdrawal. Fund, 1000.00 at 1 %
// a month, taxed: interest 10.00 and 10.10, tax 6.03, Net Worth 1014.07; deferred, 1020.10
// with 20.10 untaxed. Exempt ("n"), the same, untaxed but never owed. Plan ("d", "y"):
// 100.00 a month before tax, half matched into a fund at 1 % a month: 100 + 50, then
// 1.00 + 100 + 0.50 + 50, so 301.50 untaxed and 301.50 of Net Worth.
TEST(what_if_deferral, a_lower_withdrawal_rate_keeps_part_of_the_gain_worked_by_hand) {
    investment_register r;
    // No monthly contribution, so there is nothing to move before tax and deferral is Fund's only
    // switch.
    investment& fund = put_investment(r, 0, "Fund", 1000, 0.01, 0);
    fund.tax_status = 't';
    put_investment(r, 1, "Exempt", 1000, 0.01, 0).tax_status = 'n';
    investment& plan = put_investment(r, 2, "Plan", 0, 0.01, 100);
    // Half of the 100.00 a month is matched, which is the 50 in the sums above.
    plan.matching = 0.5;
    plan.matching_rate = 0.01;
    scratch_folder folder;
    write_registers(folder, debt_register{}, r);
    const std::vector<std::string> args{
        "what-if", "deferral", "--months", "2", "--tax-rate", "30", "--withdrawal-tax-rate", "10"};
    const marvo_run csv = run_marvo(MARVO_BINARY, in_format(args, "csv"), folder.path);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = lines_of(csv.out);
    // The heading, Fund and the row for all switches. With a single switch to make, those two rows
    // carry the same figures.
    ASSERT_EQ(rows.size(), 3u) << csv.out;
    // 2335.67 is 1014.07 + 1020.10 + 301.50. Deferring Fund saves 6.03 now, 30 % of its 20.10
    // interest, and costs 2.01 later at 10 %, so 4.02 is kept.
    const struct {
        const char* holding;
        double net_worth, switched, difference, after_tax, switched_after_tax, after_tax_diff;
    } want[] = {
        // 2335.67 - 0.10 * 301.50; 2341.70 - 0.10 * (20.10 + 301.50)
        {"Fund", 2335.67, 2341.70, 6.03, 2305.52, 2309.54, 4.02},
        {"All together", 2335.67, 2341.70, 6.03, 2305.52, 2309.54, 4.02},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::string> f = csv_fields_of(rows[i + 1]);
        EXPECT_EQ(f[0], want[i].holding);
        // The output has whole cents, so 1e-9 forgives only the conversion to double; one cent off
        // would fail.
        EXPECT_NEAR(std::stod(f[2]), want[i].net_worth, 1e-9) << f[0];
        EXPECT_NEAR(std::stod(f[4]), want[i].switched, 1e-9) << f[0];
        EXPECT_NEAR(std::stod(f[6]), want[i].difference, 1e-9) << f[0];
        EXPECT_NEAR(std::stod(f[7]), want[i].after_tax, 1e-9) << f[0];
        EXPECT_NEAR(std::stod(f[8]), want[i].switched_after_tax, 1e-9) << f[0];
        EXPECT_NEAR(std::stod(f[9]), want[i].after_tax_diff, 1e-9) << f[0];
    }
    const auto doc = read_json(run_marvo(MARVO_BINARY, in_format(args, "json"), folder.path).out);
    ASSERT_TRUE(doc);
    // Given back as a per cent, 10, and not as the fraction 0.10.
    EXPECT_EQ((*doc)["withdrawal_tax_rate"].number, 10);
    // Fund and the row for all switches tie at 4.02, and the verdict names the single switch.
    EXPECT_EQ((*doc)["verdict"].text,
              "After the deferred tax is paid at withdrawal at 10 %, the most is Fund, tax "
              "deferred: $4.02 more Net Worth than as it is (the schedule counts $6.03 before "
              "that tax).");
}

TEST(what_if_deferral, takes_a_withdrawal_rate_of_0_to_99_99_per_cent) {
    scratch_folder folder;
    write_registers(folder, debt_register{}, holdings());
    // One value below the range, the first whole number above it, a word that many number parsers
    // accept, and plain text.
    for (const char* rate : {"-1", "100", "nan", "x"}) {
        const marvo_run run = run_marvo(
            MARVO_BINARY, {"what-if", "deferral", "--withdrawal-tax-rate", rate}, folder.path);
        EXPECT_EQ(run.status, 2) << rate;
        EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find("--withdrawal-tax-rate"), std::string::npos) << run.err;
    }
    // The highest rate allowed has to run to the end, which fixes the limit between 99.99 and 100.
    EXPECT_EQ(run_marvo(MARVO_BINARY, {"what-if", "deferral", "--withdrawal-tax-rate", "99.99"},
                        folder.path)
                  .status,
              0);
}

TEST(what_if_deferral, says_when_there_is_nothing_to_switch) {
    scratch_folder folder;
    investment_register safe;
    // Already deferred and paid before tax, so neither switch would change it.
    put_investment(safe, 0, "Safe", 5000, 0.005, 100);
    write_registers(folder, debt_register{}, safe);
    const marvo_run run = run_marvo(MARVO_BINARY, {"what-if", "deferral"}, folder.path);
    // Status 1 and not 2: the command line is correct, but the register gives it nothing to
    // compare.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nothing to switch"), std::string::npos) << run.err;
}

}  // namespace
