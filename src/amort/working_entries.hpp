// A register's record as a schedule's working entry: the fields a schedule steps, the name
// always ending in NUL.
#pragma once

#include "amort/amort_records.hpp"
#include "invest/investment.hpp"
#include "loans/debt.hpp"

amort_debt working_debt(const debt& d);
// The entry's two advisory flags start cleared, as a new run has them.
amort_invest working_investment(const investment& v);
