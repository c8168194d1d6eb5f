#include "amort/payoff_orders.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "amort/schedule_walk.hpp"

bool covers_interest(const amort_debt& loan) {
    return loan.payment > loan.amount * loan.rate;
}

double after_tax_rate(const amort_debt& loan, double tax_rate) {
    return loan.rate * (1.0 - loan.deductible * tax_rate);
}

namespace {

std::vector<int> stable_order(std::size_t count, auto before) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

// A figure that is not a number sorts last, so the order stays a strict one.
double sortable(double value, double last) {
    return std::isnan(value) ? last : value;
}

}  // namespace

std::vector<int> avalanche_order(std::span<const amort_debt> loans, double tax_rate) {
    const double last = -HUGE_VAL;
    return stable_order(loans.size(), [&](int a, int b) {
        return sortable(after_tax_rate(loans[static_cast<std::size_t>(a)], tax_rate), last) >
               sortable(after_tax_rate(loans[static_cast<std::size_t>(b)], tax_rate), last);
    });
}

std::vector<int> snowball_order(std::span<const amort_debt> loans) {
    const double last = HUGE_VAL;
    return stable_order(loans.size(), [&](int a, int b) {
        return sortable(loans[static_cast<std::size_t>(a)].amount, last) <
               sortable(loans[static_cast<std::size_t>(b)].amount, last);
    });
}

namespace {

// Follows the debt walk until free of debt, noting the month each loan is paid off in; each
// paid-off window is answered by the caller's handler.
class rollover_watch final : public schedule_observer, public schedule_handler {
  public:
    rollover_watch(std::span<const amort_debt> loans, debt_payoff_handler& keep)
        : loans_(loans), keep_(keep) {
        outcome.paid_off_month.assign(loans.size(), 0);
    }

    walk_step start(const schedule_record& r) override { return free_of_debt(r); }
    void paid_off(int loan, amort_debt& entry) override {
        outcome.paid_off_month[static_cast<std::size_t>(loan)] = months_ + 1;
        keep_.paid_off(entry);
    }
    walk_step row(const schedule_record& r) override {
        ++months_;
        // A loan that owed nothing from the start counts as paid off in the first month.
        if (months_ == 1)
            for (std::size_t i = 0; i < loans_.size(); ++i)
                if (loans_[i].amount == 0.0)
                    outcome.paid_off_month[i] = 1;
        if (r.figures[0] == 0.0)
            outcome.months = months_;
        return free_of_debt(r);
    }
    void totals(const schedule_record& r) override {
        outcome.interest = r.figures[3];
        outcome.tax_saving = r.figures[4];
    }

    payoff_outcome outcome;

  private:
    static walk_step free_of_debt(const schedule_record& r) {
        return r.figures[0] > 0.0 ? walk_step::go_on : walk_step::stop;
    }

    std::span<const amort_debt> loans_;
    debt_payoff_handler& keep_;
    int months_ = 0;
};

}  // namespace

payoff_outcome run_rollover(std::span<const amort_debt> loans, double extra, double tax_rate,
                            int longest, debt_payoff_handler& keep) {
    schedule_input input{.kind = schedule_kind::debt, .months = longest, .tax_rate = tax_rate};
    std::copy(loans.begin(), loans.end(), input.debts.begin());
    if (!loans.empty())
        input.debts[0].payment += extra;
    input.last_debt = static_cast<int>(loans.size()) - 1;
    rollover_watch watch(loans, keep);
    walk_schedule(input, watch, watch);
    return watch.outcome;
}

payoff_outcome run_payoff_order(std::span<const amort_debt> loans, std::span<const int> order,
                                double extra, double tax_rate, int longest) {
    std::vector<amort_debt> work(loans.begin(), loans.end());
    payoff_outcome outcome;
    outcome.paid_off_month.assign(loans.size(), 0);
    double freed = 0.0;  // the payments of the loans paid off in earlier months
    std::size_t owing =
        std::count_if(work.begin(), work.end(), [](const amort_debt& d) { return d.amount > 0.0; });
    const auto pay_off = [&](amort_debt& d, std::size_t i, int m) {
        d.amount = 0.0;
        outcome.paid_off_month[i] = m;
        --owing;
    };
    for (int m = 1; m <= longest && owing > 0; ++m) {
        double available = extra + freed;
        for (std::size_t i = 0; i < work.size(); ++i) {
            amort_debt& d = work[i];
            if (d.amount <= 0.0)
                continue;
            // The month as the debt schedule steps a loan.
            const double interest = d.amount * d.rate;
            outcome.interest += interest;
            outcome.tax_saving += d.deductible * tax_rate * interest;
            d.amount -= d.payment - interest;
            if (d.amount < paid_off_below) {
                available += std::max(0.0, -d.amount);  // what its last payment did not need
                pay_off(d, i, m);
            }
        }
        for (int k : order) {
            amort_debt& d = work[static_cast<std::size_t>(k)];
            if (d.amount <= 0.0 || available <= 0.0)
                continue;
            const double paid = std::min(available, d.amount);
            available -= paid;
            d.amount -= paid;
            if (d.amount < paid_off_below)
                pay_off(d, static_cast<std::size_t>(k), m);
        }
        for (std::size_t i = 0; i < work.size(); ++i)
            if (outcome.paid_off_month[i] == m)
                freed += work[i].payment;
        if (owing == 0)
            outcome.months = m;
    }
    return outcome;
}
