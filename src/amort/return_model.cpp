#include "amort/return_model.hpp"

#include <cmath>

#include "amort/portable_math.hpp"

namespace {

// A period's per cent as a monthly fraction: a yearly figure as the month that compounds
// to it over twelve, so a replayed year earns what the table says it earned.
double monthly_fraction(double per_cent, bool monthly) {
    if (monthly)
        return per_cent / 100.0;
    return portable_expm1(portable_log1p(per_cent / 100.0) / 12.0);
}

}  // namespace

int history_cycles(const return_table& table, int months) {
    const int per_row = table.monthly ? 1 : 12;
    const int needed = (months + per_row - 1) / per_row;
    const int rows = static_cast<int>(table.rows.size());
    return needed > rows ? 0 : rows - needed + 1;
}

return_paths::return_paths(const return_model& model, std::span<const double> fixed_rates,
                           std::span<const double> stock_shares, int months, std::uint64_t seed)
    : model_(model),
      rates_(fixed_rates.begin(), fixed_rates.end()),
      shares_(stock_shares.begin(), stock_shares.end()),
      months_(months),
      seed_(seed) {
    months_per_row_ = model.table.monthly ? 1 : 12;
    for (const return_row& row : model.table.rows)
        rows_.push_back({monthly_fraction(row.stock, model.table.monthly),
                         monthly_fraction(row.bond, model.table.monthly),
                         monthly_fraction(row.cpi, model.table.monthly)});
    // Moment-matched: the gross return m * exp(sigma z - sigma^2 / 2) has mean m, the
    // register's 1 + rate, and the standard deviation asked for a month, and is never
    // below zero (a loss of everything at the worst).
    const double sd = model.yearly_sd_percent / 100.0 / std::sqrt(12.0);
    for (const double rate : rates_) {
        const double mean = 1.0 + rate;
        const double variance = portable_log1p(sd * sd / (mean * mean));
        means_.push_back(mean);
        sigmas_.push_back(std::sqrt(variance));
        centres_.push_back(-variance / 2.0);
    }
    for (std::size_t i = 0; i < rates_.size(); ++i) {
        std::size_t first = 0;
        while (first < i && rates_[first] != rates_[i])
            ++first;
        same_as_.push_back(first);
        if (first == i)
            distinct_.push_back(i);
    }
}

void return_paths::fill(std::uint64_t path, path_months& out) const {
    const std::size_t holdings = rates_.size();
    out.returns.resize(static_cast<std::size_t>(months_) * holdings);
    xoshiro256ss draws(seed_, path);
    switch (model_.method) {
        case return_method::lognormal:
            out.prices.clear();
            fill_lognormal(draws, out);
            return;
        case return_method::bootstrap:
            fill_rows(bootstrap_rows(draws), out);
            return;
        case return_method::history: {
            std::vector<std::size_t> rows;
            const std::size_t count =
                static_cast<std::size_t>((months_ + months_per_row_ - 1) / months_per_row_);
            for (std::size_t r = 0; r < count; ++r)
                rows.push_back(static_cast<std::size_t>(path) + r);
            fill_rows(rows, out);
            return;
        }
    }
}

void return_paths::fill_lognormal(xoshiro256ss& draws, path_months& out) const {
    const std::size_t holdings = rates_.size();
    const double common = std::sqrt(model_.correlation);
    const double own = std::sqrt(1.0 - model_.correlation);
    const bool together = model_.correlation == 1.0;
    // As rate + m * (g - 1) rather than g - 1, so that no spread gives back the register's
    // rate to the bit: the schedule's own months.
    auto drawn = [&](std::size_t i, double z) {
        return rates_[i] + means_[i] * portable_expm1(centres_[i] + sigmas_[i] * z);
    };
    double* month = out.returns.data();
    std::vector<double> by_rate(holdings);
    for (int m = 0; m < months_; ++m, month += holdings) {
        const double shared = draws.normal();
        if (together) {
            // Investments at the same rate draw the same return from the one draw: worked
            // out once for each rate, it is the same to the bit.
            for (const std::size_t i : distinct_)
                by_rate[i] = drawn(i, shared);
            for (std::size_t i = 0; i < holdings; ++i)
                month[i] = by_rate[same_as_[i]];
        } else {
            for (std::size_t i = 0; i < holdings; ++i)
                month[i] = drawn(i, common * shared + own * draws.normal());
        }
    }
}

// A stationary bootstrap (Politis and Romano): each row goes on to the next one (after
// the last, the first) unless a new block starts, which it does with a chance of one in the
// mean block's rows, at a row drawn uniformly.
std::vector<std::size_t> return_paths::bootstrap_rows(xoshiro256ss& draws) const {
    const std::size_t count = rows_.size();
    const double block_rows = static_cast<double>(model_.block_years) * (12.0 / months_per_row_);
    const std::size_t needed =
        static_cast<std::size_t>((months_ + months_per_row_ - 1) / months_per_row_);
    std::vector<std::size_t> rows;
    rows.reserve(needed);
    auto any_row = [&] {
        return static_cast<std::size_t>(draws.unit() * static_cast<double>(count)) % count;
    };
    rows.push_back(any_row());
    while (rows.size() < needed) {
        if (draws.unit() * block_rows < 1.0)
            rows.push_back(any_row());
        else
            rows.push_back((rows.back() + 1) % count);
    }
    return rows;
}

void return_paths::fill_rows(const std::vector<std::size_t>& months_rows, path_months& out) const {
    const std::size_t holdings = rates_.size();
    out.prices.resize(static_cast<std::size_t>(months_));
    double price = 1.0;
    double* month = out.returns.data();
    for (int m = 0; m < months_; ++m, month += holdings) {
        const monthly_row& row = rows_[months_rows[static_cast<std::size_t>(m / months_per_row_)]];
        // A mix is rebalanced every month to its shares.
        for (std::size_t i = 0; i < holdings; ++i)
            month[i] = shares_[i] == 1.0   ? row.stock
                       : shares_[i] == 0.0 ? row.bond
                                           : shares_[i] * row.stock + (1.0 - shares_[i]) * row.bond;
        price *= 1.0 + row.cpi;
        out.prices[static_cast<std::size_t>(m)] = price;
    }
}
