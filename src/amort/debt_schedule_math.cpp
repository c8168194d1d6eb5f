#include "amort/debt_schedule_math.hpp"

#include <cmath>

namespace {

void add(debt_totals& to, const debt_totals& amounts) {
    to.payment += amounts.payment;
    to.principal += amounts.principal;
    to.interest += amounts.interest;
    to.tax_saving += amounts.tax_saving;
}

// The month's, the year's and the run's totals move together.
void add_everywhere(debt_run& r, const debt_totals& amounts) {
    add(r.month, amounts);
    add(r.year, amounts);
    add(r.run, amounts);
}

}  // namespace

debt_run start_debt_run(const debt_work& entries, int last, double tax_rate) {
    debt_run r;
    r.entries = entries;
    r.last = last;
    r.tax_rate = tax_rate;
    for (int i = 0; i <= last; ++i)
        r.debt += entries[static_cast<std::size_t>(i)].amount;
    return r;
}

double aat_rate(const debt_totals& totals, double debt) {
    const double balance = debt + totals.principal / 2.0;
    if (std::fabs(balance) < 0.005)
        return 0.0;
    const double rate = 100.0 * (totals.interest - totals.tax_saving) / balance;
    return std::isfinite(rate) ? rate : 0.0;
}

void roll_over_payment(debt_run& r, int paid_off) {
    amort_debt& done = r.entries[static_cast<std::size_t>(paid_off)];
    if (done.payment > 0.0) {
        for (int k = 0; k <= r.last; ++k) {
            amort_debt& other = r.entries[static_cast<std::size_t>(k)];
            if (other.amount > done.payment) {
                other.payment += done.payment;
                break;
            }
        }
    }
    done.payment = 0.0;
}

debt_month_row step_debt_month(debt_run& r, debt_payoff_handler& payoff) {
    if (r.month_of_year == 0)
        r.year = {};
    ++r.month_of_year;
    r.month = {};

    for (int i = 0; i <= r.last; ++i) {
        amort_debt& e = r.entries[static_cast<std::size_t>(i)];
        // The payment counts whatever the balance: a loan flagged with nothing owed still
        // pays, and a paid-off loan pays 0 once its event has run.
        add_everywhere(r, {.payment = e.payment});
        if (e.amount <= 0.0)
            continue;

        const double interest = e.amount * e.rate;  // on the balance at the month's start
        const double saving = e.deductible * r.tax_rate * interest;
        // Negative when the payment does not cover the interest: the balance then grows.
        const double principal = e.payment - interest;
        add_everywhere(r, {.principal = principal, .interest = interest, .tax_saving = saving});
        r.debt -= principal;
        e.amount -= principal;

        if (e.amount < paid_off_below) {
            // The last payment overshot (or left only rounding): this loan's principal is
            // exactly what it owed.
            const double overshoot = -e.amount;
            add_everywhere(r, {.principal = -overshoot});
            r.debt += overshoot;
            e.amount = 0.0;
        }
        if (e.amount == 0.0) {
            payoff.paid_off(e);
            roll_over_payment(r, i);
        }
    }
    r.debt = owed_by(r.entries, r.last);
    return {r.debt, r.month, aat_rate(r.month, r.debt)};
}
