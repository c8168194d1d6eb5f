// The investment schedule's screens: the output window, its pages and closing lines.
#include "amort/advisory_windows.hpp"
#include "amort/amort_params.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/schedule_walk.hpp"
#include "amort/schedule_window.hpp"
#include "amort/schedules.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

constexpr int schedule_attr = 2;  // green on black
constexpr int schedule_border_attr = 4;

}  // namespace

// Parameters come first, then the flagged holdings; both must be in the input before walk_schedule
// starts, and w must stay open until it returns.
void invest_amort() {
    window* w = wn_open(page_bordered, 3, 3, 72, 17, schedule_attr, schedule_border_attr);
    if (w == nullptr)
        critical_error(" wa1 not opened in amort. ");
    wn_titlea(w, " Investment Amortization. ", schedule_attr);

    enter_amort_params();
    schedule_input input{
        .kind = schedule_kind::invest, .months = amort_months, .tax_rate = tax_rate};
    // The input is new on each call, so its entries' advisory flags start at 0 and the copying
    // leaves them so: an advisory shown in an earlier run can come up again.
    input.last_invest = copy_flagged_investments(input.invests);

    advisory_windows advisories;
    schedule_window output(w, icolors.heading_attr(), schedule_attr);
    walk_schedule(input, advisories, output);
    wn_close(w);
}
