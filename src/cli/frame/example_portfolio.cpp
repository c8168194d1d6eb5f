/*
 * Builds two registers and a plan text from fixed figures. Loans pass through one helper that
 * works out the payment and the cost, while investments are filled in field by field. Yearly per
 * cents are stored as monthly fractions, other per cents as plain fractions. The plan refers to
 * entries by the names given in the registers, so a name changed in one place must be changed in
 * the other.
 */
#include "cli/frame/example_portfolio.hpp"

#include <cmath>
#include <cstdio>

#include "loans/loan_math.hpp"

namespace {

// Clears the whole field first, so that no older bytes stay behind the terminator; a name longer
// than 31 characters is cut.
void name_it(std::array<char, 32>& field, const char* name) {
    field = {};
    std::snprintf(field.data(), field.size(), "%s", name);
}

double cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// A loan as its entry form and the payment calculator leave it: the per cents typed and
// divided as the form divides them, the payment in cents, its cost over its duration.
debt loan(const char* name, double amount, double per_cent, int months, double deductible) {
    debt d;
    name_it(d.name, name);
    d.amount = amount;
    // Dividing by 1200 takes off the per cent and the twelve months at once: 6.5 becomes about
    // 0.0054167 a month.
    d.rate = per_cent / 1200;
    d.deductible = deductible / 100;
    d.duration = static_cast<std::int16_t>(months);
    d.payment = cents(loan_payment(d.amount, d.rate, months));
    // Uses the payment already rounded to cents: 360 payments of 1516.96 on 240000 cost 306105.60.
    d.cost = months * d.payment - d.amount;
    return d;
}

}  // namespace

debt_register example_loans() {
    debt_register r{};
    r.debts[0] = loan("Mortgage", 240000, 6.5, 360, 100);
    r.debts[1] = loan("Car loan", 18000, 7.9, 60, 0);
    r.debts[2] = loan("Credit card", 4200, 21.99, 36, 0);
    return r;
}

investment_register example_investments() {
    investment_register r{};
    investment& taxable = r.invests[0];
    name_it(taxable.name, "Brokerage account");
    taxable.capital = 15000;
    taxable.rate = 6.0 / 1200;
    taxable.contribution = 200;
    taxable.growth = 3.0 / 100;
    // The calculators' fields, as a user who tried them leaves them: a goal over a period.
    taxable.present_value = 15000;
    taxable.future_value = 40000;
    taxable.period = 120;
    taxable.before_tax = 'n';
    taxable.tax_status = 't';
    investment& deferred = r.invests[1];
    name_it(deferred.name, "401(k) with matching");
    deferred.capital = 42000;
    deferred.rate = 7.0 / 1200;
    deferred.contribution = 500;
    deferred.growth = 3.0 / 100;
    deferred.matched_fund = 12000;
    deferred.matching = 50.0 / 100;
    deferred.matching_rate = 7.0 / 1200;
    deferred.present_value = 42000;
    deferred.future_value = 250000;
    deferred.period = 240;
    deferred.before_tax = 'y';
    deferred.tax_status = 'd';
    return r;
}

// The view is of a string literal, which lasts as long as the program, so a caller may keep it.
std::string_view example_plan_text() {
    return "# A sample plan for marvo's --plan: one dated event a line, applied at the start\n"
           "# of its month in the order given; see man marvo, PLAN FILES.\n"
           "start 2027-01\n"
           "2027-03 lump-sum loan \"Car loan\" 5000.00\n"
           "2028-01 rate loan \"Mortgage\" 5.25 recast        # or keep-payment\n"
           "2029-06 contribution invest \"401(k) with matching\" 1200.00\n"
           "2029-06 payment loan \"Credit card\" 250.00\n"
           "2040-01 withdraw invest \"Brokerage account\" 4000.00\n";
}
