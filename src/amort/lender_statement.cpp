#include "amort/lender_statement.hpp"

#include <charconv>
#include <cmath>

#include "amort/schedule_walk.hpp"

namespace {

// No loan owes, or pays, more than this; past it cents stop being exact in a double.
constexpr double largest_dollars = 1e12;
// The monthly rate of 1200 per cent a year, far above any the forms take.
constexpr double largest_rate = 1.0;

__extension__ typedef unsigned __int128 wide;

// The figure's shortest decimal form as digits * 10^exponent.
struct decimal_figure {
    std::uint64_t digits = 0;
    int exponent = 0;
};

decimal_figure decimal_of(double value) {
    char text[64];
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    decimal_figure d;
    const char* p = text;
    int fraction_digits = 0;
    bool in_fraction = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            in_fraction = true;
            continue;
        }
        d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (in_fraction)
            ++fraction_digits;
    }
    int exponent = 0;
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    d.exponent = exponent - fraction_digits;
    return d;
}

wide power_of_ten(int n) {
    wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The debt walk over the loan alone, as far as it is paid off (every paid-off window kept
// as it stands: nothing follows it).
class payoff_month final : public schedule_observer {
  public:
    walk_step row(const schedule_record& r) override {
        if (r.figures[0] != 0.0)
            return walk_step::go_on;
        month = r.month;
        return walk_step::stop;
    }
    void totals(const schedule_record& r) override { interest = r.figures[3]; }

    int month = 0;
    double interest = 0.0;
};

void run_schedule(const amort_debt& loan, lender_statement& s) {
    schedule_input input{.kind = schedule_kind::debt, .months = longest_statement};
    input.debts[0] = loan;
    input.last_debt = 0;
    schedule_handler keep;
    payoff_month watch;
    walk_schedule(input, keep, watch);
    s.schedule_month = watch.month;
    s.schedule_interest = watch.interest;
}

bool within(double value, double low, double high) {
    return value >= low && value <= high;  // false for a value that is not a number
}

}  // namespace

std::int64_t decimal_round(std::int64_t whole, double figure, int shift) {
    const bool negative = (whole < 0) != (figure < 0.0);
    const decimal_figure d = decimal_of(std::fabs(figure));
    const wide product = static_cast<wide>(whole < 0 ? -whole : whole) * d.digits;
    const int exponent = d.exponent + shift;
    // Callers keep whole * digits below 10^32, so past 10^36 nothing is left above a half.
    constexpr int beyond = 36;
    wide rounded = 0;
    if (exponent >= 0) {
        rounded = product * power_of_ten(exponent);
    } else if (-exponent <= beyond) {
        const wide divisor = power_of_ten(-exponent);
        rounded = product / divisor + (product % divisor * 2 >= divisor ? 1 : 0);
    }
    const auto magnitude = static_cast<std::int64_t>(rounded);
    return negative ? -magnitude : magnitude;
}

lender_statement state_loan(const amort_debt& loan) {
    lender_statement s;
    if (!within(loan.amount, -largest_dollars, largest_dollars) ||
        !within(loan.payment, -largest_dollars, largest_dollars) ||
        !within(loan.rate, 0.0, largest_rate)) {
        s.end = statement_end::beyond_any_loan;
        return s;
    }
    s.amount = rounded_cents(loan.amount);
    s.payment = rounded_cents(loan.payment);
    if (s.amount <= 0) {
        s.end = statement_end::owes_nothing;
        return s;
    }
    std::int64_t balance = s.amount;
    s.end = statement_end::not_within;
    for (int m = 1; m <= longest_statement; ++m) {
        // The balance in cents times the rate is the interest in cents.
        const std::int64_t interest = decimal_round(balance, loan.rate, 0);
        statement_month row{m, s.payment, interest, s.payment - interest, 0};
        if (balance + interest <= s.payment) {
            row.payment = balance + interest;
            row.principal = balance;
            s.end = statement_end::paid_off;
        } else if (s.payment <= interest) {
            // Only ever in the first month: from then on the balance, and its interest, fall.
            s.end = statement_end::never_covers;
            return s;
        }
        balance -= row.principal;
        row.balance = balance;
        s.total_interest += row.interest;
        s.total_paid += row.payment;
        s.months.push_back(row);
        if (s.end == statement_end::paid_off)
            break;
    }
    run_schedule(loan, s);
    return s;
}
