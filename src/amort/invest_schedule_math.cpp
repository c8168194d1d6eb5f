/*
 * Turns a set of investments into a run with opening totals, then advances that run one month per
 * call. Each step changes the run's entries and totals in place and hands back a row of figures,
 * so months must be stepped in order and once each. The row carries the guard texts that tell the
 * caller to stop; the step itself does not refuse to go on.
 */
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

invest_month_row step_invest_month(invest_run& r, advisory_handler& advisories) {
    // Counted before use, so the twelfth call since the counter stood at 0 ends the year. Nothing
    // here sets it back to 0: the caller must, or no later year raises the contributions.
    ++r.line_counter;
    const bool year_ends = r.line_counter == 12;
    const double tax_rate = r.tax_rate;
    // The running totals are summed in locals, in the order the entries are stepped: every
    // sum is the same to the bit, without a chain of stores and loads through memory.
    double total_contribution = r.total_contribution;
    double month_contribution = 0.0;
    double total_matching = r.total_matching;
    double month_interest = 0.0;
    double capital_total = r.capital_total;
    double tax_adjustment = r.tax_adjustment;
    double tax_deferral = r.tax_deferral;
    double matching_total = r.matching_total;

    for (int i = 0; i <= r.last; ++i) {
        amort_invest& e = r.entries[static_cast<std::size_t>(i)];
        // The entry's figures are read once, before the taxes: an advisory cannot change
        // them, but the compiler cannot know it and would read them again after one.
        const double contribution = e.contribution;
        const double capital = e.capital;
        const double rate = e.rate;
        const double matched = contribution * e.matching;
        total_contribution += contribution;
        month_contribution += contribution;
        total_matching += matched;

        const double interest = capital * rate;
        month_interest += interest;
        // Grows by what the entry's own capital gains below: 1000 at 0.01 with 50 paid in adds 60
        // here and leaves the entry at 1060.
        capital_total += interest + contribution;

        // Taxes paid lower only the adjustment, not the entry's capital, so they earn no less
        // interest later and reach the net worth through the sum after the loop.
        tax_investment_month(e, interest, tax_rate, tax_adjustment, tax_deferral, advisories);

        e.capital = capital * (1.0 + rate) + contribution;

        // Taken on the fund before this month's match joins it, so a match first earns interest
        // the month after.
        const double fund_interest = e.matched_fund * e.matching_rate;
        tax_deferral += tax_rate * (fund_interest + matched);
        e.matched_fund = e.matched_fund + fund_interest + matched;
        matching_total += fund_interest + matched;

        // Raised last, so the twelfth month still pays the old amount: with a growth of 0.03, 100
        // becomes 103 from the thirteenth.
        if (year_ends)
            e.contribution = contribution * (1.0 + e.growth);
    }
    r.total_contribution = total_contribution;
    r.month_contribution = month_contribution;
    r.total_matching = total_matching;
    r.month_interest = month_interest;
    r.capital_total = capital_total;
    r.tax_adjustment = tax_adjustment;
    r.tax_deferral = tax_deferral;
    r.matching_total = matching_total;
    r.net_worth = r.capital_total + r.matching_total + r.tax_adjustment;

    return invest_month_row{r.net_worth,
                            r.capital_total,
                            r.month_contribution,
                            r.month_interest,
                            r.matching_total,
                            r.tax_deferral,
                            guards_of(r.net_worth, r.capital_total, r.matching_total)};
}

// Bounds are strict: a net worth of exactly 999999999 fires nothing. Each test adds at most one
// text, so the four fill the array at most.
schedule_guards guards_of(double net_worth, double capital, double matching,
                          std::optional<double> tax_saving) {
    schedule_guards guards;
    if (net_worth > 999999999.0)
        guards.add("\n Net Worth now over 1 billion. ");
    if (capital > 999999999.0)
        guards.add("\n Capital now over 1 billion. ");
    if (matching > 99999999.0)
        guards.add("\n Matching fund now over 100 millions. ");
    if (tax_saving && *tax_saving > 99999999.0)
        guards.add("\n Tax Savings now over 100 millions. ");
    return guards;
}
