// The three schedules' month arithmetic over the longest period the form allows (9999
// months) and a full portfolio (twenty loans, twenty investments), without a terminal.
// A paid-off loan keeps its payment, as a user accepting the form unchanged would; a run
// stops at a guard as the screens do, and the months it ran are reported.
#include <benchmark/benchmark.h>

#include "amort/debt_schedule_math.hpp"
#include "amort/invest_schedule_math.hpp"
#include "amort/net_worth_math.hpp"
#include "amort/working_entries.hpp"
#include "bench_portfolio.hpp"

namespace {

constexpr int longest_period = 9999;
constexpr double tax_rate = 0.28;

debt_work twenty_loans() {
    const debt_register loans = bench_loans();
    debt_work w{};
    for (int i = 0; i < amort_entry_count; ++i)
        w[static_cast<std::size_t>(i)] = working_debt(loans.debts[static_cast<std::size_t>(i)]);
    return w;
}

invest_work twenty_investments() {
    const investment_register invests = bench_investments();
    invest_work w{};
    for (int i = 0; i < amort_entry_count; ++i)
        w[static_cast<std::size_t>(i)] =
            working_investment(invests.invests[static_cast<std::size_t>(i)]);
    return w;
}

struct keep_payment final : debt_payoff_handler, net_worth_handler {
    void paid_off(amort_debt&) override {}
    void capital_advisory(const amort_invest&) override {}
    void contribution_advisory(const amort_invest&) override {}
};

void report(benchmark::State& state, long long months, std::size_t run_bytes) {
    state.counters["months_per_run"] =
        benchmark::Counter(static_cast<double>(months), benchmark::Counter::kAvgIterations);
    state.counters["months_per_s"] =
        benchmark::Counter(static_cast<double>(months), benchmark::Counter::kIsRate);
    state.counters["run_bytes"] = static_cast<double>(run_bytes);
}

void debt_schedule(benchmark::State& state) {
    const debt_work loans = twenty_loans();
    keep_payment handler;
    long long months = 0;
    for (auto _ : state) {
        debt_run run = start_debt_run(loans, amort_entry_count - 1, tax_rate);
        for (int m = 1; m <= longest_period; ++m) {
            benchmark::DoNotOptimize(step_debt_month(run, handler));
            if (run.month_of_year == 12) {
                benchmark::DoNotOptimize(aat_rate(run.year, run.debt));
                run.month_of_year = 0;
            }
            ++months;
        }
        benchmark::DoNotOptimize(run.run);
    }
    report(state, months, sizeof(debt_run));
}

void invest_schedule(benchmark::State& state) {
    const invest_work invests = twenty_investments();
    keep_payment handler;
    long long months = 0;
    for (auto _ : state) {
        invest_run run = start_invest_run(invests, amort_entry_count - 1, tax_rate);
        for (int m = 1; m <= longest_period; ++m) {
            const invest_month_row row = step_invest_month(run, handler);
            benchmark::DoNotOptimize(row);
            ++months;
            if (run.line_counter == 12)
                run.line_counter = 0;
            if (row.guards.fired())
                break;
        }
        benchmark::DoNotOptimize(run.net_worth);
    }
    report(state, months, sizeof(invest_run));
}

void net_worth_schedule(benchmark::State& state) {
    const debt_work loans = twenty_loans();
    const invest_work invests = twenty_investments();
    keep_payment handler;
    long long months = 0;
    for (auto _ : state) {
        net_worth_run run = start_net_worth_run(invests, amort_entry_count - 1, loans,
                                                amort_entry_count - 1, tax_rate);
        for (int m = 1; m <= longest_period; ++m) {
            const net_worth_row row = step_net_worth_month(run, handler);
            benchmark::DoNotOptimize(row);
            ++months;
            if (run.month_of_year == 12)
                run.month_of_year = 0;
            if (row.guards.fired())
                break;
        }
        benchmark::DoNotOptimize(run.net_worth);
    }
    report(state, months, sizeof(net_worth_run));
}

}  // namespace

BENCHMARK(debt_schedule)->Unit(benchmark::kMicrosecond);
BENCHMARK(invest_schedule)->Unit(benchmark::kMicrosecond);
BENCHMARK(net_worth_schedule)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
