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

// The per cent as the forms took it: typed, then divided by 1200 as a double.
TEST(lender_statement, recovers_the_yearly_per_cent_as_typed_from_the_stored_rate) {
    struct typed_case {
        double rate;
        std::int64_t millionths;
        bool as_typed;
        const char* text;
    };
    const typed_case cases[] = {
        {21.99 / 1200, 21'990'000, true, "21.99"},  // 0.018324999999999998
        {6.125 / 1200, 6'125'000, true, "6.125"},
        {6.5 / 1200, 6'500'000, true, "6.5"},
        {7.0 / 1200, 7'000'000, true, "7"},
        {0.000001 / 1200, 1, true, "0.000001"},
        {0.0, 0, true, "0"},
        {1.0, 1'200'000'000, true, "1200"},
        // No per cent of 6 decimals gives these: the rate's own value times 1200, rounded.
        {0.0123456789, 14'814'815, false, "14.814815"},
        {12.3456784 / 1200, 12'345'678, false, "12.345678"},
    };
    for (const typed_case& c : cases) {
        const yearly_percent p = typed_percent(c.rate);
        char text[32];
        EXPECT_EQ(p.millionths, c.millionths) << c.text;
        EXPECT_EQ(p.as_typed, c.as_typed) << c.text;
        EXPECT_STREQ(percent_text(p, text), c.text);
    }
}

// Worked by hand: the lender reckons from the per cent it quotes, in decimal cents.
TEST(lender_statement, reckons_from_the_per_cent_as_typed_and_folds_the_residue_into_the_term) {
    // The sample's Credit card: 4200.00 * 21.99 / 1200 = 76.965, half away from zero 76.97
    // (the stored double alone would give 76.96).
    const lender_statement card = state_loan(loan("Credit card", 4200, 21.99 / 1200, 160.38), 36);
    ASSERT_FALSE(card.months.empty());
    EXPECT_EQ(card.months[0].interest, 7697);
    EXPECT_EQ(card.months[0].principal, 16038 - 7697);

    // 250000 at 6.5 % paying 1580.17 over 360 months leaves 0.38 after month 360 of the
    // payment alone: payment 360 is 1580.55, and there is no 361st.
    const lender_statement house = state_loan(loan("House", 250000, 6.5 / 1200, 1580.17), 360);
    EXPECT_EQ(house.end, statement_end::paid_off);
    ASSERT_EQ(house.months.size(), 360u);
    EXPECT_EQ(house.months[0].interest, 135417);  // 250000 * 6.5 / 1200 = 1354.1666...
    EXPECT_EQ(house.months.back().payment, 158055);
    EXPECT_EQ(house.months.back().balance, 0);
    EXPECT_EQ(house.total_paid, 359 * 158017 + 158055);
    EXPECT_EQ(house.total_interest, house.total_paid - 25'000'000);

    // The sample's Car loan: 60 payments, the last folds its 0.34 in.
    const lender_statement car = state_loan(loan("Car loan", 18000, 7.9 / 1200, 364.11), 60);
    ASSERT_EQ(car.months.size(), 60u);
    const statement_month& before = car.months[58];
    const statement_month& last = car.months[59];
    EXPECT_EQ(last.payment, before.balance + last.interest);
    EXPECT_EQ(last.payment - 36411, 34);
    // Without its term the same loan pays a 61st payment of what is left.
    EXPECT_EQ(state_loan(loan("Car loan", 18000, 7.9 / 1200, 364.11)).months.size(), 61u);
    // The unrounded schedule is compared over the same 60 months: it still owes a little.
    EXPECT_EQ(car.schedule_month, 0);
    EXPECT_GT(car.schedule_balance, 0.0);
    EXPECT_LT(car.schedule_balance, 1.0);
}

TEST(lender_statement, within_a_term_a_payment_short_of_the_interest_grows_the_balance) {
    // 1000.00 at 1 % a month paying 5.00 for 3 months: 10.00 of interest, the balance
    // 1005.00; 10.05 and 1010.05; then the last month pays 1010.05 and its 10.10.
    const lender_statement grows = state_loan(loan("Balloon", 1000, 0.01, 5), 3);
    EXPECT_EQ(grows.end, statement_end::paid_off);
    EXPECT_EQ(rows_of(grows), (std::vector<cents_row>{{500, 1000, -500, 100500},
                                                      {500, 1005, -505, 101005},
                                                      {102015, 1010, 101005, 0}}));
    // Interest only, then the whole amount at the end of the term.
    EXPECT_EQ(rows_of(state_loan(loan("Flat", 1000, 0.01, 10), 2)),
              (std::vector<cents_row>{{1000, 1000, 0, 100000}, {101000, 1000, 100000, 0}}));
    // A term longer than the payments need ends when paid off.
    EXPECT_EQ(state_loan(loan("Car", 1000.0, 0.01, 100.0), 60).months.size(), 11u);
    // A balance grown past what the statement holds to the cent is refused whole.
    const lender_statement huge = state_loan(loan("Huge", 1e11, 1.0, 0), 9999);
    EXPECT_EQ(huge.end, statement_end::grows_too_large);
    EXPECT_TRUE(huge.months.empty());
    EXPECT_EQ(state_loan(loan("Minus", 1000, 0.01, -5), 3).end, statement_end::never_covers);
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

namespace {

TEST(lender_statement, a_plans_lump_sum_is_the_loan_stated_again_with_its_balance_lowered) {
    const amort_debt car = loan("Car loan", 18000, 7.9 / 1200, 364.11);
    const std::vector<plan_event> lump{{3, plan_event_kind::lump_sum, 0, 5000.0, false, 0, "lump"}};
    const lender_statement planned = state_loan(car, 60, lump);
    const lender_statement plain = state_loan(car, 60);
    amort_debt lowered = car;
    lowered.amount = static_cast<double>(plain.months[1].balance - 500000) / 100.0;
    const lender_statement after = state_loan(lowered, 58);
    ASSERT_EQ(planned.months.size(), after.months.size() + 2);
    std::vector<cents_row> tail = rows_of(planned);
    tail.erase(tail.begin(), tail.begin() + 2);
    tail[0].payment -= 500000;  // month 3 pays the lump sum besides, all of it principal
    tail[0].principal -= 500000;
    EXPECT_EQ(tail, rows_of(after));
    ASSERT_EQ(planned.events.size(), 1U);
    EXPECT_EQ(planned.events[0].first, 3);

    // One that pays the balance off is that month's whole payment, and the last.
    const std::vector<plan_event> all{{2, plan_event_kind::lump_sum, 0, 99999.0, false, 0, "all"}};
    const lender_statement ended = state_loan(car, 60, all);
    ASSERT_EQ(ended.months.size(), 2U);
    EXPECT_EQ(rows_of(ended)[1],
              (cents_row{plain.months[0].balance, 0, plain.months[0].balance, 0}));
    EXPECT_EQ(ended.end, statement_end::paid_off);
}

TEST(lender_statement, a_recast_at_month_13_of_360_ends_the_loan_in_month_360) {
    const amort_debt mortgage = loan("Mortgage", 250000, 6.5 / 1200, 1580.17);
    for (const double percent : {4.25, 5.25, 8.0}) {
        const std::vector<plan_event> rate{
            {13, plan_event_kind::rate, 0, percent, true, 360, "rate"}};
        const lender_statement s = state_loan(mortgage, 360, rate);
        ASSERT_EQ(s.months.size(), 360U) << percent;
        const std::int64_t level = s.months[12].payment;
        EXPECT_EQ(s.months[358].payment, level) << percent;
        // Rounded up to the cent, the level payment leaves less than one payment to the last.
        EXPECT_LE(s.months[359].payment, level) << percent;
        EXPECT_GT(s.months[359].payment, 0) << percent;
        EXPECT_EQ(s.months[359].balance, 0) << percent;
        // Month 13 is reckoned at the new per cent.
        EXPECT_EQ(s.months[12].interest, decimal_round(s.months[11].balance, percent / 1200, 0))
            << percent;
    }
}

}  // namespace
