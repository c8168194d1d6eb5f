// A simulation: the schedule walked once a path, each path's investments at returns of
// its own, with an observer that keeps only each path's figures at the years' ends and the
// month it failed in. The paths run in parallel; each writes only its own places, so the
// result is the same on any number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "amort/return_model.hpp"
#include "amort/schedule_walk.hpp"

// What makes a path fail, in the first month it happens: the investments' Capital falling
// below a floor, or a withdrawal of the plan that cannot be met in full.
struct failure_rules {
    std::optional<double> floor;
    bool withdrawals = false;  // the plan withdraws: a month short of one fails the path
    bool any() const { return floor.has_value() || withdrawals; }
};

// Whether the plan's events withdraw from a holding, so that a simulation of it fails the
// paths on which a withdrawal runs short.
bool plan_withdraws(const schedule_input& input);

struct simulation_setup {
    schedule_input input;  // the schedule as `schedule` runs it; its inflation deflates
    return_model returns;
    std::vector<double> stock_shares;  // each working investment's share of stocks, 0 to 1
    long long paths = 10000;           // a history runs its cycles instead
    std::uint64_t seed = 1;
    int threads = 1;
    failure_rules failure;
};

// The series a simulation keeps: Net Worth, and for the investment schedule Capital too.
enum class kept_series { net_worth = 0, capital = 1 };

struct simulation_result {
    long long paths = 0;
    std::vector<int> year_months;  // the months kept: each year's end, and the last month
    int series = 1;
    bool real = false;  // each figure also in today's dollars
    // Figure of path p at kept month y of series s: values[((s * kinds + real) * years + y)
    // * paths + p], kinds 2 when real figures are kept, else 1.
    std::vector<double> values;
    std::vector<int> failed_in;    // each path's month of failure; 0 when it held
    double start_net_worth = 0.0;  // before month 1, the same on every path
    long long stopped = 0;         // paths a guard of the schedule stopped early

    std::size_t years() const { return year_months.size(); }
    std::span<double> figures(kept_series s, bool in_real, std::size_t year);
    std::span<const double> figures(kept_series s, bool in_real, std::size_t year) const;
};

// Walks one path: the schedule's walk with its paid-off answers, told to the observer.
using path_walk = std::function<void(const schedule_input&, schedule_observer&)>;

// Runs every path; the first exception a path throws (a paid-off window that cannot be
// answered) is thrown again here once the threads have ended.
simulation_result run_simulation(const simulation_setup& setup, const path_walk& walk);

// Runs task(i) for i from 0 to count - 1 on the given number of threads.
void run_parallel(long long count, int threads, const std::function<void(long long)>& task);
