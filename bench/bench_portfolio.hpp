// The full portfolio the benchmarks run: twenty loans paid off one after another over the
// years and twenty investments of every tax kind, small enough to run 9999 months without
// reaching a guard.
#pragma once

#include <cstdio>

#include "invest/investment.hpp"
#include "loans/debt.hpp"

inline debt_register bench_loans() {
    debt_register r{};
    for (int i = 0; i < debt_count; ++i) {
        debt& d = r.debts[static_cast<std::size_t>(i)];
        d.name = {};
        std::snprintf(d.name.data(), d.name.size(), "Loan %d", i);
        d.amount = 2000.0 + 1500.0 * i;
        d.rate = 0.06 / 12 + 0.001 * (i % 5);
        d.payment = d.amount * d.rate + 30.0 + 2.0 * i;  // always more than the interest
        d.deductible = (i % 3 == 0) ? 1.0 : 0.0;
    }
    return r;
}

inline investment_register bench_investments() {
    investment_register r{};
    const char statuses[] = {'d', 'n', 't', 'D'};
    for (int i = 0; i < investment_count; ++i) {
        investment& v = r.invests[static_cast<std::size_t>(i)];
        std::snprintf(v.name.data(), v.name.size(), "Fund %d", i);
        v.capital = 1000.0 + 100.0 * i;
        v.rate = 0.0004;
        v.contribution = 10.0;
        v.growth = 0.001;
        v.matched_fund = 100.0;
        v.matching = 0.5;
        v.matching_rate = 0.0002;
        v.before_tax = (i % 2 == 0) ? 'y' : 'n';
        v.tax_status = statuses[i % 4];
    }
    return r;
}
