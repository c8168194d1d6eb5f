// A lender's statement in whole cents, against loans worked to the cent by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "amort/lender_statement.hpp"
#include "amort_fixtures.hpp"

namespace {

// One month in whole cents. The expected tables fill it by position, so the order of the members
// is part of how the tests read: payment, interest, principal, balance.
struct cents_row {
    std::int64_t payment, interest, principal, balance;
};

// Reduces a statement to the four compared figures, so that a whole schedule can be checked
// against one table.
std::vector<cents_row> rows_of(const lender_statement& s) {
    std::vector<cents_row> rows;
    for (const statement_month& m : s.months)
        rows.push_back({m.payment, m.interest, m.principal, m.balance});
    return rows;
}

// Comparing two vectors with EXPECT_EQ needs this operator for their elements. It stays in the
// namespace of cents_row, where argument-dependent lookup finds it from inside the standard
// library.
bool operator==(const cents_row& a, const cents_row& b) {
    return a.payment == b.payment && a.interest == b.interest && a.principal == b.principal &&
           a.balance == b.balance;
}

TEST(lender_statement, rounds_each_months_interest_and_pays_only_what_is_left_at_the_end) {
    // 1000.00 at 1 % a month, 100.00 a month: 910.00 * 0.01 = 9.10, 819.10 * 0.01 = 8.191
    // -> 8.19, ... and the eleventh month pays 58.40 with its 0.584 -> 0.58 of interest.
    const lender_statement s = state_loan(loan("Car", 1000.0, 0.01, 100.0));
    EXPECT_EQ(s.end, statement_end::paid_off);
    EXPECT_EQ(rows_of(s), (std::vector<cents_row>{{10000, 1000, 9000, 91000},
                                                  {10000, 910, 9090, 81910},
                                                  {10000, 819, 9181, 72729},
                                                  {10000, 727, 9273, 63456},
                                                  {10000, 635, 9365, 54091},
                                                  {10000, 541, 9459, 44632},
                                                  {10000, 446, 9554, 35078},
                                                  {10000, 351, 9649, 25429},
                                                  {10000, 254, 9746, 15683},
                                                  {10000, 157, 9843, 5840},
                                                  {5898, 58, 5840, 0}}));
    // Ten payments of 100.00 equal the 1000.00 borrowed, so the last payment and the whole
    // interest are the same 58.98.
    EXPECT_EQ(s.total_interest, 5898);
    EXPECT_EQ(s.total_paid, 105898);
    EXPECT_EQ(s.schedule_month, 11);
    // This figure is in currency units, not cents, and comes from the schedule beside the
    // statement; the two may differ by rounding, here by less than half a cent.
    EXPECT_NEAR(s.schedule_interest, 58.98, 0.005);
}

TEST(lender_statement, a_zero_interest_loan_pays_its_rest_in_the_last_month) {
    // 250.004 rounds to 250.00, 99.996 to 100.00.
    const lender_statement s = state_loan(loan("Sofa", 250.004, 0.0, 99.996));
    EXPECT_EQ(s.end, statement_end::paid_off);
    EXPECT_EQ(rows_of(s),
              (std::vector<cents_row>{
                  {10000, 0, 10000, 15000}, {10000, 0, 10000, 5000}, {5000, 0, 5000, 0}}));
    EXPECT_EQ(s.total_interest, 0);
}

// The first month's interest is 1000.00 * 0.01 = 10.00. A payment of just that amount never lowers
// the balance, so the result is an end code with no rows instead of an endless schedule.
TEST(lender_statement, a_payment_that_is_only_the_interest_has_no_statement) {
    const lender_statement equal = state_loan(loan("Flat", 1000.0, 0.01, 10.0));
    EXPECT_EQ(equal.end, statement_end::never_covers);
    EXPECT_TRUE(equal.months.empty());
    // One cent more and the balance falls, a cent at a time at first.
    const lender_statement above = state_loan(loan("Flat", 1000.0, 0.01, 10.01));
    EXPECT_EQ(above.end, statement_end::paid_off);
    // 10.01 less 10.00 leaves one cent. The interest keeps rounding to 10.00 until the balance is
    // below 999.50, so progress is slow at first but does speed up.
    EXPECT_EQ(above.months.front().principal, 1);
}

TEST(lender_statement, stops_at_9999_months_and_refuses_what_no_loan_has) {
    // 100000.00 at 0.01 % a month: 10.00 of interest, 0.01 of principal, for ever nearly.
    const lender_statement slow = state_loan(loan("Slow", 100000.0, 0.0001, 10.01));
    EXPECT_EQ(slow.end, statement_end::not_within);
    // The rows worked out so far are kept when the limit is reached, unlike the case above, which
    // has none.
    EXPECT_EQ(slow.months.size(), 9999u);
    EXPECT_EQ(slow.schedule_month, 0);

    // 0.004 rounds to 0 cents, so nothing is owed even though the amount is above zero.
    EXPECT_EQ(state_loan(loan("None", 0.004, 0.01, 10.0)).end, statement_end::owes_nothing);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with everything, so a plain "too large" or "too small" test would let it
    // through. 1e300 has no place in a 64-bit count of cents and must be refused before it is
    // converted.
    for (const amort_debt& odd : {loan("Nan", nan, 0.01, 10.0), loan("Rate", 100.0, nan, 10.0),
                                  loan("Huge", 1e300, 0.01, 10.0), loan("Minus", 100, -0.01, 10)})
        EXPECT_EQ(state_loan(odd).end, statement_end::beyond_any_loan) << odd.name.data();
}

// Multiplying by 100 and rounding would turn 1.005 into 100, since the product falls just short of
// 100.5. The decimal figure as it reads is what counts, giving 101, and negative amounts mirror
// positive ones.
TEST(lender_statement, rounds_the_figures_as_they_read_halves_away_from_zero) {
    EXPECT_EQ(rounded_cents(1.005), 101);  // the double lies just below 1.005
    EXPECT_EQ(rounded_cents(-1.005), -101);
    EXPECT_EQ(rounded_cents(2.675), 268);
    EXPECT_EQ(decimal_round(100, 18.0 / 1200.0, 0), 2);  // 1.5 cents
    EXPECT_EQ(decimal_round(149, 0.01, 0), 1);           // 1.49 cents
    EXPECT_EQ(decimal_round(150, 0.01, 0), 2);
    // The exact product is about 0.01 below the first factor and so rounds back to it. A product
    // that lost its last digits on the way could miss by a cent.
    EXPECT_EQ(decimal_round(99999999999999, 0.9999999999999999, 0), 99999999999999);
    EXPECT_EQ(decimal_round(100, 1e-300, 0), 0);
}

}  // namespace
