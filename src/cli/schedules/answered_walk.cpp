#include "cli/schedules/answered_walk.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"

namespace {

// The paid-off window of the screens' rule could not take the payment it would show.
struct window_refuses {};

class option_answers final : public schedule_handler {
  public:
    option_answers(const schedule_request& request, schedule_observer& observer)
        : request_(request), observer_(observer) {}

    void paid_off(int loan, amort_debt& entry) override {
        const std::optional<double> payment = paid_off_payment(request_, loan, entry);
        if (!payment)
            throw window_refuses{};
        entry.payment = *payment;
        observer_.event({event_kind::paid_off, "Loan Paid Off: " + entry_name(entry.name) +
                                                   ", new payment " + amount(entry.payment)});
    }
    void capital_advisory(int, const amort_invest& entry) override {
        observer_.event({event_kind::advisory,
                         "Tax Deferral Advisory: " + entry_name(entry.name) + " (interest)"});
    }
    void contribution_advisory(int, const amort_invest& entry) override {
        observer_.event({event_kind::advisory,
                         "Tax Deferral Advisory: " + entry_name(entry.name) + " (contribution)"});
    }

  private:
    const schedule_request& request_;
    schedule_observer& observer_;
};

// Keeps the figures of every line a walk shows.
class kept_figures final : public schedule_observer {
  public:
    walk_step start(const schedule_record& r) override { return keep(r); }
    walk_step row(const schedule_record& r) override { return keep(r); }
    walk_step year(const schedule_record& r) override { return keep(r); }
    void totals(const schedule_record& r) override { keep(r); }

    std::vector<std::array<double, most_figures>> lines;

  private:
    walk_step keep(const schedule_record& r) {
        std::array<double, most_figures> shown{};
        for (std::size_t c = 0; c < most_figures; ++c)
            shown[c] = r.figure(c).value_or(0.0);
        lines.push_back(shown);
        return walk_step::go_on;
    }
};

std::vector<std::array<double, most_figures>> figures_of(const schedule_request& request) {
    kept_figures kept;
    option_answers answers(request, kept);
    walk_schedule(request.input, answers, kept);
    return kept.lines;
}

// Two figures the same to the cent: apart by less than half a cent, or both not numbers.
bool same_to_the_cent(double a, double b) {
    return std::fabs(a - b) < 0.005 || (std::isnan(a) && std::isnan(b)) || a == b;
}

// Follows a second walk against the lines of a first, and stops it at the first line whose
// figures differ: the rest of that walk could not make them the same again.
class compared_figures final : public schedule_observer {
  public:
    explicit compared_figures(const std::vector<std::array<double, most_figures>>& first)
        : first_(first) {}

    walk_step start(const schedule_record& r) override { return compare(r); }
    walk_step row(const schedule_record& r) override { return compare(r); }
    walk_step year(const schedule_record& r) override { return compare(r); }
    void totals(const schedule_record& r) override { compare(r); }

    bool differs() const { return differs_ || next_ != first_.size(); }

  private:
    walk_step compare(const schedule_record& r) {
        if (differs_)
            return walk_step::stop;
        if (next_ == first_.size()) {
            differs_ = true;
            return walk_step::stop;
        }
        const std::array<double, most_figures>& line = first_[next_++];
        for (std::size_t c = 0; c < most_figures; ++c)
            if (!same_to_the_cent(line[c], r.figure(c).value_or(0.0))) {
                differs_ = true;
                return walk_step::stop;
            }
        return walk_step::go_on;
    }

    const std::vector<std::array<double, most_figures>>& first_;
    std::size_t next_ = 0;
    bool differs_ = false;
};

}  // namespace

std::optional<double> paid_off_payment(const schedule_request& request, int loan,
                                       const amort_debt& entry) {
    const payoff_answer& answer = request.answers[static_cast<std::size_t>(loan)];
    // The budget keeps the loan's payment as it is; the screens' rule carries on what the
    // window shows, which the window must be able to take.
    if (!answer.keep)
        return answer.payment;
    if (!request.input.payoff_order.empty())
        return entry.payment;
    return payment_as_shown(entry.payment);
}

bool differs_from_the_screens(const schedule_request& request) {
    if (request.input.payoff_order.empty())
        return false;
    const std::vector<std::array<double, most_figures>> one_budget = figures_of(request);
    schedule_request screens = request;
    screens.input.payoff_order.clear();
    compared_figures windows(one_budget);
    try {
        option_answers answers(screens, windows);
        walk_schedule(screens.input, answers, windows);
    } catch (const window_refuses&) {
        return true;  // the screens could not run it as asked
    }
    return windows.differs();
}

void walk_answered(const schedule_request& request, schedule_observer& observer) {
    if (differs_from_the_screens(request))
        observer.event({event_kind::notice, std::string(one_budget_notice)});
    // The line of the plan rather than the whole event, which with a long name and a large
    // amount would pass the 80 columns of a line.
    for (const auto& [line, text] : request.before_the_start)
        observer.event({event_kind::plan, text.substr(0, text.find(": ")) + ": line " +
                                              std::to_string(line) +
                                              " of the plan is before the start, not applied"});
    option_answers answers(request, observer);
    walk_schedule(request.input, answers, observer);
}

void walk_quietly(const schedule_request& request, schedule_observer& observer) {
    option_answers answers(request, observer);
    walk_schedule(request.input, answers, observer);
}
