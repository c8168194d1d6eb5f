#include "amort/debt_schedule_math.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The month's, the year's and the run's totals move together.
struct running_totals {
    debt_totals month;
    debt_totals year;
    debt_totals run;

    void add_payment(double payment) {
        month.payment += payment;
        year.payment += payment;
        run.payment += payment;
    }
    void add_principal(double principal) {
        month.principal += principal;
        year.principal += principal;
        run.principal += principal;
    }
    void add_interest(double interest, double saving) {
        month.interest += interest;
        year.interest += interest;
        run.interest += interest;
        month.tax_saving += saving;
        year.tax_saving += saving;
        run.tax_saving += saving;
    }
};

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

    // The totals are summed in locals, in the order the entries are stepped: kept out of
    // memory they make no chain of stores and loads, and every sum is the same to the bit.
    running_totals totals{r.month, r.year, r.run};
    const double tax_rate = r.tax_rate;
    double owed = 0.0;  // Debt: what the loans owe at the month's end
    for (int i = 0; i <= r.last; ++i) {
        amort_debt& e = r.entries[static_cast<std::size_t>(i)];
        // The payment counts whatever the balance: a loan flagged with nothing owed still
        // pays, and a paid-off loan pays 0 once its event has run.
        const double payment = e.payment;
        totals.add_payment(payment);
        double amount = e.amount;
        if (!(amount <= 0.0)) {
            const double interest = amount * e.rate;  // on the balance at the month's start
            const double saving = e.deductible * tax_rate * interest;
            // Negative when the payment does not cover the interest: the balance then grows.
            const double principal = payment - interest;
            totals.add_principal(principal);
            totals.add_interest(interest, saving);
            amount -= principal;
            if (amount < paid_off_below) {
                // The last payment overshot (or left only rounding): this loan's principal
                // is exactly what it owed.
                totals.add_principal(amount);
                amount = 0.0;
            }
            e.amount = amount;
            if (amount == 0.0) {
                payoff.paid_off(e);
                roll_over_payment(r, i);
            }
        }
        owed += amount;
    }
    r.month = totals.month;
    r.year = totals.year;
    r.run = totals.run;
    r.debt = owed;
    // The row from the locals, not read back from the run: those stores are of other widths
    // than the reads of a copy, and a read that spans two stores waits for both.
    return {owed, totals.month, aat_rate(totals.month, owed)};
}

double budget_of(std::span<const amort_debt> loans, double extra) {
    double budget = extra;
    for (const amort_debt& e : loans)
        budget += e.payment;
    return budget;
}

budget_month pay_from_budget(std::span<amort_debt> loans, std::span<const int> order, double budget,
                             double tax_rate, debt_payoff_handler& payoff) {
    const std::size_t count = loans.size();
    std::array<double, amort_entry_count> interest{};
    std::array<double, amort_entry_count> paid{};
    std::array<bool, amort_entry_count> owing{};
    budget_month month;
    for (std::size_t i = 0; i < count; ++i) {
        amort_debt& e = loans[i];
        owing[i] = e.amount > 0.0;
        if (!owing[i])
            continue;
        interest[i] = e.amount * e.rate;  // on the balance at the month's start
        month.interest += interest[i];
        month.tax_saving += e.deductible * tax_rate * interest[i];
        e.amount += interest[i];
    }
    double cash = budget;
    const auto pay = [&](std::size_t i, double most) {
        const double amount = std::min(most, loans[i].amount);
        if (!(amount > 0.0))
            return;
        loans[i].amount -= amount;
        paid[i] += amount;
        cash -= amount;
    };
    for (std::size_t i = 0; i < count; ++i)
        if (owing[i])
            pay(i, std::min(loans[i].payment, cash));
    for (const int k : order)
        if (owing[static_cast<std::size_t>(k)] && cash > 0.0)
            pay(static_cast<std::size_t>(k), cash);
    for (std::size_t i = 0; i < count; ++i) {
        amort_debt& e = loans[i];
        // A loan that owed nothing (or not a number) is left as it is, and counted as it is.
        month.owed += e.amount;
        if (!owing[i])
            continue;
        if (e.amount < paid_off_below) {
            // What is left below half a cent is paid off with the loan, and counted as paid:
            // the month's Payment stays its Principal plus its Interest.
            paid[i] += e.amount;
            month.owed -= e.amount;
            e.amount = 0.0;
        }
        month.paid += paid[i];
        month.principal += paid[i] - interest[i];
        // The answer is the payment the loan brings to the budget from the next month on.
        if (e.amount == 0.0)
            payoff.paid_off(e);
    }
    return month;
}

debt_month_row step_ordered_debt_month(debt_run& r, std::span<const int> order, double extra,
                                       debt_payoff_handler& payoff) {
    if (r.month_of_year == 0)
        r.year = {};
    ++r.month_of_year;
    const std::span<amort_debt> loans =
        std::span(r.entries).first(static_cast<std::size_t>(r.last + 1));
    const budget_month paid =
        pay_from_budget(loans, order, budget_of(loans, extra), r.tax_rate, payoff);
    r.month = {paid.paid, paid.principal, paid.interest, paid.tax_saving};
    running_totals totals{{}, r.year, r.run};
    totals.add_payment(paid.paid);
    totals.add_principal(paid.principal);
    totals.add_interest(paid.interest, paid.tax_saving);
    r.year = totals.year;
    r.run = totals.run;
    r.debt = paid.owed;
    return {r.debt, r.month, aat_rate(r.month, r.debt)};
}
