#include "cli/schedules/answered_walk.hpp"

#include <string>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"

namespace {

class option_answers final : public schedule_handler {
  public:
    option_answers(const schedule_request& request, schedule_observer& observer)
        : request_(request), observer_(observer) {}

    void paid_off(int loan, amort_debt& entry) override {
        const payoff_answer& answer = request_.answers[static_cast<std::size_t>(loan)];
        const std::string name = entry_name(entry.name);
        if (answer.keep) {
            const std::optional<double> shown = payment_as_shown(entry.payment);
            if (!shown)
                throw cli_failure{cli_could_not,
                                  "the paid-off window of " +
                                      (name.empty() ? "loan " + std::to_string(position(loan))
                                                    : shown_name(name)) +
                                      " shows a payment of " + amount(entry.payment) +
                                      ", which it cannot accept; answer it with --paid-off " +
                                      paid_off_item_for(loan, name)};
            entry.payment = *shown;
        } else {
            entry.payment = answer.payment;
        }
        observer_.event({event_kind::paid_off,
                         "Loan Paid Off: " + name + ", new payment " + amount(entry.payment)});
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
    int position(int loan) const { return request_.loan_positions[static_cast<std::size_t>(loan)]; }

    // LOAN=AMOUNT as the user can type it: by name, or by position where the name is blank
    // or cannot stand in single quotes.
    std::string paid_off_item_for(int loan, const std::string& name) const {
        const std::string shown = shown_name(name);
        if (shown.empty() || shown.find('\'') != std::string::npos)
            return std::to_string(position(loan)) + "=AMOUNT";
        return "'" + shown + "=AMOUNT'";
    }

    const schedule_request& request_;
    schedule_observer& observer_;
};

}  // namespace

void walk_answered(const schedule_request& request, schedule_observer& observer) {
    option_answers answers(request, observer);
    walk_schedule(request.input, answers, observer);
}
