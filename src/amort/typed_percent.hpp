// The yearly per cent a monthly rate was typed as, recovered from the double the forms
// stored (the per cent typed, divided by 1200), so that a statement reckons as the lender
// quotes: 21.99 % a year, not the double 0.018324999999999998 a month.
#pragma once

#include <cstdint>

struct yearly_percent {
    std::int64_t millionths = 0;  // the per cent a year times 1,000,000
    // False when no per cent of at most 6 decimals gives the rate: then `millionths` is
    // the rate's own value times 1200, rounded to 6 decimals, halves away from zero.
    bool as_typed = true;
};

// The shortest decimal, at most 6 decimals, that read as a double and divided by 1200
// gives `monthly_rate` exactly. The rate must lie from 0 to 1.
yearly_percent typed_percent(double monthly_rate);

// The per cent as it reads: "21.99", "6.125", "7", "21.123457".
const char* percent_text(const yearly_percent& p, char (&text)[32]);
