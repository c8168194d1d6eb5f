/*
 * Runs a schedule request as simulated paths and condenses them into a summary. simulate_request
 * puts the request's input into its own copy of the setup, gives run_simulation a callback that
 * walks one schedule, and passes the result to summarize. A paid-off event takes its payment from
 * the request; if there is none, cli_failure is thrown out of the walk.
 */
#include "cli/simulate/simulated_run.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <thread>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/answered_walk.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

// The paid-off events of a path answered as `schedule` answers them, without the events'
// texts, which no path shows.
class path_answers final : public schedule_handler {
  public:
    explicit path_answers(const schedule_request& request) : request_(request) {}
    void paid_off(int loan, amort_debt& entry) override {
        const std::optional<double> payment = paid_off_payment(request_, loan, entry);
        if (!payment)
            throw cli_failure{cli_could_not, "the paid-off window of " +
                                                 shown_name(entry_name(entry.name)) +
                                                 " cannot take its payment; answer it with "
                                                 "--paid-off LOAN=AMOUNT"};
        entry.payment = *payment;
    }

  private:
    const schedule_request& request_;
};

}  // namespace

int all_cores() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the count is unknown; one core is assumed then, so the
    // result is at least 1.
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, 1024U));
}

simulation_summary simulate_request(const schedule_request& request, simulation_setup setup) {
    setup.input = request.input;
    simulation_result result =
        run_simulation(setup, [&](const schedule_input& input, schedule_observer& observer) {
            // Each walk builds its own handler, which holds only a reference: the request must
            // outlive the walk.
            path_answers answers(request);
            walk_schedule(input, answers, observer);
        });
    return summarize(result, setup.failure);
}
