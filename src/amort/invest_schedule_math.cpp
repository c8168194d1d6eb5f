#include "amort/invest_schedule_math.hpp"

invest_run start_invest_run(const invest_work& entries, int last, double tax_rate) {
    invest_run r;
    r.entries = entries;
    r.last = last < 0 ? 0 : last;
    r.tax_rate = tax_rate;
    for (int i = 0; i <= r.last; ++i) {
        r.capital_total += entries[static_cast<std::size_t>(i)].capital;
        r.matching_total += entries[static_cast<std::size_t>(i)].matched_fund;
    }
    r.net_worth = r.capital_total + r.matching_total;
    return r;
}

void tax_investment_month(amort_invest& e, double interest, double tax_rate, double& charged,
                          double& deferred, advisory_handler& advisories) {
    const double on_interest = tax_rate * interest;
    if (!interest_taxed(e)) {
        deferred += on_interest;
    } else {
        charged -= on_interest;
        if (on_interest > advisory_tax_threshold && e.capital_advised == 0) {
            e.capital_advised = 1;
            advisories.capital_advisory(e);
        }
    }
    const double on_contribution = e.contribution * tax_rate;
    if (contribution_before_tax(e)) {
        deferred += on_contribution;
    } else {
        charged -= on_contribution;
        if (on_contribution > advisory_tax_threshold && e.contrib_advised == 0) {
            e.contrib_advised = 1;
            advisories.contribution_advisory(e);
        }
    }
}

invest_month_row step_invest_month(invest_run& r, advisory_handler& advisories) {
    ++r.line_counter;
    r.month_contribution = 0.0;
    r.month_interest = 0.0;

    for (int i = 0; i <= r.last; ++i) {
        amort_invest& e = r.entries[static_cast<std::size_t>(i)];
        const double contribution = e.contribution;
        const double capital = e.capital;
        r.total_contribution += contribution;
        r.month_contribution += contribution;
        r.total_matching += contribution * e.matching;

        const double interest = capital * e.rate;
        r.month_interest += interest;
        r.capital_total += interest + contribution;

        tax_investment_month(e, interest, r.tax_rate, r.tax_adjustment, r.tax_deferral, advisories);

        e.capital = capital * (1.0 + e.rate) + contribution;

        const double fund_interest = e.matched_fund * e.matching_rate;
        const double matched = contribution * e.matching;
        r.tax_deferral += r.tax_rate * (fund_interest + matched);
        e.matched_fund = e.matched_fund + fund_interest + matched;
        r.matching_total += fund_interest + matched;

        if (r.line_counter == 12)
            e.contribution = contribution * (1.0 + e.growth);
    }
    r.net_worth = r.capital_total + r.matching_total + r.tax_adjustment;

    invest_month_row row{r.net_worth,
                         r.capital_total,
                         r.month_contribution,
                         r.month_interest,
                         r.matching_total,
                         r.tax_deferral,
                         {}};
    if (r.net_worth > 999999999.0)
        row.guards.add("\n Net Worth now over 1 billion. ");
    if (r.capital_total > 999999999.0)
        row.guards.add("\n Capital now over 1 billion. ");
    if (r.matching_total > 99999999.0)
        row.guards.add("\n Matching fund now over 100 millions. ");
    return row;
}
