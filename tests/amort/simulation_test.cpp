// Simulated paths over the schedules' one walk: no spread gives back the schedule itself,
// a replayed table earns what it says, the draws have the moments they are matched to,
// and the count of paths that held is the count a direct look gives.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "amort/schedule_walk.hpp"
#include "amort/simulation.hpp"
#include "amort/simulation_summary.hpp"
#include "amort_fixtures.hpp"

namespace {

// Every month's row of a walk.
class row_keeper final : public schedule_observer {
  public:
    walk_step row(const schedule_record& r) override {
        rows.push_back(r.figures);
        return walk_step::go_on;
    }
    std::vector<std::array<double, most_figures>> rows;
};

void plain_walk(const schedule_input& input, schedule_observer& observer) {
    schedule_handler keep_payments;
    walk_schedule(input, keep_payments, observer);
}

std::vector<std::array<double, most_figures>> rows_of(const schedule_input& input) {
    row_keeper keeper;
    plain_walk(input, keeper);
    return keeper.rows;
}

// Two investments and, for the net worth schedule, a loan that is paid off on the way, so
// the paid-off payment flowing into Capital is part of what must agree.
schedule_input portfolio(schedule_kind kind, int months) {
    schedule_input input{.kind = kind, .months = months, .tax_rate = 0.25};
    input.invests[0] = example_investment('Y', 'N');
    input.invests[1] = example_investment('N', 'Y');
    input.invests[1].rate = 0.004;
    input.invests[1].growth = 0.03;
    input.last_invest = 1;
    if (kind == schedule_kind::net_worth) {
        input.debts[0] = loan("Car", 3000, 0.01, 150, 0.5);
        input.last_debt = 0;
    }
    return input;
}

// A path's months of the model over the input's investments, all stocks.
path_months path_of(const return_model& model, const schedule_input& input, std::uint64_t path) {
    std::vector<double> rates;
    for (int i = 0; i <= input.last_invest; ++i)
        rates.push_back(input.invests[static_cast<std::size_t>(i)].rate);
    const std::vector<double> shares(rates.size(), 1.0);
    const return_paths paths(model, rates, shares, input.months, 7);
    path_months out;
    paths.fill(path, out);
    return out;
}

TEST(simulated_path, with_no_spread_is_the_schedule_to_the_bit_in_every_month) {
    for (const schedule_kind kind : {schedule_kind::invest, schedule_kind::net_worth}) {
        const schedule_input input = portfolio(kind, 40);
        return_model none;
        none.yearly_sd_percent = 0.0;
        const path_months months = path_of(none, input, 3);
        schedule_input drawn = input;
        drawn.returns = months.returns;
        const auto expected = rows_of(input);
        ASSERT_EQ(expected.size(), 40U);
        EXPECT_EQ(rows_of(drawn), expected) << static_cast<int>(kind);
    }
}

TEST(simulated_path, a_table_of_one_monthly_return_is_the_schedule_at_that_rate) {
    // 0.5 % a month in the table and 6 % a year (0.005 a month) in both registers.
    schedule_input input = portfolio(schedule_kind::net_worth, 30);
    input.invests[1].rate = 0.005;
    input.invests[0].rate = 0.005;
    return_model replay;
    replay.method = return_method::history;
    replay.table.monthly = true;
    for (int m = 0; m < 30; ++m)
        replay.table.rows.push_back({2000 + m / 12, m % 12 + 1, 0.5, 0.5, 0.0});
    schedule_input drawn = input;
    const path_months months = path_of(replay, input, 0);
    drawn.returns = months.returns;
    EXPECT_EQ(rows_of(drawn), rows_of(input));
}

simulation_setup one_holding(int months, double sd, long long paths);

TEST(simulated_path, shorter_than_the_walk_leaves_the_later_months_at_the_fixed_rate) {
    schedule_input input = one_holding(3, 0.0, 1).input;
    const std::vector<double> one_month{0.5};  // 50 % in month 1, and nothing more given
    input.returns = one_month;
    const auto rows = rows_of(input);
    // Interest: 1000 at 50 %, then 1500 at the register's 0.6 % twice.
    EXPECT_DOUBLE_EQ(rows[0][3], 500.0);
    EXPECT_DOUBLE_EQ(rows[1][3], 1500.0 * 0.006);
    EXPECT_DOUBLE_EQ(rows[2][3], 1500.0 * 1.006 * 0.006);
}

simulation_setup one_holding(int months, double sd, long long paths) {
    simulation_setup setup;
    setup.input.kind = schedule_kind::invest;
    setup.input.months = months;
    setup.input.invests[0].capital = 1000.0;
    setup.input.invests[0].rate = 0.006;
    setup.input.last_invest = 0;
    setup.returns.yearly_sd_percent = sd;
    setup.stock_shares = {1.0};
    setup.paths = paths;
    setup.threads = 4;
    return setup;
}

// The standard normal's quantiles of the percentiles printed.
constexpr std::array<double, 5> normal_quantiles{-1.6448536269514722, -0.6744897501960817, 0.0,
                                                 0.6744897501960817, 1.6448536269514722};

TEST(lognormal_returns, end_at_the_exact_lognormal_percentiles_and_spread_of_their_logs) {
    // One holding, no contributions: the capital after n months is 1000 times n
    // independent lognormal factors, itself lognormal with the logs' mean and variance n
    // times a month's.
    constexpr int months = 120;
    constexpr long long paths = 10000;
    simulation_setup setup = one_holding(months, 15.0, paths);
    simulation_result result = run_simulation(setup, plain_walk);

    const double mean = 1.006;
    const double sd = 0.15 / std::sqrt(12.0);
    const double month_variance = std::log(1.0 + sd * sd / (mean * mean));
    const double log_mean = months * (std::log(mean) - month_variance / 2.0);
    const double log_sd = std::sqrt(months * month_variance);

    const std::span<const double> ends = result.figures(kept_series::capital, false, 9);
    std::vector<double> logs;
    for (const double end : ends)
        logs.push_back(std::log(end / 1000.0));
    const double average = std::accumulate(logs.begin(), logs.end(), 0.0) / paths;
    double squares = 0.0;
    for (const double l : logs)
        squares += (l - average) * (l - average);
    const double variance = squares / (paths - 1);
    EXPECT_NEAR(variance / (log_sd * log_sd), 1.0, 0.05);

    const simulation_summary summary = summarize(result, {});
    const percentile_row& got = summary.spreads[1].back().nominal;
    for (std::size_t k = 0; k < got.size(); ++k) {
        const double p = simulated_percentiles[k];
        const double exact = 1000.0 * std::exp(log_mean + log_sd * normal_quantiles[k]);
        // A sample quantile's standard error: sqrt(p (1 - p) / N) over the density there.
        const double density = std::exp(-normal_quantiles[k] * normal_quantiles[k] / 2.0) /
                               (std::sqrt(2.0 * M_PI) * log_sd * exact);
        const double standard_error = std::sqrt(p * (1.0 - p) / paths) / density;
        EXPECT_NEAR(got[k], exact, 4.0 * standard_error) << "percentile " << p;
    }
}

TEST(lognormal_returns, are_correlated_between_investments_as_asked) {
    struct case_ {
        double correlation;
    };
    for (const case_ c : {case_{0.0}, case_{0.5}, case_{1.0}}) {
        schedule_input input = portfolio(schedule_kind::invest, 6000);
        return_model model;
        model.correlation = c.correlation;
        const path_months months = path_of(model, input, 1);
        // The logs of the two investments' gross returns, month by month.
        std::vector<double> a, b;
        for (std::size_t m = 0; m < 6000; ++m) {
            a.push_back(std::log1p(months.returns[2 * m]));
            b.push_back(std::log1p(months.returns[2 * m + 1]));
        }
        const double ma = std::accumulate(a.begin(), a.end(), 0.0) / 6000;
        const double mb = std::accumulate(b.begin(), b.end(), 0.0) / 6000;
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (std::size_t m = 0; m < 6000; ++m) {
            ab += (a[m] - ma) * (b[m] - mb);
            aa += (a[m] - ma) * (a[m] - ma);
            bb += (b[m] - mb) * (b[m] - mb);
        }
        EXPECT_NEAR(ab / std::sqrt(aa * bb), c.correlation, 0.04) << c.correlation;
    }
}

// A yearly table of six rows, each year's stock return and inflation of its own.
return_table six_years() {
    return_table t;
    const std::array<double, 6> stock{10, -20, 5, 30, 0, 12};
    const std::array<double, 6> cpi{2, 3, 1, 4, 2, 5};
    for (std::size_t r = 0; r < 6; ++r)
        t.rows.push_back({1990 + static_cast<int>(r), 0, stock[r], 99.0, cpi[r]});
    return t;
}

TEST(history_returns, replay_every_start_row_with_a_whole_window_and_its_own_inflation) {
    simulation_setup setup = one_holding(36, 15.0, 1);
    setup.returns.method = return_method::history;
    setup.returns.table = six_years();
    EXPECT_EQ(history_cycles(setup.returns.table, 36), 4);
    EXPECT_EQ(history_cycles(setup.returns.table, 37), 3);
    EXPECT_EQ(history_cycles(setup.returns.table, 73), 0);
    const simulation_result result = run_simulation(setup, plain_walk);
    ASSERT_EQ(result.paths, 4);
    ASSERT_TRUE(result.real);
    EXPECT_EQ(result.start_net_worth, 1000.0);
    // Worked by hand: 1000 through three years from each start row, and the same divided by
    // those years' prices (1.02 1.03 1.01 for the first).
    struct cycle {
        double nominal;
        double real;
    };
    const std::array<cycle, 4> worked{cycle{1000 * 1.10 * 0.80 * 1.05, 870.7895346930468},
                                      cycle{1000 * 0.80 * 1.05 * 1.30, 1009.3242333942133},
                                      cycle{1000 * 1.05 * 1.30 * 1.00, 1274.0244612696565},
                                      cycle{1000 * 1.30 * 1.00 * 1.12, 1307.1895424836605}};
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_NEAR(result.figures(kept_series::capital, false, 2)[p], worked[p].nominal, 1e-9);
        EXPECT_NEAR(result.figures(kept_series::capital, true, 2)[p], worked[p].real, 1e-9);
    }
    // A year of the first cycle: 1990's 10 %, and its 2 % of inflation.
    EXPECT_NEAR(result.figures(kept_series::capital, true, 0)[0], 1100.0 / 1.02, 1e-9);
}

TEST(bootstrap_returns, keep_each_row_whole_with_its_own_inflation) {
    // The inflation of each row is a function of its return, so a month whose return and
    // inflation came from different rows is seen.
    return_model model;
    model.method = return_method::bootstrap;
    model.block_years = 2;
    for (int r = 0; r < 8; ++r)
        model.table.rows.push_back({1950 + r, 0, 3.0 * r - 5.0, 0.0, 0.5 * r});
    const std::vector<double> rates{0.0}, shares{1.0};
    const return_paths paths(model, rates, shares, 240, 11);
    std::vector<int> rows_seen(8, 0);
    for (std::uint64_t p = 0; p < 50; ++p) {
        path_months out;
        paths.fill(p, out);
        for (std::size_t m = 0; m < 240; ++m) {
            const double gross = std::pow(1.0 + out.returns[m], 12.0);
            const int row = static_cast<int>(std::lround(((gross - 1.0) * 100.0 + 5.0) / 3.0));
            ASSERT_GE(row, 0);
            ASSERT_LT(row, 8);
            ++rows_seen[static_cast<std::size_t>(row)];
            const double before = m == 0 ? 1.0 : out.prices[m - 1];
            EXPECT_NEAR(std::pow(out.prices[m] / before, 12.0), 1.0 + 0.005 * row, 1e-9);
            // A year is one row: its twelve months alike.
            if (m % 12 != 0) {
                EXPECT_EQ(out.returns[m], out.returns[m - 1]);
            }
        }
    }
    for (const int seen : rows_seen)
        EXPECT_GT(seen, 0);
}

TEST(simulation, prints_the_same_figures_on_one_thread_and_on_many) {
    simulation_setup setup;
    setup.input = portfolio(schedule_kind::net_worth, 60);
    setup.stock_shares = {1.0, 1.0};
    setup.paths = 300;
    setup.returns.correlation = 0.3;
    setup.failure.floor = 5000.0;
    setup.threads = 1;
    const simulation_result one = run_simulation(setup, plain_walk);
    setup.threads = 7;
    const simulation_result many = run_simulation(setup, plain_walk);
    EXPECT_EQ(one.values, many.values);
    EXPECT_EQ(one.failed_in, many.failed_in);
}

// Whether a path's Capital is ever below the floor, looked at month by month.
class floor_watch final : public schedule_observer {
  public:
    explicit floor_watch(double floor) : floor_(floor) {}
    walk_step row(const schedule_record& r) override {
        below = below || r.figures[1] < floor_;
        return walk_step::go_on;
    }
    bool below = false;

  private:
    double floor_;
};

TEST(simulation, counts_the_paths_that_held_as_a_direct_look_at_every_path_does) {
    simulation_setup setup = one_holding(120, 25.0, 500);
    setup.input.invests[0].contribution = -12.0;  // a withdrawal of sorts, so some fail
    setup.failure.floor = 700.0;
    simulation_result result = run_simulation(setup, plain_walk);

    long long held = 0;
    const std::vector<double> rates{0.006}, shares{1.0};
    const return_paths paths(setup.returns, rates, shares, 120, setup.seed);
    for (long long p = 0; p < 500; ++p) {
        path_months months;
        paths.fill(static_cast<std::uint64_t>(p), months);
        schedule_input input = setup.input;
        input.returns = months.returns;
        floor_watch watch(700.0);
        plain_walk(input, watch);
        held += watch.below ? 0 : 1;
        EXPECT_EQ(result.failed_in[static_cast<std::size_t>(p)] > 0, watch.below) << p;
    }
    const simulation_summary summary = summarize(result, setup.failure);
    ASSERT_TRUE(summary.held);
    EXPECT_EQ(*summary.held, held);
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 500);
    ASSERT_TRUE(summary.failure_months);
    EXPECT_LE((*summary.failure_months)[0], (*summary.failure_months)[4]);
}

TEST(simulation, carries_a_path_a_guard_stopped_at_its_last_month_on) {
    // Capital passes 1 billion in month 1, where the schedule stops.
    simulation_setup setup = one_holding(36, 0.0, 3);
    setup.input.invests[0].capital = 999e6;
    setup.input.invests[0].rate = 0.01;
    const simulation_result result = run_simulation(setup, plain_walk);
    EXPECT_EQ(result.stopped, 3);
    for (std::size_t year = 0; year < 3; ++year)
        EXPECT_EQ(result.figures(kept_series::capital, false, year)[1], 999e6 * 1.01) << year;
}

TEST(simulation, names_as_median_path_the_one_whose_last_net_worth_is_the_median) {
    simulation_setup setup = one_holding(24, 15.0, 101);
    simulation_result result = run_simulation(setup, plain_walk);
    const std::vector<double> last(result.figures(kept_series::net_worth, false, 1).begin(),
                                   result.figures(kept_series::net_worth, false, 1).end());
    const simulation_summary summary = summarize(result, {});
    const double median_end = last[static_cast<std::size_t>(summary.median_path)];
    EXPECT_EQ(std::count_if(last.begin(), last.end(), [&](double v) { return v < median_end; }),
              50);
    EXPECT_EQ(summary.spreads[0].back().median_path, median_end);
    EXPECT_EQ(summary.spreads[0].back().nominal[2], median_end);
}

}  // namespace
