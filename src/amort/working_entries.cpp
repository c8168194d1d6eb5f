#include "amort/working_entries.hpp"

#include <algorithm>

namespace {

// A register's name may fill its field without a terminator (a file can hold anything);
// the working copy always ends in NUL.
void copy_name(const std::array<char, 32>& from, std::array<char, 32>& to) {
    std::copy(from.begin(), from.end(), to.begin());
    to.back() = '\0';
}

}  // namespace

amort_debt working_debt(const debt& d) {
    amort_debt e;
    copy_name(d.name, e.name);
    e.amount = d.amount;
    e.rate = d.rate;
    e.payment = d.payment;
    e.deductible = d.deductible;
    return e;
}

amort_invest working_investment(const investment& v) {
    amort_invest e;
    copy_name(v.name, e.name);
    e.capital = v.capital;
    e.rate = v.rate;
    e.contribution = v.contribution;
    e.growth = v.growth;
    e.matched_fund = v.matched_fund;
    e.matching = v.matching;
    e.matching_rate = v.matching_rate;
    e.alt_rate = v.alt_rate;
    e.cycle = v.cycle;
    e.before_tax = v.before_tax;
    e.tax_status = v.tax_status;
    return e;
}
