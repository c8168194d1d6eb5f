/*
 * Compares ways of sharing out spare cash among loans by simulating each one month by month.
 * compare_payoff_orders drives it: it sorts loan indices three ways, hands each order to
 * run_payoff_order, and repeats on a smaller set until some order pays off each loan that remains.
 * The results come back through payoff_watch, which fills its outcome while walk_schedule calls
 * it. Orders, event entries and paid-off months all index the loan list of the current round, so
 * they have to be rebuilt together whenever that list shrinks.
 */
#include "amort/payoff_orders.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "amort/schedule_walk.hpp"

// Both factors act as fractions: a monthly rate of 0.005, fully deductible (1.0) at a tax rate of
// 0.4, leaves 0.003.
double after_tax_rate(const amort_debt& loan, double tax_rate) {
    return loan.rate * (1.0 - loan.deductible * tax_rate);
}

namespace {

// Sorts positions instead of loans, starting from ascending ones, so ties keep the lower index
// first. The comparison must be a strict weak ordering.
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
    // The dearest loan comes first here, so the value that sorts last is the lowest one.
    const double last = -HUGE_VAL;
    return stable_order(loans.size(), [&](int a, int b) {
        return sortable(after_tax_rate(loans[static_cast<std::size_t>(a)], tax_rate), last) >
               sortable(after_tax_rate(loans[static_cast<std::size_t>(b)], tax_rate), last);
    });
}

std::vector<int> snowball_order(std::span<const amort_debt> loans) {
    // The smallest comes first here, so the sign is the opposite of the avalanche's.
    const double last = HUGE_VAL;
    return stable_order(loans.size(), [&](int a, int b) {
        return sortable(loans[static_cast<std::size_t>(a)].amount, last) <
               sortable(loans[static_cast<std::size_t>(b)].amount, last);
    });
}

namespace {

// Follows an ordered debt walk until free of debt, noting the month each loan is paid off.
class payoff_watch final : public schedule_observer, public schedule_handler {
  public:
    explicit payoff_watch(std::size_t loans) { outcome.paid_off_month.assign(loans, 0); }

    walk_step start(const schedule_record& r) override { return free_of_debt(r); }
    void paid_off(int loan, amort_debt&) override {
        // months_ still counts only the finished rows at this point, so a loan paid off during the
        // first month gets 0 + 1 = 1.
        outcome.paid_off_month[static_cast<std::size_t>(loan)] = months_ + 1;
    }
    walk_step row(const schedule_record& r) override {
        ++months_;
        // Set only when the debt reaches exactly zero. A walk that uses up its months leaves the 0
        // that means not within the period.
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
        // A figure that is not a number fails this test too and stops the walk.
        return r.figures[0] > 0.0 ? walk_step::go_on : walk_step::stop;
    }

    int months_ = 0;
};

}  // namespace

payoff_outcome run_payoff_order(std::span<const amort_debt> loans, std::span<const int> order,
                                double extra, double tax_rate, int longest,
                                std::span<const plan_event> events) {
    schedule_input input{.kind = schedule_kind::debt, .months = longest, .tax_rate = tax_rate};
    // The copy does not grow its target, so input.debts must have room for all the loans.
    std::copy(loans.begin(), loans.end(), input.debts.begin());
    input.last_debt = static_cast<int>(loans.size()) - 1;
    input.extra = extra;
    input.payoff_order.assign(order.begin(), order.end());
    input.events.assign(events.begin(), events.end());
    payoff_watch watch(loans.size());
    // One object serves as both observer and handler, because paid_off needs the month count that
    // row keeps.
    walk_schedule(input, watch, watch);
    return watch.outcome;
}

std::vector<int> list_order(std::size_t count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

payoff_comparison compare_payoff_orders(std::span<const amort_debt> loans, double extra,
                                        double tax_rate, int longest,
                                        std::span<const plan_event> events) {
    payoff_comparison c;
    // Maps a position in this round's list to the index in the caller's loans.
    std::vector<std::size_t> taking_part(loans.size());
    std::iota(taking_part.begin(), taking_part.end(), std::size_t{0});
    // A loan no order pays off is left out and the orders run again without it: its payment
    // leaves the budget too, which can leave another loan that no order pays off.
    for (;;) {
        c.loans.clear();
        for (std::size_t i : taking_part)
            c.loans.push_back(loans[i]);
        // The events of the loans taking part, their entries renumbered as these loans are.
        std::vector<plan_event> on_these;
        for (const plan_event& e : events) {
            const auto at = std::find(taking_part.begin(), taking_part.end(),
                                      static_cast<std::size_t>(e.entry));
            // With loans 0 and 2 left of three, an event on entry 2 becomes one on entry 1, and an
            // event on entry 1 is dropped.
            if (at == taking_part.end())
                continue;
            on_these.push_back(e);
            on_these.back().entry = static_cast<int>(at - taking_part.begin());
        }
        const std::array<std::vector<int>, 3> orders{list_order(c.loans.size()),
                                                     avalanche_order(c.loans, tax_rate),
                                                     snowball_order(c.loans)};
        for (std::size_t w = 0; w < orders.size(); ++w)
            c.ways[w] = run_payoff_order(c.loans, orders[w], extra, tax_rate, longest, on_these);
        std::vector<std::size_t> paid;
        for (std::size_t k = 0; k < taking_part.size(); ++k) {
            // paid_off_month goes by position in c.loans and not by rank in the order, so k is the
            // same loan in all three outcomes.
            const bool some_order_pays =
                std::any_of(c.ways.begin(), c.ways.end(),
                            [&](const auto& o) { return o.paid_off_month[k] > 0; });
            if (some_order_pays)
                paid.push_back(taking_part[k]);
            else
                c.left_out.push_back(taking_part[k]);
        }
        // Another round runs only after at least one loan was dropped, so the loop ends. When none
        // is paid off, ways still holds the last run's outcomes, and the empty loans list is the
        // sign to go by.
        if (paid.size() == taking_part.size() || paid.empty()) {
            if (paid.empty())
                c.loans.clear();
            // Loans were added round by round, perhaps 3 and then 1; sorting restores the caller's
            // order.
            std::sort(c.left_out.begin(), c.left_out.end());
            return c;
        }
        taking_part = paid;
    }
}
