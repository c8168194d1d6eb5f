// The command line's debt plans paid from one budget: the sample portfolio worked by hand,
// and over seeded random registers the properties users rely on: an extra of 0 is none, and
// `schedule debt` is compare-payoff's list order.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "json_value.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// Runs the binary's debt commands over registers in a scratch folder and compares their figures
// with hand-worked amounts and with each other. The fixture runs a command and parses its JSON,
// and a small view over the parsed rows picks out the months and the total. The first two tests
// check fixed portfolios with and without a cent of extra payment. The last one draws registers
// from a seeded generator and checks that an extra of 0 changes no output and that the schedule
// agrees with the list order of compare-payoff.
class one_budget : public ::testing::Test {
  protected:
    marvo_run marvo(const std::vector<std::string>& args) const {
        return run_marvo(MARVO_BINARY, args, folder.path);
    }
    // The run's figures as JSON, its status 0.
    json_value json(std::vector<std::string> args) const {
        // The arguments are taken by value, so adding the format here leaves the caller's vector
        // alone.
        args.insert(args.end(), {"--format", "json"});
        const marvo_run run = marvo(args);
        // An expectation rather than an assertion, since googletest's fatal assertions work only
        // in functions that return void.
        EXPECT_EQ(run.status, 0) << run.err;
        return read_json(run.out).value_or(json_value{});
    }
    scratch_folder folder;
};

// The figures of `schedule debt` as JSON: the rows by kind and month.
struct debt_rows {
    // Keeps pointers into the rows it is given, so the parsed JSON must outlive this object. That
    // is why the tests hold each result in a named variable first: passing json(...) straight in
    // would leave the pointers dangling.
    explicit debt_rows(const json_value& rows) {
        for (const json_value& r : rows.items) {
            if (r["kind"].text == "month")
                months.push_back(&r);
            else if (r["kind"].text == "total")
                totals = &r;
        }
    }
    // Months count from 1, so month 37 is element 36. A month of 0 or one past the last row makes
    // at() throw.
    double payment(std::size_t month) const { return (*months.at(month - 1))["Payment"].number; }
    // Gives the first month whose debt is exactly 0, counted from 1, or 0 when the debt lasts
    // beyond the rows. The caller must therefore ask for enough months.
    int free_of_debt() const {
        for (std::size_t m = 0; m < months.size(); ++m)
            if ((*months[m])["Debt"].number == 0.0)
                return static_cast<int>(m) + 1;
        return 0;
    }
    std::vector<const json_value*> months;
    // Null until a total row is met, so it may be dereferenced only for a run that printed one.
    const json_value* totals = nullptr;
};

TEST_F(one_budget, the_sample_portfolio_with_a_cent_more_is_within_cents_of_none) {
    ASSERT_EQ(marvo({"init", "--example"}).status, 0);
    // 400 months reach well past the payoff in month 223, so the totals cover the whole life of
    // the loans.
    const json_value none_json = json({"schedule", "debt", "--months", "400"});
    const json_value cent_json = json({"schedule", "debt", "--months", "400", "--extra", "0.01"});
    const debt_rows none(none_json);
    const debt_rows cent(cent_json);
    // Makes sure that month 37 exists before its payment is read.
    ASSERT_EQ(none.months.size(), 400u);
    ASSERT_EQ(cent.months.size(), 400u);
    // The Credit card is paid off in month 36: its 160.38 stays in the budget of month 37,
    // and the cent on top of it.
    EXPECT_NEAR(none.payment(37), 2041.45, 1e-9);
    EXPECT_NEAR(cent.payment(37), 2041.46, 1e-9);
    EXPECT_EQ(none.free_of_debt(), 223);
    EXPECT_EQ(cent.free_of_debt(), 223);
    const double interest = (*none.totals)["Interest"].number;
    const double less = (*cent.totals)["Interest"].number;
    // 223 cents paid early save a few dollars at 6.5 %, never more than that.
    EXPECT_LT(less, interest);
    EXPECT_LT(interest - less, 3.0);
    // What was paid must be principal and interest and nothing else. The tolerance leaves room for
    // the rounding of some hundreds of additions.
    for (const debt_rows* run : {&none, &cent})
        EXPECT_NEAR((*run->totals)["Payment"].number,
                    (*run->totals)["Principle"].number + (*run->totals)["Interest"].number, 1e-6);

    // compare-payoff's list order is the same walk: the same month and interest.
    const json_value compared = json({"compare-payoff"});
    // The first order is taken by position, and the next line checks that it is the one meant.
    const json_value& list = compared["orders"].items.at(0);
    EXPECT_EQ(list["order"].text, "List order");
    EXPECT_EQ(list["months"].number, 223);
    EXPECT_NEAR(list["interest"].number, interest, 0.005);
}

TEST_F(one_budget, two_loans_with_a_cent_more_pay_it_on_top_of_the_freed_payment) {
    debt_register loans;
    // The rates are fractions a month. Small, at 1 % with 100 a month, is paid off in its 11th
    // month, so from month 12 its 100 joins the 200 of Big.
    put_loan(loans, 0, "Big", 10000, 0.005, 200);
    put_loan(loans, 1, "Small", 1000, 0.01, 100);
    write_registers(folder, loans);
    const json_value none_json = json({"schedule", "debt", "--months", "100"});
    const json_value cent_json = json({"schedule", "debt", "--months", "100", "--extra", "0.01"});
    const debt_rows none(none_json);
    const debt_rows cent(cent_json);
    EXPECT_NEAR(none.payment(12), 300.00, 1e-9);
    EXPECT_NEAR(cent.payment(12), 300.01, 1e-9);
    // A cent a month may be too little to save a whole month, so an equal month is accepted too.
    EXPECT_LE(cent.free_of_debt(), none.free_of_debt());
    const double interest = (*none.totals)["Interest"].number;
    EXPECT_LE((*cent.totals)["Interest"].number, interest);
    EXPECT_GT((*cent.totals)["Interest"].number, interest - 0.5);
}

// Registers of 2 to 20 loans in whole cents that the budget pays off, names included.
debt_register random_register(std::mt19937& random) {
    std::uniform_int_distribution<int> count(2, 20);
    std::uniform_int_distribution<int> cents(1, 50000000);
    std::uniform_real_distribution<double> yearly(0.0, 24.0);
    // The share of the amount paid on top of the first month's interest. It is at least 0.002, so
    // even a loan at a rate of 0 is gone within 1 / 0.002 = 500 months.
    std::uniform_real_distribution<double> more(0.002, 0.05);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    debt_register loans;
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
        const double amount = cents(random) / 100.0;
        const double rate = yearly(random) / 1200.0;
        // Rounds up to a whole cent, so rounding cannot take the payment below the interest. For
        // example 1234.56 * (0.01 + 0.02) = 37.0368 becomes 37.04, and the smallest loan still
        // pays a cent.
        const double payment = std::ceil(amount * (rate + more(random)) * 100.0) / 100.0;
        const std::string name = "Loan " + std::to_string(i + 1);
        put_loan(loans, i, name.c_str(), amount, rate, payment, share(random) < 0.5 ? 1.0 : 0.0);
    }
    return loans;
}

TEST_F(one_budget, over_random_registers_an_extra_of_0_is_none_and_the_schedule_is_the_list_order) {
    // The fixed seed makes the draws repeat from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> cents(0, 50000);
    // The counter only labels the round in a failure message. The generator carries on from round
    // to round, so a later register depends on all the draws before it.
    for (int seed = 0; seed < 6; ++seed) {
        write_registers(folder, random_register(random));
        for (const char* format : {"text", "csv", "json"}) {
            const std::vector<std::string> plain{"schedule", "debt",     "--months",
                                                 "600",      "--format", format};
            std::vector<std::string> zero = plain;
            zero.insert(zero.end(), {"--extra", "0"});
            // The whole output is compared, so a zero extra may not even add a line or a note.
            EXPECT_EQ(marvo(zero).out, marvo(plain).out) << seed << " " << format;
        }
        EXPECT_EQ(marvo({"chart", "debt", "--extra", "0"}).out, marvo({"chart", "debt"}).out)
            << seed;
        EXPECT_EQ(marvo({"report", "--extra", "0.00"}).out, marvo({"report"}).out) << seed;

        // Adding 10 keeps the cents at two digits without a leading zero: draws of 12345 and 47
        // give 123 and 57, so "123.57". The extra is thus never below 0.10.
        const std::string extra =
            std::to_string(cents(random) / 100) + "." + std::to_string(10 + cents(random) % 90);
        // Both commands get the same tax rate and extra, as their figures can agree only on equal
        // terms.
        const std::vector<std::string> tax{"--tax-rate", "28", "--extra", extra};
        std::vector<std::string> schedule{"schedule", "debt", "--months", "9999"};
        schedule.insert(schedule.end(), tax.begin(), tax.end());
        const json_value rows_json = json(schedule);
        const debt_rows rows(rows_json);
        std::vector<std::string> compare{"compare-payoff"};
        compare.insert(compare.end(), tax.begin(), tax.end());
        const json_value compared = json(compare);
        const json_value& list = compared["orders"].items.at(0);
        // A 0 here would mean that the schedule ended with debt left, and its totals could not be
        // compared with those of a full payoff.
        ASSERT_GT(rows.free_of_debt(), 0) << seed;
        EXPECT_EQ(list["months"].number, rows.free_of_debt()) << seed << " --extra " << extra;
        // The two commands may differ by less than half a cent, while the month of the payoff has
        // to be the same.
        EXPECT_NEAR(list["interest"].number, (*rows.totals)["Interest"].number, 0.005) << seed;
        EXPECT_NEAR(list["tax_saving"].number, (*rows.totals)["Tax Saving"].number, 0.005) << seed;
    }
}

}  // namespace
