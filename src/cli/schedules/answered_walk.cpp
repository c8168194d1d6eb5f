#include "cli/schedules/answered_walk.hpp"

#include <cstdio>
#include <string>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

std::string money(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

int position(const schedule_request& request, int loan) {
    return request.loan_positions[static_cast<std::size_t>(loan)];
}

// LOAN=AMOUNT as the user can type it: by name, or by position where the name is blank
// or cannot stand in single quotes.
std::string paid_off_item_for(const schedule_request& request, int loan, const std::string& name) {
    const std::string shown = shown_name(name);
    if (shown.empty() || shown.find('\'') != std::string::npos)
        return std::to_string(position(request, loan)) + "=AMOUNT";
    return "'" + shown + "=AMOUNT'";
}

class option_answers final : public schedule_handler {
  public:
    option_answers(const schedule_request& request, schedule_observer& observer)
        : request_(request), observer_(observer) {}

    void paid_off(int loan, amort_debt& entry) override {
        entry.payment = paid_off_payment(request_, loan, entry);
        observer_.event({event_kind::paid_off, "Loan Paid Off: " + entry_name(entry.name) +
                                                   ", new payment " + money(entry.payment)});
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

}  // namespace

double paid_off_payment(const schedule_request& request, int loan, const amort_debt& entry) {
    const payoff_answer& answer = request.answers[static_cast<std::size_t>(loan)];
    if (!answer.keep)
        return answer.payment;
    const std::optional<double> shown = payment_as_shown(entry.payment);
    if (shown)
        return *shown;
    const std::string name = entry_name(entry.name);
    throw cli_failure{
        cli_could_not,
        "the paid-off window of " +
            (name.empty() ? "loan " + std::to_string(position(request, loan)) : shown_name(name)) +
            " shows a payment of " + money(entry.payment) +
            ", which it cannot accept; answer it with --paid-off " +
            paid_off_item_for(request, loan, name)};
}

void walk_answered(const schedule_request& request, schedule_observer& observer) {
    option_answers answers(request, observer);
    walk_schedule(request.input, answers, observer);
}
