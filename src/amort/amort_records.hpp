// The working copies the schedules run on: one entry per flagged loan or investment.
#pragma once

#include <array>
#include <cstdint>

// A balance below half a cent shows as 0.00 and is paid off: the rounding left over from
// the last of a loan's exact payments must not cost the user one more whole payment.
constexpr double paid_off_below = 0.005;

// A flagged loan as a schedule steps it; a default entry is the cleared one (name " ",
// every number 0), which takes part in a run without adding anything.
struct amort_debt {
    std::array<char, 32> name{' '};  // NUL-terminated
    double amount = 0.0;             // balance still owed, dollars
    double rate = 0.0;               // per month, as a fraction
    double payment = 0.0;            // monthly payment, dollars
    double deductible = 0.0;         // tax-deductible share of the interest
};

// A flagged investment as a schedule steps it; a default entry is the cleared one.
struct amort_invest {
    std::array<char, 32> name{' '};    // NUL-terminated
    double capital = 0.0;              // dollars, grows month by month
    double rate = 0.0;                 // per month, as a fraction
    double contribution = 0.0;         // per month, dollars; grows once a year
    double growth = 0.0;               // yearly growth of the contribution
    double matched_fund = 0.0;         // dollars, grows month by month
    double matching = 0.0;             // matched share of the contribution
    double matching_rate = 0.0;        // matching fund growth per month
    double alt_rate = 0.0;             // copied, not used by the schedules
    std::int16_t cycle = 0;            // copied, not used by the schedules
    std::int16_t contrib_advised = 0;  // 1 once the contribution advisory was shown this run
    std::int16_t capital_advised = 0;  // 1 once the investment advisory was shown this run
    char before_tax = 'n';             // 'y': before tax; anything else (even 'Y') after tax
    char tax_status = 't';             // 'd' or 'n': interest not taxed now; anything else taxed
};

constexpr int amort_entry_count = 20;

using debt_work = std::array<amort_debt, amort_entry_count>;
using invest_work = std::array<amort_invest, amort_entry_count>;

// The interest on an investment is taxed now unless its status is a lower-case 'd' or 'n'.
constexpr bool interest_taxed(const amort_invest& e) {
    return e.tax_status != 'd' && e.tax_status != 'n';
}
// Only a lower-case 'y' marks a before-tax contribution.
constexpr bool contribution_before_tax(const amort_invest& e) {
    return e.before_tax == 'y';
}

// A month's tax above this raises the tax-deferral advisories (the windows speak of $500 a
// year; the test is on one month's tax).
constexpr double advisory_tax_threshold = 40.0;
