/*
 * Turns an investment record into the strings the forms edit. refresh_invest_texts passes each
 * number to one of three setters, whose snprintf keeps the result, terminator included, within the
 * span and cuts a longer one short.
 */
#include "invest/invest_texts.hpp"

#include <cstdio>

void set_money_text(std::span<char> text, double value) {
    std::snprintf(text.data(), text.size(), "%#10.2lf", value);
}

void set_percent_text(std::span<char> text, double per_cent) {
    std::snprintf(text.data(), text.size(), "%#5.2lf", per_cent);
}

void set_months_text(std::span<char> text, std::int16_t months) {
    // Months are shown unsigned, as the forms' "%5u" always showed them.
    std::snprintf(text.data(), text.size(), "%5u", static_cast<unsigned>(months));
}

void refresh_invest_texts(invest_text_set& t, const investment& v) {
    set_money_text(t.capital, v.capital);
    // The record keeps a monthly fraction and the form shows an annual per cent, so 0.005 becomes
    // 6.00.
    set_percent_text(t.rate, v.rate * 1200);
    set_money_text(t.contribution, v.contribution);
    set_percent_text(t.growth, v.growth * 100);
    set_money_text(t.matched_fund, v.matched_fund);
    set_percent_text(t.matching, v.matching * 100);
    set_percent_text(t.matching_rate, v.matching_rate * 1200);
    set_percent_text(t.alt_rate, v.alt_rate * 1200);
    set_money_text(t.present_value, v.present_value);
    set_money_text(t.future_value, v.future_value);
    set_months_text(t.period, v.period);
    set_months_text(t.cycle, v.cycle);
    // Clearing the whole array first leaves the letter followed by NULs, a string of one
    // character.
    t.before_tax = {};
    t.before_tax[0] = v.before_tax;
    t.tax_status = {};
    t.tax_status[0] = v.tax_status;
}
