// The three schedules' month arithmetic over the longest period the form allows (9999
// months) and a full portfolio (twenty loans, twenty investments), without a terminal.
// Each runs the schedule's walk, as the screens and the command line do, with an observer
// that drops what it is told. A paid-off loan keeps its payment, as a user accepting the
// form unchanged would; a run stops at a guard as the screens do, and the months it ran
// are reported.
#include <benchmark/benchmark.h>

#include "amort/debt_schedule_math.hpp"
#include "amort/invest_schedule_math.hpp"
#include "amort/net_worth_math.hpp"
#include "amort/schedule_lines.hpp"
#include "amort/schedule_walk.hpp"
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

// Counts the months and drops everything the walk tells.
class month_count final : public schedule_observer {
  public:
    walk_step row(const schedule_record& r) override {
        benchmark::DoNotOptimize(r);
        ++months;
        return walk_step::go_on;
    }
    walk_step year(const schedule_record& r) override {
        benchmark::DoNotOptimize(r);
        return walk_step::go_on;
    }
    void totals(const schedule_record& r) override { benchmark::DoNotOptimize(r); }

    long long months = 0;
};

void report(benchmark::State& state, long long months, std::size_t run_bytes) {
    state.counters["months_per_run"] =
        benchmark::Counter(static_cast<double>(months), benchmark::Counter::kAvgIterations);
    state.counters["months_per_s"] =
        benchmark::Counter(static_cast<double>(months), benchmark::Counter::kIsRate);
    state.counters["run_bytes"] = static_cast<double>(run_bytes);
}

// The walk over the portfolio, its paid-off windows keeping their payments.
void walk(benchmark::State& state, const schedule_input& input, std::size_t run_bytes) {
    schedule_handler keep_payment;
    month_count count;
    for (auto _ : state)
        walk_schedule(input, keep_payment, count);
    report(state, count.months, run_bytes);
}

schedule_input portfolio(schedule_kind kind) {
    schedule_input input{.kind = kind, .months = longest_period, .tax_rate = tax_rate};
    if (kind != schedule_kind::invest) {
        input.debts = twenty_loans();
        input.last_debt = amort_entry_count - 1;
    }
    if (kind != schedule_kind::debt) {
        input.invests = twenty_investments();
        input.last_invest = amort_entry_count - 1;
    }
    return input;
}

void debt_schedule(benchmark::State& state) {
    walk(state, portfolio(schedule_kind::debt), sizeof(debt_run));
}

void invest_schedule(benchmark::State& state) {
    walk(state, portfolio(schedule_kind::invest), sizeof(invest_run));
}

void net_worth_schedule(benchmark::State& state) {
    walk(state, portfolio(schedule_kind::net_worth), sizeof(net_worth_run));
}

// What the text adds: the net worth schedule's lines as the command line prints them (but
// for the paid-off lines, which the handler here does not tell), cut where the output
// window cuts them, into a sink that only counts their bytes with a line break each.
class byte_count final : public schedule_line_sink {
  public:
    void line(std::string_view text) override { bytes += text.size() + 1; }
    void event_line(std::string_view text) override { line(text); }
    std::size_t bytes = 0;
};

void net_worth_text(benchmark::State& state) {
    const schedule_input input = portfolio(schedule_kind::net_worth);
    schedule_handler keep_payment;
    month_count count;
    walk_schedule(input, keep_payment, count);
    byte_count out;
    for (auto _ : state) {
        schedule_lines lines(input, out);  // each run shows its header
        walk_schedule(input, keep_payment, lines);
    }
    report(state, count.months * state.iterations(), sizeof(net_worth_run));
    state.counters["text_bytes"] =
        benchmark::Counter(static_cast<double>(out.bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(debt_schedule)->Unit(benchmark::kMicrosecond);
BENCHMARK(invest_schedule)->Unit(benchmark::kMicrosecond);
BENCHMARK(net_worth_schedule)->Unit(benchmark::kMicrosecond);
BENCHMARK(net_worth_text)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
