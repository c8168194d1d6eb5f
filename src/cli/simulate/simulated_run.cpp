#include "cli/simulate/simulated_run.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <thread>
#include <utility>

#include "cli/frame/cli_command.hpp"
#include "cli/schedules/answered_walk.hpp"

namespace {

// A loan's paid-off answer depends only on the payment it is paid off with, which the
// returns do not change: worked out once before the paths run, not once a path, with
// the window's figures formatted and read back each time.
using known_answers = std::array<std::optional<std::pair<double, double>>, amort_entry_count>;

known_answers answers_before_the_paths(const schedule_request& request) {
    known_answers known;
    for (int loan = 0; loan <= request.input.last_debt; ++loan) {
        const amort_debt& entry = request.input.debts[static_cast<std::size_t>(loan)];
        try {
            known[static_cast<std::size_t>(loan)] = {
                {entry.payment, paid_off_payment(request, loan, entry)}};
        } catch (const cli_failure&) {
            // Told by the path that pays the loan off, if one does.
        }
    }
    return known;
}

class path_answers final : public schedule_handler {
  public:
    path_answers(const schedule_request& request, const known_answers& known)
        : request_(request), known_(known) {}
    void paid_off(int loan, amort_debt& entry) override {
        const auto& answer = known_[static_cast<std::size_t>(loan)];
        entry.payment = answer && answer->first == entry.payment
                            ? answer->second
                            : paid_off_payment(request_, loan, entry);
    }

  private:
    const schedule_request& request_;
    const known_answers& known_;
};

}  // namespace

int all_cores() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 1024U));
}

simulation_summary simulate_request(const schedule_request& request, simulation_setup setup) {
    setup.input = request.input;
    const known_answers known = answers_before_the_paths(request);
    simulation_result result =
        run_simulation(setup, [&](const schedule_input& input, schedule_observer& observer) {
            path_answers answers(request, known);
            walk_schedule(input, answers, observer);
        });
    return summarize(result, setup.failure);
}
