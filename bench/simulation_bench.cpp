// A simulation's cost against the schedule it walks: the net worth schedule over the bench
// portfolio (twenty loans on one budget, twenty investments) for 360 months, walked alone and as
// the paths of a lognormal simulation on one thread. Its budget: a path's entry-month within twice
// the walk's (the ratio counter), the draws and the observer being all it adds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "amort/payoff_orders.hpp"
#include "amort/schedule_walk.hpp"
#include "amort/simulation.hpp"
#include "amort/working_entries.hpp"
#include "bench_portfolio.hpp"

namespace {

constexpr int months = 360;
constexpr long long paths = 1000;
constexpr double entries = 2.0 * amort_entry_count;

schedule_input portfolio() {
    schedule_input input{.kind = schedule_kind::net_worth, .months = months, .tax_rate = 0.28};
    const debt_register loans = bench_loans();
    const investment_register invests = bench_investments();
    for (std::size_t i = 0; i < amort_entry_count; ++i) {
        input.debts[i] = working_debt(loans.debts[i]);
        input.invests[i] = working_investment(invests.invests[i]);
    }
    input.last_debt = amort_entry_count - 1;
    input.last_invest = amort_entry_count - 1;
    // The loans paid from one budget in the list's order, as the command line pays them.
    input.payoff_order = list_order(amort_entry_count);
    return input;
}

void plain_walk(const schedule_input& input, schedule_observer& observer) {
    schedule_handler keep_payment;
    walk_schedule(input, keep_payment, observer);
}

// Nanoseconds per entry-month of the schedule's walk alone, over as many months as the
// simulation runs.
double walk_cost(const schedule_input& input) {
    schedule_observer drop;
    const auto begin = std::chrono::steady_clock::now();
    for (long long p = 0; p < paths; ++p)
        plain_walk(input, drop);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - begin;
    return spent.count() / (paths * months * entries);
}

void net_worth_simulation(benchmark::State& state) {
    simulation_setup setup;
    setup.input = portfolio();
    setup.stock_shares.assign(amort_entry_count, 1.0);
    setup.paths = paths;
    setup.threads = static_cast<int>(state.range(0));
    double spent = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        simulation_result result = run_simulation(setup, plain_walk);
        benchmark::DoNotOptimize(result.values.data());
        spent += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin)
                     .count();
    }
    const double per_entry_month =
        spent / (static_cast<double>(state.iterations()) * paths * months * entries);
    state.counters["ns_per_entry_month"] = per_entry_month;
    state.counters["walk_ns_per_entry_month"] = walk_cost(setup.input);
    state.counters["ratio_to_walk"] = per_entry_month / state.counters["walk_ns_per_entry_month"];
}

}  // namespace

BENCHMARK(net_worth_simulation)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
