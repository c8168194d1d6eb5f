// A loan's amortization as a lender states it: every figure in whole cents, the interest
// rounded each month from the yearly per cent as typed, the residue folded into the last
// payment of the term; beside it what the debt schedule's unrounded months make of the
// same loan over the same months.
#pragma once

#include <cstdint>
#include <vector>

#include <span>
#include <string>
#include <utility>

#include "amort/amort_records.hpp"
#include "amort/plan_events.hpp"
#include "amort/typed_percent.hpp"

// Statements stop here, as the schedules' evaluation period does.
constexpr int longest_statement = 9999;

// whole * figure * 10^shift to the nearest whole number, halves away from zero, in decimal
// arithmetic over the figure as it reads (its shortest decimal form), as a lender reckons:
// 18 per cent a year is 0.015 a month, and 100 cents at that rate earn 1.5 cents, so 2,
// although the double nearest 0.015 lies below it; an amount of 1.005 is 1.01.
std::int64_t decimal_round(std::int64_t whole, double figure, int shift);

// Dollars to the cent, as a lender rounds them.
inline std::int64_t rounded_cents(double dollars) {
    return decimal_round(1, dollars, 2);
}

struct statement_month {
    int month = 0;
    std::int64_t payment = 0;  // cents, as every figure here
    std::int64_t interest = 0;
    std::int64_t principal = 0;
    std::int64_t balance = 0;  // after the month's payment
};

enum class statement_end {
    paid_off,         // the last month's payment is the balance plus its interest
    not_within,       // still owing after longest_statement months
    owes_nothing,     // the amount rounds to no cent owed: no months at all
    never_covers,     // without a term, the payment does not get past the first month's
                      // interest; or the payment is negative
    beyond_any_loan,  // an amount, rate or payment no loan can have (not a number, huge)
    grows_too_large,  // within its term the unpaid interest grows the balance past what
                      // the statement holds to the cent
};

struct lender_statement {
    statement_end end = statement_end::paid_off;
    std::int64_t amount = 0;   // cents owed at the start
    std::int64_t payment = 0;  // the regular payment, cents
    yearly_percent percent;    // the rate the statement reckons at
    int term = 0;              // months; 0 for a loan without one
    std::vector<statement_month> months;
    std::int64_t total_interest = 0;
    std::int64_t total_paid = 0;
    // The debt schedule over the loan alone, unrounded, for as many months as the
    // statement has: the month its balance reaches 0 (0 when it still owes after them),
    // the interest it charged in them and what it still owes after them.
    int schedule_month = 0;
    double schedule_interest = 0.0;
    double schedule_balance = 0.0;
    // The plan's events that took effect, each with its month, in the order they did.
    std::vector<std::pair<int, std::string>> events{};
};

// The balance starts at the amount rounded to the cent; each month's interest is the
// balance in cents times the yearly per cent as typed over 1200, rounded half away from
// zero; the payment (rounded to the cent) pays it and the rest goes to principal, except
// in the month where balance and interest are no more than the payment: that month is the
// last and pays exactly them. With a term (`term` months, above 0) the last month of the
// term pays whatever is still owed with its interest, and a payment below the interest
// lets the balance grow until then; without one the months go on until paid off.
//
// A plan's events on the loan (lump sums, rates, payments, by month of the statement)
// apply at the start of their month, in cents: a lump sum rounded to the cent comes off
// the balance and counts in that month's payment and principal (one that pays the loan off
// is that month's whole payment); a rate is reckoned from its per cent as given, and a
// recast sets the payment to the level one over the months left of the term, rounded up
// to the cent. Without a term, a month whose payment does not cover its interest once no
// event is still to come ends the statement (never_covers), with the months before it.
lender_statement state_loan(const amort_debt& loan, int term = 0,
                            std::span<const plan_event> events = {});
