// What the investment months ask of the screen: the two tax-deferral advisories.
#pragma once

#include "amort/amort_records.hpp"

class advisory_handler {
  public:
    // The entry's interest is costing over 40.00 of tax this month (once per entry and run).
    virtual void capital_advisory(const amort_invest& entry) = 0;
    // The entry's after-tax contribution is costing over 40.00 of tax this month.
    virtual void contribution_advisory(const amort_invest& entry) = 0;
    virtual ~advisory_handler() = default;
};
