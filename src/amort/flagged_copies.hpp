// Flagging loans and investments in their selection lists, and copying the flagged records
// into a schedule's working copy. The registers are only read.
#pragma once

#include <cstdint>

#include "amort/amort_records.hpp"

// Shows the loan list (white on red) for the user to flag loans with S, then copies the
// flagged ones. Returns the index of the last entry filled, -1 when none is flagged.
std::int16_t copy_flagged_debts(debt_work& work);
// The copying alone, from the marks as they stand.
std::int16_t copy_marked_debts(debt_work& work);

// Shows the investment list (black on green) for flagging, then copies the flagged ones;
// the entries' advisory flags stay as the caller set them.
std::int16_t copy_flagged_investments(invest_work& work);
std::int16_t copy_marked_investments(invest_work& work);
