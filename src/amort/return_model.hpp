// Where a simulation's returns come from: drawn lognormal around each investment's own
// rate, or a table of yearly or monthly returns and inflation that is sampled (bootstrap)
// or replayed from each start row (history). Fills one path's months for the walk.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "amort/random_draws.hpp"

enum class return_method { lognormal, bootstrap, history };

// One row of a returns table, each figure the per cent of its period (a year, or a month).
struct return_row {
    int year = 0;
    int month = 0;  // 1 to 12 in a monthly table, 0 in a yearly one
    double stock = 0.0;
    double bond = 0.0;
    double cpi = 0.0;
};

struct return_table {
    std::vector<return_row> rows;
    bool monthly = false;
};

struct return_model {
    return_method method = return_method::lognormal;
    // Lognormal: the yearly standard deviation in per cent, and the correlation (0 to 1)
    // of any two investments' draws; 1 moves them together.
    double yearly_sd_percent = 15.0;
    double correlation = 1.0;
    // Bootstrap and history.
    return_table table{};
    int block_years = 1;  // a bootstrap's mean block, in years
};

// How many paths a history replays over `months`: every start row whose window ends
// within the table, none when the table is too short.
int history_cycles(const return_table& table, int months);

// A path's months: the returns of each investment month by month (as the walk's input
// reads them) and, for a table, the price index at the end of each month (1 at the start).
struct path_months {
    std::vector<double> returns;
    std::vector<double> prices;  // empty for lognormal returns
};

// What every path of a run shares: each investment's fixed monthly rate and its share of
// stocks (the rest bonds), and the table's rows as monthly fractions.
class return_paths {
  public:
    return_paths(const return_model& model, std::span<const double> fixed_rates,
                 std::span<const double> stock_shares, int months, std::uint64_t seed);
    // Writes path `path` into `out`; for a history, the path that starts at that row.
    void fill(std::uint64_t path, path_months& out) const;

  private:
    struct monthly_row {
        double stock;
        double bond;
        double cpi;
    };
    void fill_lognormal(xoshiro256ss& draws, path_months& out) const;
    void fill_rows(const std::vector<std::size_t>& months_rows, path_months& out) const;
    std::vector<std::size_t> bootstrap_rows(xoshiro256ss& draws) const;

    return_model model_;
    std::vector<double> rates_;
    std::vector<double> shares_;
    int months_;
    std::uint64_t seed_;
    std::vector<monthly_row> rows_;
    int months_per_row_ = 12;
    // Lognormal: each investment's mean gross return and the spread and centre of its logs.
    std::vector<double> means_;
    std::vector<double> sigmas_;
    std::vector<double> centres_;
    // The first investment at each one's rate, and those that are first.
    std::vector<std::size_t> same_as_;
    std::vector<std::size_t> distinct_;
};
