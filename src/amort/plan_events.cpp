/*
 * Changes working loans and investments as a plan's events fall due, and takes the standing
 * withdrawals. A loan event acts on its loan at once, with recast_payment giving the new level
 * payment when a rate change asks for one. A withdrawal event only stores a monthly amount, which
 * take_withdrawals then takes on each call, so a month's events must be applied before its
 * withdrawals for them to count that month.
 */
#include "amort/plan_events.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "amort/amort_records.hpp"

namespace {

// A figure rounded up to the cent, after a rounding of what the double's last bits carry
// (a payment of exactly 1580.17 computed as 1580.1700000001 is 1580.17, not 1580.18).
double up_to_the_cent(double dollars) {
    // Rounds to a millionth of a cent, so a real fraction survives: 1580.171 is 158017.1 cents and
    // still goes up to 1580.18.
    const double cents = std::round(dollars * 100.0 * 1e6) / 1e6;
    return std::ceil(cents) / 100.0;
}

std::string money(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string name_of(const std::array<char, 32>& name) {
    // The search leaves out the last character, so a name without a terminator gives its first 31.
    const auto end = std::find(name.begin(), name.end() - 1, '\0');
    std::string text(name.begin(), end);
    // For an all-blank name the search gives npos, and adding 1 wraps to 0, which erases
    // everything.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

double recast_payment(double balance, double rate, int months) {
    months = std::max(months, 1);
    if (!(balance > 0.0))
        return 0.0;
    // At a zero rate the formula below would divide zero by zero.
    if (rate == 0.0)
        return up_to_the_cent(balance / months);
    // A balance of 1000 at 0.01 over 12 months gives 88.849, so 88.85.
    return up_to_the_cent(balance * rate / (1.0 - std::pow(1.0 + rate, -months)));
}

double apply_loan_event(const plan_event& e, amort_debt& loan, int m, double& rest) {
    rest = 0.0;
    switch (e.kind) {
        case plan_event_kind::lump_sum: {
            if (!(loan.amount > 0.0)) {
                rest = e.amount;
                return 0.0;
            }
            // A lump sum of 500 on a balance of 300 pays 300 and hands back 200 in rest.
            const double paid = std::min(e.amount, loan.amount);
            rest = e.amount - paid;
            loan.amount -= paid;
            if (loan.amount < paid_off_below)
                loan.amount = 0.0;
            return paid;
        }
        case plan_event_kind::rate:
            // From a yearly per cent to a monthly fraction: 6 becomes 0.005. The recast below
            // needs the new rate already in place.
            loan.rate = e.amount / 1200.0;
            // At month 13 of a 360-month term 12 months are over, so 348 remain; past the term,
            // recast_payment uses one month.
            if (e.recast)
                loan.payment = recast_payment(loan.amount, loan.rate, e.term - (m - 1));
            return 0.0;
        case plan_event_kind::payment:
            loan.payment = e.amount;
            return 0.0;
        case plan_event_kind::contribution:
        case plan_event_kind::withdraw:
            break;
    }
    return 0.0;
}

void apply_invest_event(const plan_event& e, amort_invest& holding,
                        std::array<double, amort_entry_count>& withdrawal) {
    if (e.kind == plan_event_kind::contribution)
        holding.contribution = e.amount;
    else if (e.kind == plan_event_kind::withdraw)
        withdrawal[static_cast<std::size_t>(e.entry)] = e.amount;
}

double take_withdrawals(std::span<amort_invest> holdings,
                        const std::array<double, amort_entry_count>& withdrawal, int m,
                        withdrawal_record& record, std::vector<std::string>& short_texts) {
    double taken_in_all = 0.0;
    bool short_this_month = false;
    for (std::size_t i = 0; i < holdings.size(); ++i) {
        const double wanted = withdrawal[i];
        if (!(wanted > 0.0))
            continue;
        amort_invest& h = holdings[i];
        // Capital of 300 against 500 wanted gives 300 and a shortfall of 200; negative capital
        // gives nothing.
        const double taken = std::clamp(h.capital, 0.0, wanted);
        h.capital -= taken;
        if (h.capital < paid_off_below)
            h.capital = std::max(h.capital, 0.0);
        taken_in_all += taken;
        // Half a cent short is rounding, not a shortfall.
        if (wanted - taken >= paid_off_below) {
            short_this_month = true;
            record.short_by += wanted - taken;
            short_texts.push_back("Shortfall: " + name_of(h.name) + " paid " + money(taken) +
                                  " of " + money(wanted));
        }
    }
    record.withdrawn += taken_in_all;
    // Several holdings short in the same month count as one shortfall month, though short_by adds
    // up each gap.
    if (short_this_month) {
        ++record.shortfall_months;
        if (record.first_shortfall == 0)
            record.first_shortfall = m;
    }
    return taken_in_all;
}

std::vector<plan_event> events_of_loan(std::span<const plan_event> events, int entry) {
    std::vector<plan_event> mine;
    for (const plan_event& e : events)
        if (e.entry == entry && on_a_loan(e.kind))
            mine.push_back(e);
    return mine;
}
