// Register files for command-line tests, written into a scratch folder.
#pragma once

#include <cstdio>

#include "cli_text.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "scratch_folder.hpp"

// Fills slot i, counted from 0, and leaves the loan's other fields as they were. The index is not
// checked here, so it must lie within the register.
inline debt& put_loan(debt_register& r, int i, const char* name, double amount, double rate,
                      double payment, double deductible = 0.0) {
    debt& d = r.debts[static_cast<std::size_t>(i)];
    // Clearing the name first removes the tail of a longer one. snprintf then cuts a name that
    // does not fit and still ends it with a NUL.
    d.name = {};
    std::snprintf(d.name.data(), d.name.size(), "%s", name);
    d.amount = amount;
    d.rate = rate;
    d.payment = payment;
    d.deductible = deductible;
    return d;
}

inline investment& put_investment(investment_register& r, int i, const char* name, double capital,
                                  double rate, double contribution) {
    investment& v = r.invests[static_cast<std::size_t>(i)];
    v.name = {};
    std::snprintf(v.name.data(), v.name.size(), "%s", name);
    v.capital = capital;
    v.rate = rate;
    v.contribution = contribution;
    return v;
}

// Both files are written even when a test gives only loans; the investments are then a default
// register.
inline void write_registers(const scratch_folder& folder, const debt_register& loans,
                            const investment_register& invests = {}) {
    folder.write(debt_file_name, debt_file_bytes(loans));
    folder.write(invest_file_name, invest_file_bytes(invests));
}
