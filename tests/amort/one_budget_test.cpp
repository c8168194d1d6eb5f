// The debt walk paid from one budget: cases worked by hand, and properties over seeded
// random registers that hold for every register.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "amort/schedule_walk.hpp"
#include "amort_fixtures.hpp"

namespace {

// The rows and totals of a run, and the month each loan was paid off.
struct kept_run final : schedule_observer, schedule_handler {
    std::vector<schedule_record> months;
    schedule_record totals_line{};
    std::vector<int> paid_off_in;
    std::vector<double> answers;  // the paid-off answers, in turn; none: keep

    walk_step row(const schedule_record& r) override {
        months.push_back(r);
        return walk_step::go_on;
    }
    void totals(const schedule_record& r) override { totals_line = r; }
    void paid_off(int loan, amort_debt& entry) override {
        paid_off_in.resize(std::max(paid_off_in.size(), static_cast<std::size_t>(loan) + 1), 0);
        paid_off_in[static_cast<std::size_t>(loan)] = static_cast<int>(months.size()) + 1;
        if (!answers.empty()) {
            entry.payment = answers.front();
            answers.erase(answers.begin());
        }
    }
    double payment(int month) const { return months.at(month - 1).figures[1]; }
    double interest() const { return totals_line.figures[3]; }
    // The first month with no debt left; 0 when the run ends owing.
    int free_of_debt() const {
        for (const schedule_record& r : months)
            if (r.figures[0] == 0.0)
                return r.month;
        return 0;
    }
};

kept_run one_budget(const std::vector<amort_debt>& loans, double extra, int months,
                    std::vector<double> answers = {}) {
    schedule_input input{.kind = schedule_kind::debt, .months = months};
    std::copy(loans.begin(), loans.end(), input.debts.begin());
    input.last_debt = static_cast<int>(loans.size()) - 1;
    input.extra = extra;
    input.payoff_order = list_order(loans.size());
    kept_run run;
    run.answers = std::move(answers);
    walk_schedule(input, run, run);
    return run;
}

// Big 10000 at 6 % paying 200 and Small 1000 at 12 % paying 100: Small owes 58.40087 after
// month 10 and takes 58.98 of its 100 in month 11, the rest going to Big that month; from
// month 12 the whole budget pays Big.
TEST(one_budget, a_freed_payment_and_the_extra_both_go_on) {
    const std::vector<amort_debt> loans{loan("Big", 10000, 0.005, 200),
                                        loan("Small", 1000, 0.01, 100)};
    const kept_run none = one_budget(loans, 0.0, 200);
    const kept_run cent = one_budget(loans, 0.01, 200);
    EXPECT_EQ(none.paid_off_in.at(1), 11);
    EXPECT_EQ(cent.paid_off_in.at(1), 11);
    EXPECT_EQ(shown(none.payment(11)), "300.00");
    EXPECT_EQ(shown(none.payment(12)), "300.00");
    EXPECT_EQ(shown(cent.payment(12)), "300.01");
    // A cent a month changes the interest by cents, downwards, and never the last month.
    EXPECT_LE(cent.interest(), none.interest());
    EXPECT_LT(none.interest() - cent.interest(), 0.50);
    EXPECT_LE(cent.free_of_debt(), none.free_of_debt());
    EXPECT_GT(none.free_of_debt(), 0);
}

struct budget_case {
    const char* what;
    std::vector<amort_debt> loans;
    double extra;
    std::vector<double> answers;
    std::vector<double> payments;  // of months 1, 2, ...
    std::vector<double> debts;
};

std::ostream& operator<<(std::ostream& os, const budget_case& c) {
    return os << c.what;
}

class one_budget_months : public ::testing::TestWithParam<budget_case> {};

TEST_P(one_budget_months, pay_what_was_worked_by_hand) {
    const budget_case& c = GetParam();
    const kept_run run =
        one_budget(c.loans, c.extra, static_cast<int>(c.payments.size()), c.answers);
    ASSERT_EQ(run.months.size(), c.payments.size());
    for (std::size_t m = 0; m < c.payments.size(); ++m) {
        EXPECT_NEAR(run.months[m].figures[1], c.payments[m], 1e-9) << "month " << m + 1;
        EXPECT_NEAR(run.months[m].figures[0], c.debts[m], 1e-9) << "month " << m + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(amort, one_budget_months,
                         ::testing::Values(
                             // A's answer of 0 takes its 50 out of the budget from month 2 on;
                             // month 1's residue (A needs 30 of its 50) still pays B in month 1.
                             budget_case{"an answer of 0 leaves the budget the month after",
                                         {loan("A", 30, 0.0, 50), loan("B", 500, 0.0, 100)},
                                         0.0,
                                         {0.0},
                                         {150, 100, 100},
                                         {380, 280, 180}},
                             // An answer of 80 for A's 50 raises the budget by 30.
                             budget_case{"an answer above the payment raises the budget",
                                         {loan("A", 30, 0.0, 50), loan("B", 500, 0.0, 100)},
                                         0.0,
                                         {80.0},
                                         {150, 180, 180},
                                         {380, 200, 20}},
                             // B's payment does not cover its 20 of interest: its balance grows by
                             // 10 while the extra goes to A, the first loan owing. Once A is paid
                             // off, in month 2, what its payment and the extra bring pays B.
                             budget_case{"a payment short of the interest lets the balance grow",
                                         {loan("A", 100, 0.0, 10), loan("B", 1000, 0.02, 10)},
                                         40.0,
                                         {},
                                         {60, 60, 60},
                                         {1060, 1020.2, 980.604}},
                             // 100.004 owed, 100 paid: the 0.004 left is paid off with the loan,
                             // and counted in the Payment as in the Principal.
                             budget_case{"a balance below half a cent is paid with its loan",
                                         {loan("A", 100.004, 0.0, 100)},
                                         0.0,
                                         {},
                                         {100.004, 0},
                                         {0, 0}},
                             // No loan needs the budget: nothing is paid.
                             budget_case{"a budget no loan needs is not paid",
                                         {loan("A", 0, 0.01, 100), loan("B", 0, 0.0, 50)},
                                         25.0,
                                         {},
                                         {0, 0},
                                         {0, 0}}));

// The net worth schedule pays its loans from the same budget; what no loan needs goes into
// Capital, and the whole budget counts as paid in. A's 20 to spare pays B in month 1 (the
// screens' rule would put it into Capital and B would owe 400); B is paid off in month 4
// with 80 of the 150, the other 70 going into Capital, and month 5 adds all 150.
TEST(one_budget, the_net_worth_schedule_pays_its_loans_from_the_budget_and_invests_the_rest) {
    schedule_input input{.kind = schedule_kind::net_worth, .months = 5};
    input.debts[0] = loan("A", 30, 0.0, 50);
    input.debts[1] = loan("B", 500, 0.0, 100);
    input.last_debt = 1;
    input.payoff_order = list_order(2);
    kept_run run;
    walk_schedule(input, run, run);
    ASSERT_EQ(run.months.size(), 5u);
    const double debt[] = {380, 230, 80, 0, 0};
    const double capital[] = {0, 0, 0, 70, 220};
    for (std::size_t m = 0; m < 5; ++m) {
        EXPECT_NEAR(run.months[m].figures[4], debt[m], 1e-9) << "month " << m + 1;
        EXPECT_NEAR(run.months[m].figures[1], capital[m], 1e-9) << "month " << m + 1;
        EXPECT_NEAR(run.months[m].figures[0], capital[m] - debt[m], 1e-9) << "month " << m + 1;
    }
    EXPECT_EQ(run.paid_off_in, (std::vector<int>{1, 4}));
    EXPECT_NEAR(run.totals_line.figures[8], 750, 1e-9);  // Total Payment
}

// Registers of 2 to 20 loans, balances and rates (up to 24 % a year) of every size, each
// payment its first month's interest and at least a fifth of a per cent of its balance
// besides, in whole cents: every budget pays them off within the longest run.
std::vector<amort_debt> random_register(std::mt19937& random) {
    std::uniform_int_distribution<int> count(2, 20);
    std::uniform_int_distribution<int> cents(1, 50000000);
    std::uniform_real_distribution<double> yearly(0.0, 24.0);
    std::uniform_real_distribution<double> more(0.002, 0.05);
    std::vector<amort_debt> loans;
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
        const double amount = cents(random) / 100.0;
        const double rate = yearly(random) / 1200.0;
        const double payment = std::ceil(amount * (rate + more(random)) * 100.0) / 100.0;
        loans.push_back(loan("L", amount, rate, payment));
    }
    return loans;
}

TEST(one_budget, more_extra_never_ends_later_nor_costs_more_interest) {
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> cents(0, 100000);
    for (int seed = 0; seed < 60; ++seed) {
        const std::vector<amort_debt> loans = random_register(random);
        const double less = cents(random) / 100.0;
        const double more = less + (1 + cents(random)) / 100.0;
        const kept_run a = one_budget(loans, less, 9999);
        const kept_run b = one_budget(loans, more, 9999);
        ASSERT_GT(a.free_of_debt(), 0) << seed;
        EXPECT_LE(b.free_of_debt(), a.free_of_debt()) << seed << ": " << less << " " << more;
        EXPECT_LE(b.interest(), a.interest() + 1e-6) << seed << ": " << less << " " << more;
    }
}

TEST(one_budget, every_payment_is_principal_plus_interest_and_never_more_than_the_budget) {
    std::mt19937 random(7);
    for (int seed = 0; seed < 30; ++seed) {
        const std::vector<amort_debt> loans = random_register(random);
        const double extra = seed * 13.37;
        double budget = extra;
        for (const amort_debt& l : loans)
            budget += l.payment;
        const kept_run run = one_budget(loans, extra, 9999);
        for (const schedule_record& r : run.months) {
            EXPECT_NEAR(r.figures[1], r.figures[2] + r.figures[3], 1e-6) << seed << " " << r.month;
            EXPECT_LE(r.figures[1], budget + 1e-6) << seed << " " << r.month;
        }
        const schedule_record& t = run.totals_line;
        EXPECT_NEAR(t.figures[1], t.figures[2] + t.figures[3], 1e-5) << seed;
    }
}

// compare-payoff's list order is the schedule's own walk: the same months and interest.
TEST(one_budget, the_list_order_of_the_comparison_is_the_schedule) {
    std::mt19937 random(11);
    for (int seed = 0; seed < 20; ++seed) {
        const std::vector<amort_debt> loans = random_register(random);
        const double extra = seed * 25.0;
        const kept_run run = one_budget(loans, extra, 9999);
        const payoff_outcome list =
            run_payoff_order(loans, list_order(loans.size()), extra, 0.0, 9999);
        EXPECT_EQ(list.months, run.free_of_debt()) << seed;
        EXPECT_NEAR(list.interest, run.interest(), 1e-6) << seed;
    }
}

}  // namespace
