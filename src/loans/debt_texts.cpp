#include "loans/debt_texts.hpp"

#include <cstdio>

void refresh_debt_texts(debt_text_set& texts, const debt& d) {
    std::snprintf(texts.amount.data(), texts.amount.size(), "%#10.2lf", d.amount);
    std::snprintf(texts.rate.data(), texts.rate.size(), "%#5.2lf", d.rate * 1200);
    std::snprintf(texts.payment.data(), texts.payment.size(), "%#8.2lf", d.payment);
    std::snprintf(texts.deductible.data(), texts.deductible.size(), "%#6.2lf", d.deductible * 100);
    set_duration_text(texts, d.duration);
}

void set_duration_text(debt_text_set& texts, std::int16_t duration) {
    // Shown as the 16-bit unsigned value the field has always held, so a negative duration
    // read from a file shows as a number the form refuses rather than as a sign.
    std::snprintf(texts.duration.data(), texts.duration.size(), "%5u",
                  static_cast<unsigned>(static_cast<std::uint16_t>(duration)));
}
