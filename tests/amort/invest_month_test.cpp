// The investment and net worth months: contributions, interest, taxes charged or deferred,
// the matching fund, yearly growth, the advisories once per run and the guards.
#include <gtest/gtest.h>

#include "amort/invest_schedule_math.hpp"
#include "amort/net_worth_math.hpp"
#include "amort_fixtures.hpp"

namespace {

// One tax treatment of the example investment and what both schedules must print for it: net worth
// and running tax deferral after months 1 and 2, then net worth less everything paid in. The
// values are compared as printed text, so a change in rounding counts as a difference.
struct two_month_case {
    char before_tax;
    char tax_status;
    const char* net_worth[2];
    const char* tax_defer[2];
    const char* net_return;
};

// The same investment alone gives the same net worth in both schedules.
class two_months : public ::testing::TestWithParam<two_month_case> {};

// Steps the investment schedule twice at a 25 % tax rate. Capital earns interest before the
// contribution is added: 1000 + 10 + 100 = 1110, then 1110 + 11.10 + 100 = 1221.10. The matching
// fund does the same: 50, then 50 + 0.25 + 50 = 100.25. Neither depends on the tax treatment, so
// these figures stand here and not in the cases.
TEST_P(two_months, investment_schedule) {
    const two_month_case& c = GetParam();
    invest_work work{};
    work[0] = example_investment(c.before_tax, c.tax_status);
    invest_run run = start_invest_run(work, 0, 0.25);
    EXPECT_EQ(shown(run.net_worth), "1000.00");
    recording_handler none;
    const invest_month_row m1 = step_invest_month(run, none);
    const invest_month_row m2 = step_invest_month(run, none);

    EXPECT_EQ(shown(m1.net_worth), c.net_worth[0]);
    EXPECT_EQ(shown(m2.net_worth), c.net_worth[1]);
    EXPECT_EQ(shown(m1.tax_deferral), c.tax_defer[0]);
    EXPECT_EQ(shown(m2.tax_deferral), c.tax_defer[1]);
    EXPECT_EQ(shown(m1.capital_total), "1110.00");
    EXPECT_EQ(shown(m2.capital_total), "1221.10");
    EXPECT_EQ(shown(m1.month_interest), "10.00");
    EXPECT_EQ(shown(m2.month_interest), "11.10");
    EXPECT_EQ(shown(m2.month_contribution), "100.00");
    EXPECT_EQ(shown(m1.matching_total), "50.00");
    EXPECT_EQ(shown(m2.matching_total), "100.25");
    EXPECT_EQ(shown(run.total_contribution), "200.00");
    // The matching total counts only what was paid in, 2 x 50; the 0.25 the fund earned shows in
    // matching_total alone.
    EXPECT_EQ(shown(run.total_matching), "100.00");
    EXPECT_EQ(shown(run.net_worth - run.total_contribution), c.net_return);
    EXPECT_FALSE(m1.guards.fired() || m2.guards.fired());
}

// The last index -1 with blank debts leaves the investment on its own, so total_payment stays zero
// and the net return must equal the investment schedule's.
TEST_P(two_months, net_worth_schedule) {
    const two_month_case& c = GetParam();
    invest_work invests{};
    invests[0] = example_investment(c.before_tax, c.tax_status);
    net_worth_run run = start_net_worth_run(invests, 0, debt_work{}, -1, 0.25);
    recording_handler none;
    const net_worth_row m1 = step_net_worth_month(run, none);
    const net_worth_row m2 = step_net_worth_month(run, none);
    EXPECT_EQ(shown(m1.net_worth), c.net_worth[0]);
    EXPECT_EQ(shown(m2.net_worth), c.net_worth[1]);
    EXPECT_EQ(shown(m1.tax_defer), c.tax_defer[0]);
    EXPECT_EQ(shown(m2.tax_defer), c.tax_defer[1]);
    EXPECT_EQ(shown(m2.capital), "1221.10");
    EXPECT_EQ(shown(m2.matching), "100.25");
    EXPECT_EQ(shown(run.net_worth - run.total_contribution - run.total_payment), c.net_return);
}

// In the sheltered cases month 1 gains 10 + 100 + 50 = 160, all kept, and 25 % of it is the
// deferral of 40.00. Taxed, the interest and contribution lose 110 x 0.25 = 27.50, which leaves
// 1132.50 and defers only 50 x 0.25 = 12.50. Month 2 then comes to 1266.075, a rounding tie, so
// the printed 1266.07 can change if the sums are merely done in another order.
INSTANTIATE_TEST_SUITE_P(
    cases, two_months,
    ::testing::Values(
        two_month_case{'y', 'd', {"1160.00", "1321.35"}, {"40.00", "80.34"}, "1121.35"},
        // Taxed now: only the matching fund's growth is deferred.
        two_month_case{'n', 't', {"1132.50", "1266.07"}, {"12.50", "25.06"}, "1066.07"},
        // Only the lower-case letters shelter anything.
        two_month_case{'Y', 'D', {"1132.50", "1266.07"}, {"12.50", "25.06"}, "1066.07"},
        two_month_case{'y', 'n', {"1160.00", "1321.35"}, {"40.00", "80.34"}, "1121.35"}));

// Growth is applied by the step that ends a year, after its row is made: row 12 still shows 100
// and row 13 shows 110. The entry therefore already holds 121 after month 24, though no row has
// shown it.
TEST(invest_month, contribution_grows_from_month_13) {
    invest_work work{};
    work[0].contribution = 100.0;
    work[0].growth = 0.10;
    invest_run run = start_invest_run(work, 0, 0.0);
    recording_handler none;
    for (int m = 1; m <= 24; ++m) {
        const invest_month_row row = step_invest_month(run, none);
        EXPECT_EQ(shown(row.month_contribution), m <= 12 ? "100.00" : "110.00") << m;
        if (run.line_counter == 12)
            run.line_counter = 0;  // the screen closes the year
    }
    EXPECT_EQ(shown(run.entries[0].contribution), "121.00");
}

// A last index of -1 is raised to 0, so the loop over entries still runs once, on a blank entry
// that must add nothing to any column.
TEST(invest_month, nothing_flagged_runs_the_blank_entry) {
    invest_run run = start_invest_run(invest_work{}, -1, 0.28);
    EXPECT_EQ(run.last, 0);
    recording_handler none;
    const invest_month_row row = step_invest_month(run, none);
    for (const double v : {row.net_worth, row.capital_total, row.month_contribution,
                           row.month_interest, row.matching_total, row.tax_deferral})
        EXPECT_EQ(shown(v), "0.00");
}

// One entry's figures and the exact list of advisories expected from twelve months of it. The what
// text becomes the test's name, so it must be unique and made of letters, digits and underscores
// only.
struct advisory_case {
    const char* what;
    double capital;
    double contribution;
    char before_tax;
    char tax_status;
    std::vector<std::string> events;  // over a whole year
};

class advisories : public ::testing::TestWithParam<advisory_case> {};

// Each advisory shows at most once per entry and run, and only above 40.00 of tax.
TEST_P(advisories, come_once_per_entry_and_run_above_40_of_tax) {
    const advisory_case& c = GetParam();
    invest_work work{};
    std::snprintf(work[0].name.data(), work[0].name.size(), "%s", "Fund");
    work[0].capital = c.capital;
    work[0].rate = 0.01;
    work[0].contribution = c.contribution;
    work[0].before_tax = c.before_tax;
    work[0].tax_status = c.tax_status;

    // At a tax rate of 0.5, interest of 1000 on the capital costs 500 and a contribution of 100
    // costs 50, both over the limit month after month. Comparing the whole event list thus also
    // proves that later months stay silent.
    invest_run run = start_invest_run(work, 0, 0.5);
    recording_handler handler;
    for (int m = 1; m <= 12; ++m)
        step_invest_month(run, handler);
    EXPECT_EQ(handler.events, c.events);

    net_worth_run nw = start_net_worth_run(work, 0, debt_work{}, -1, 0.5);
    recording_handler nw_handler;
    for (int m = 1; m <= 12; ++m)
        step_net_worth_month(nw, nw_handler);
    EXPECT_EQ(nw_handler.events, c.events);
}

// The contribution of 80 gives exactly 80 x 0.5 = 40 of tax and must stay silent; its status 'd'
// keeps interest from raising an advisory of its own. Where both kinds fire, capital comes before
// contribution.
INSTANTIATE_TEST_SUITE_P(
    cases, advisories,
    ::testing::Values(
        advisory_case{"taxed_interest", 100000.0, 0.0, 'y', 't', {"capital Fund"}},
        advisory_case{"deferred_interest", 100000.0, 0.0, 'y', 'd', {}},
        advisory_case{"upper_case_status_is_taxed", 100000.0, 0.0, 'y', 'D', {"capital Fund"}},
        advisory_case{"after_tax_contribution", 0.0, 100.0, 'n', 'd', {"contribution Fund"}},
        advisory_case{"exactly_40_is_not_over", 0.0, 80.0, 'n', 'd', {}},
        advisory_case{
            "upper_case_y_is_after_tax", 100000.0, 100.0, 'Y', 'n', {"contribution Fund"}},
        advisory_case{
            "both_kinds", 100000.0, 100.0, 'n', 't', {"capital Fund", "contribution Fund"}}),
    [](const auto& test) { return std::string(test.param.what); });

// One month's interest takes the capital from its bound to about 1.01 billion. The matched fund
// starts a dollar past its own bound and, with no matching rate, stays there. Net worth, the sum
// of both, passes too, and its message comes first.
TEST(invest_month, guards_name_each_bound_passed_in_order) {
    invest_work work{};
    work[0].capital = 999999999.0;
    work[0].rate = 0.01;
    work[0].matched_fund = 100000000.0;
    invest_run run = start_invest_run(work, 0, 0.0);
    recording_handler none;
    const invest_month_row row = step_invest_month(run, none);
    ASSERT_EQ(row.guards.count, 3);
    EXPECT_STREQ(row.guards.texts[0], "\n Net Worth now over 1 billion. ");
    EXPECT_STREQ(row.guards.texts[1], "\n Capital now over 1 billion. ");
    EXPECT_STREQ(row.guards.texts[2], "\n Matching fund now over 100 millions. ");
}

// Interest makes the 50 owed 50.50, so a payment of 100 leaves 49.50 over for capital. The
// handler's answer then sets the payment for month 2: 100 brings capital to 149.50, while 0 leaves
// it at 49.50. The first payment counts in full in total_payment, overshoot included.
TEST(net_worth_month, overshoot_goes_into_capital_and_the_payment_follows) {
    for (const double answer : {100.0, 0.0}) {
        debt_work debts{};
        debts[0] = loan("Card", 50, 0.01, 100);
        net_worth_run run = start_net_worth_run(invest_work{}, -1, debts, 0, 0.0);
        EXPECT_EQ(shown(run.net_worth), "-50.00");
        recording_handler handler;
        handler.answers = {answer};
        const net_worth_row m1 = step_net_worth_month(run, handler);
        EXPECT_EQ(handler.events, std::vector<std::string>{"paid off Card"});
        EXPECT_EQ(shown(m1.capital), "49.50");
        EXPECT_EQ(m1.debt, 0.0);  // exactly: the row shows in light green
        EXPECT_EQ(run.debts[0].amount, 0.0);

        const net_worth_row m2 = step_net_worth_month(run, handler);
        EXPECT_EQ(shown(m2.capital), answer == 100.0 ? "149.50" : "49.50") << answer;
        EXPECT_EQ(shown(run.total_payment), answer == 100.0 ? "200.00" : "100.00") << answer;
        EXPECT_EQ(handler.events.size(), 1u);  // paid off once
    }
}

// Interest of 10 less the payment of 100 takes the debt from 1000 to 910. The whole interest is
// deductible, so the saving is 10 x 0.28 = 2.80, which net worth gains: -910 + 2.80 = -907.20.
TEST(net_worth_month, loan_interest_earns_its_deductible_share_of_tax) {
    debt_work debts{};
    debts[0] = loan("Home", 1000, 0.01, 100, 1.0);
    net_worth_run run = start_net_worth_run(invest_work{}, -1, debts, 0, 0.28);
    recording_handler none;
    const net_worth_row row = step_net_worth_month(run, none);
    EXPECT_EQ(shown(row.debt), "910.00");
    EXPECT_EQ(shown(row.tax_saving), "2.80");
    EXPECT_EQ(shown(row.net_worth), "-907.20");
}

// With nothing owed there is no payoff to report, so the handler is not asked for a new payment
// and the full 100 goes to capital.
TEST(net_worth_month, a_loan_flagged_with_nothing_owed_pays_into_capital_from_month_1) {
    debt_work debts{};
    debts[0] = loan("Done", 0, 0.01, 100);
    net_worth_run run = start_net_worth_run(invest_work{}, -1, debts, 0, 0.0);
    recording_handler handler;
    const net_worth_row row = step_net_worth_month(run, handler);
    EXPECT_EQ(shown(row.capital), "100.00");
    EXPECT_TRUE(handler.events.empty());
}

// One investment and two loans need indexes 0 and 1, so the blank second investment is stepped
// along with loan B. Net worth starts at 1000 - 300 = 700, and only the first investment's 100 is
// counted as contribution.
TEST(net_worth_month, n_is_the_larger_last_index_and_cleared_entries_add_nothing) {
    invest_work invests{};
    invests[0] = example_investment('y', 'd');
    debt_work debts{};
    debts[0] = loan("A", 100, 0.0, 10);
    debts[1] = loan("B", 200, 0.0, 10);
    net_worth_run run = start_net_worth_run(invests, 0, debts, 1, 0.0);
    EXPECT_EQ(run.last, 1);
    EXPECT_EQ(shown(run.net_worth), "700.00");
    recording_handler none;
    const net_worth_row row = step_net_worth_month(run, none);
    EXPECT_EQ(shown(row.debt), "280.00");
    EXPECT_EQ(shown(run.total_contribution), "100.00");
}

TEST(net_worth_month, tax_saving_guard_comes_last) {
    debt_work debts{};
    debts[0] = loan("Huge", 1e12, 0.5, 0, 1.0);
    net_worth_run run = start_net_worth_run(invest_work{}, -1, debts, 0, 0.99);
    recording_handler none;
    const net_worth_row row = step_net_worth_month(run, none);
    ASSERT_EQ(row.guards.count, 1);
    EXPECT_STREQ(row.guards.texts[0], "\n Tax Savings now over 100 millions. ");
}

// The bounds themselves fire nothing; a dollar past each fires its guard, in the order the
// month prints them, and tax savings only where the schedule keeps them.
TEST(schedule_guards, fire_past_their_bounds_in_order) {
    EXPECT_FALSE(guards_of(999999999.0, 999999999.0, 99999999.0, 99999999.0).fired());
    const schedule_guards past = guards_of(1e9, 1e9, 1e8, 1e8);
    ASSERT_EQ(past.count, 4);
    EXPECT_STREQ(past.texts[0], "\n Net Worth now over 1 billion. ");
    EXPECT_STREQ(past.texts[3], "\n Tax Savings now over 100 millions. ");
    // Each bound is checked on its own: a large tax saving fires alone beside zeros. The call with
    // three arguments is for a schedule without that column.
    EXPECT_EQ(guards_of(0.0, 0.0, 0.0, 1e8).count, 1);
    EXPECT_FALSE(guards_of(0.0, 0.0, 0.0).fired());
}

}  // namespace
