#include "amort/lender_statement.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "amort/schedule_walk.hpp"

namespace {

// No loan owes, or pays, more than this; past it cents stop being exact in a double.
constexpr double largest_dollars = 1e12;
// A balance a term's unpaid interest grows may reach this, no more: 9999 months of its
// interest at the largest rate still add up within 64 bits.
constexpr std::int64_t largest_cents = 100'000'000'000'000;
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

// The debt walk over the loan alone, month by month: when its balance reaches 0, the
// interest it charges and what it owes at the end (every paid-off window kept as it
// stands: nothing follows it).
class unrounded_months final : public schedule_observer {
  public:
    walk_step row(const schedule_record& r) override {
        balance = r.figures[0];
        if (balance != 0.0)
            return walk_step::go_on;
        month = r.month;
        return walk_step::stop;
    }
    void totals(const schedule_record& r) override { interest = r.figures[3]; }

    int month = 0;
    double interest = 0.0;
    double balance = 0.0;
};

void run_schedule(const amort_debt& loan, lender_statement& s, std::span<const plan_event> events) {
    schedule_input input{.kind = schedule_kind::debt, .months = static_cast<int>(s.months.size())};
    input.debts[0] = loan;
    input.last_debt = 0;
    input.events.assign(events.begin(), events.end());
    for (plan_event& e : input.events)
        e.entry = 0;
    schedule_handler keep;
    unrounded_months watch;
    walk_schedule(input, keep, watch);
    s.schedule_month = watch.month;
    s.schedule_interest = watch.interest;
    s.schedule_balance = watch.balance;
}

// The balance in cents times the per cent a year over 1200, to the cent, halves away from
// zero: the statement's balances stay below largest_cents, so the product fits.
std::int64_t month_interest(std::int64_t balance, const yearly_percent& percent) {
    constexpr wide per_cent_months = 1200ULL * 1'000'000ULL;  // the per cent is in millionths
    const bool negative = balance < 0;
    const wide product =
        static_cast<wide>(negative ? -balance : balance) * static_cast<wide>(percent.millionths);
    const auto rounded =
        static_cast<std::int64_t>((product + per_cent_months / 2) / per_cent_months);
    return negative ? -rounded : rounded;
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

lender_statement state_loan(const amort_debt& loan, int term, std::span<const plan_event> events) {
    lender_statement s;
    if (!within(loan.amount, -largest_dollars, largest_dollars) ||
        !within(loan.payment, -largest_dollars, largest_dollars) ||
        !within(loan.rate, 0.0, largest_rate)) {
        s.end = statement_end::beyond_any_loan;
        return s;
    }
    s.amount = rounded_cents(loan.amount);
    s.payment = rounded_cents(loan.payment);
    s.percent = typed_percent(loan.rate);
    s.term = term > 0 ? term : 0;
    if (s.amount <= 0) {
        s.end = statement_end::owes_nothing;
        return s;
    }
    if (s.payment < 0) {
        s.end = statement_end::never_covers;
        return s;
    }
    std::int64_t balance = s.amount;
    s.end = statement_end::not_within;
    const int last = s.term > 0 && s.term < longest_statement ? s.term : longest_statement;
    std::int64_t payment = s.payment;  // as the plan's events leave it
    yearly_percent percent = s.percent;
    std::size_t next_event = 0;
    for (int m = 1; m <= last; ++m) {
        std::int64_t lump = 0;
        for (; next_event < events.size() && events[next_event].month <= m; ++next_event) {
            const plan_event& e = events[next_event];
            s.events.emplace_back(m, e.text);
            if (e.kind == plan_event_kind::lump_sum) {
                const std::int64_t paid = std::min(rounded_cents(e.amount), balance);
                balance -= paid;
                lump += paid;
            } else if (e.kind == plan_event_kind::rate) {
                percent = typed_percent(e.amount / 1200.0);
                if (e.recast)
                    payment = rounded_cents(recast_payment(static_cast<double>(balance) / 100.0,
                                                           e.amount / 1200.0, e.term - m + 1));
            } else if (e.kind == plan_event_kind::payment) {
                payment = rounded_cents(e.amount);
            }
        }
        if (lump > 0 && balance == 0) {
            // The lump sum paid it off: this month pays that alone.
            s.months.push_back({m, lump, 0, lump, 0});
            s.total_paid += lump;
            s.end = statement_end::paid_off;
            break;
        }
        const std::int64_t interest = month_interest(balance, percent);
        statement_month row{m, payment, interest, payment - interest, 0};
        if (balance + interest <= payment || m == s.term) {
            // Paid off, early or at the end of the term, where the residue is folded in.
            row.payment = balance + interest;
            row.principal = balance;
            s.end = statement_end::paid_off;
        } else if (payment <= interest && s.term == 0 && next_event == events.size()) {
            // Without events only ever in the first month: from then on the balance, and its
            // interest, fall. With them, once no event is still to come, the payment never
            // covers the interest again: the statement ends with the months stated so far.
            s.end = statement_end::never_covers;
            if (!s.months.empty())
                run_schedule(loan, s, events);
            return s;
        }
        balance -= row.principal;
        row.payment += lump;
        row.principal += lump;
        if (balance > largest_cents) {
            s.end = statement_end::grows_too_large;
            s.months.clear();
            return s;
        }
        row.balance = balance;
        s.total_interest += row.interest;
        s.total_paid += row.payment;
        s.months.push_back(row);
        if (s.end == statement_end::paid_off)
            break;
    }
    run_schedule(loan, s, events);
    return s;
}
