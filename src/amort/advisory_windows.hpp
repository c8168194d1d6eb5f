// The two " Tax Deferral Advisory " windows the investment and net worth schedules pop up.
#pragma once

#include "amort/schedule_walk.hpp"

// Each advisory waits for a key and closes again. When its window cannot be opened the
// advisory is left out and the schedule goes on: it only gives advice.
void show_capital_advisory(const amort_invest& entry);
void show_contribution_advisory(const amort_invest& entry);

// The advisories a schedule raises, each shown in its window.
class advisory_windows : public schedule_handler {
  public:
    void capital_advisory(int, const amort_invest& entry) override { show_capital_advisory(entry); }
    void contribution_advisory(int, const amort_invest& entry) override {
        show_contribution_advisory(entry);
    }
};
