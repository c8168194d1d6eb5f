#include "amort/simulation.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "amort/portable_math.hpp"

namespace {

std::vector<int> kept_months(int months) {
    std::vector<int> kept;
    for (int m = 12; m <= months; m += 12)
        kept.push_back(m);
    if (months % 12 != 0)
        kept.push_back(months);
    return kept;
}

// Whether the path fails in this month.
bool path_fails(const failure_rules& rules, const schedule_record& r) {
    return rules.floor && r.figures[1] < *rules.floor;
}

}  // namespace

bool plan_withdraws(const schedule_input& input) {
    for (const plan_event& e : input.events)
        if (e.kind == plan_event_kind::withdraw)
            return true;
    return false;
}

namespace {

// Keeps one path's figures at the kept months, in today's dollars too, and its failure.
class path_keeper final : public schedule_observer {
  public:
    path_keeper(const simulation_setup& setup, simulation_result& result)
        : setup_(setup), result_(result) {}

    void begin(long long path, const path_months& months) {
        path_ = path;
        prices_ = &months.prices;
        next_ = 0;
        failed_in_ = 0;
        month_ = 0;
        kept_ = {};
    }

    // A shortfall is told before the row of its month, the one after the last row.
    void event(const schedule_event& e) override {
        if (failed_in_ == 0 && setup_.failure.withdrawals && e.kind == event_kind::shortfall)
            failed_in_ = month_ + 1;
    }

    walk_step start(const schedule_record& r) override {
        if (path_ == 0)
            result_.start_net_worth = r.figures[0];
        kept_[0] = r.figures[0];
        kept_[1] = 0.0;
        for (int i = 0; i <= setup_.input.last_invest; ++i)
            kept_[1] += setup_.input.invests[static_cast<std::size_t>(i)].capital;
        return walk_step::go_on;
    }

    walk_step row(const schedule_record& r) override {
        month_ = r.month;
        if (failed_in_ == 0 && path_fails(setup_.failure, r))
            failed_in_ = r.month;
        // Every month's, so that a path a guard stops carries its last month on.
        kept_ = {r.figures[0], r.figures[1]};
        if (next_ < result_.years() && r.month == result_.year_months[next_])
            keep(next_++, r.month);
        return walk_step::go_on;
    }

    // A path a guard stopped keeps its last month's figures for the years it did not run.
    void end() {
        if (next_ < result_.years())
            ++stopped;
        for (; next_ < result_.years(); ++next_)
            keep(next_, result_.year_months[next_]);
        result_.failed_in[static_cast<std::size_t>(path_)] = failed_in_;
    }

    long long stopped = 0;

  private:
    void keep(std::size_t year, int month) {
        for (int s = 0; s < result_.series; ++s) {
            const kept_series series = static_cast<kept_series>(s);
            const double value = kept_[static_cast<std::size_t>(s)];
            at(series, false, year) = value;
            if (result_.real)
                at(series, true, year) = value / price(month);
        }
    }
    double price(int month) const {
        if (setup_.input.inflation)
            return portable_power(1.0 + *setup_.input.inflation, month);
        return (*prices_)[static_cast<std::size_t>(month - 1)];
    }
    double& at(kept_series s, bool real, std::size_t year) {
        return result_.figures(s, real, year)[static_cast<std::size_t>(path_)];
    }

    const simulation_setup& setup_;
    simulation_result& result_;
    long long path_ = 0;
    const std::vector<double>* prices_ = nullptr;
    std::size_t next_ = 0;
    int failed_in_ = 0;
    int month_ = 0;  // the last month whose row was told
    std::array<double, 2> kept_{};
};

std::vector<double> fixed_rates(const schedule_input& input) {
    std::vector<double> rates;
    for (int i = 0; i <= input.last_invest; ++i)
        rates.push_back(input.invests[static_cast<std::size_t>(i)].rate);
    return rates;
}

}  // namespace

std::span<double> simulation_result::figures(kept_series s, bool in_real, std::size_t year) {
    const std::size_t n = static_cast<std::size_t>(paths);
    const std::size_t kinds = real ? 2 : 1;
    const std::size_t first =
        ((static_cast<std::size_t>(s) * kinds + (in_real ? 1 : 0)) * years() + year) * n;
    return std::span(values).subspan(first, n);
}

std::span<const double> simulation_result::figures(kept_series s, bool in_real,
                                                   std::size_t year) const {
    return const_cast<simulation_result&>(*this).figures(s, in_real, year);
}

void run_parallel(long long count, int threads, const std::function<void(long long)>& task) {
    // Tasks are handed out one at a time, so a thread that is slowed down takes fewer.
    std::atomic<long long> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    auto work = [&] {
        try {
            for (long long i = next++; i < count; i = next++)
                task(i);
        } catch (...) {
            const std::lock_guard lock(failure_lock);
            if (!failure)
                failure = std::current_exception();
            next = count;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

simulation_result run_simulation(const simulation_setup& setup, const path_walk& walk) {
    simulation_result result;
    result.paths = setup.returns.method == return_method::history
                       ? history_cycles(setup.returns.table, setup.input.months)
                       : setup.paths;
    result.year_months = kept_months(setup.input.months);
    result.series = setup.input.kind == schedule_kind::invest ? 2 : 1;
    result.real = setup.input.inflation || setup.returns.method != return_method::lognormal;
    // Only the series kept: a million paths of thirty years of Net Worth take 240 MB.
    result.values.resize(static_cast<std::size_t>(result.series) * (result.real ? 2 : 1) *
                         result.years() * static_cast<std::size_t>(result.paths));
    result.failed_in.resize(static_cast<std::size_t>(result.paths));

    const return_paths sources(setup.returns, fixed_rates(setup.input), setup.stock_shares,
                               setup.input.months, setup.seed);
    // Each thread walks its paths with copies of its own: the input, whose returns it
    // points at its path's, the path's months and the keeper.
    struct worker {
        schedule_input input;
        path_months months;
        path_keeper keeper;
    };
    const int threads =
        static_cast<int>(std::max<long long>(1, std::min<long long>(setup.threads, result.paths)));
    // A worker a block of paths rather than one a thread: a copy of the input per block
    // costs little next to sixteen walks, and any thread can take any block.
    const long long block = 16;
    const long long blocks = (result.paths + block - 1) / block;
    std::vector<long long> stopped(static_cast<std::size_t>(blocks), 0);
    run_parallel(blocks, threads, [&](long long b) {
        worker w{setup.input, {}, path_keeper(setup, result)};
        w.input.inflation.reset();  // deflated here, at the years' ends only
        w.input.start = {};
        for (long long p = b * block; p < std::min(result.paths, (b + 1) * block); ++p) {
            sources.fill(static_cast<std::uint64_t>(p), w.months);
            w.input.returns = w.months.returns;
            w.keeper.begin(p, w.months);
            walk(w.input, w.keeper);
            w.keeper.end();
        }
        stopped[static_cast<std::size_t>(b)] = w.keeper.stopped;
    });
    for (const long long s : stopped)
        result.stopped += s;
    return result;
}
