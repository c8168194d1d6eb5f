// The investment schedule's screens: the output window, its pages and closing lines.
#include "amort/advisory_windows.hpp"
#include "amort/amort_params.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/invest_schedule_math.hpp"
#include "amort/schedules.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

constexpr int schedule_attr = 2;  // green on black
constexpr int schedule_border_attr = 4;

void print_page_header(window* w) {
    wn_clr(w);
    wn_color(w, icolors.heading_attr());
    wn_printf(w, "\n  Mo.  Net Worth   Capital    Contrib   Interest");
    wn_printf(w, "    Matching  Tax Defer\n");
    wn_color(w, schedule_attr);
}

}  // namespace

void invest_amort() {
    window* w = wn_open(page_bordered, 3, 3, 72, 17, schedule_attr, schedule_border_attr);
    if (w == nullptr)
        critical_error(" wa1 not opened in amort. ");
    wn_titlea(w, " Investment Amortization. ", schedule_attr);

    enter_amort_params();
    invest_work work{};
    const int last = copy_flagged_investments(work);
    invest_run run = start_invest_run(work, last, tax_rate);

    wn_color(w, schedule_attr);
    wn_printf(w, "\n starting Net Worth is: $%10.2f\n", run.net_worth);
    key_prompt('C');

    advisory_windows advisories;
    for (int month = 1; month <= amort_months; ++month) {
        if (run.line_counter == 0)
            print_page_header(w);
        const invest_month_row row = step_invest_month(run, advisories);
        for (int g = 0; g < row.guards.count; ++g)
            wn_printf(w, "%s", row.guards.texts[static_cast<std::size_t>(g)]);
        wn_printf(w, " %3d %#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#10.2lf %#10.2lf\n", month,
                  row.net_worth, row.capital_total, row.month_contribution, row.month_interest,
                  row.matching_total, row.tax_deferral);
        bool stop = row.guards.fired();
        if (run.line_counter == 12) {
            wn_color(w, icolors.heading_attr());
            wn_printf(w, " YEAR %3d", month / 12);
            const int answer = key_prompt('Q');
            if (answer == 'q' || answer == 'Q')
                stop = true;
            run.line_counter = 0;
        }
        if (stop)
            break;
    }

    wn_printf(w, "\n Total Contribution $%.2lf, Matching $%.2lf\n", run.total_contribution,
              run.total_matching);
    wn_printf(w, " Net Worth $%.2lf - Total Paid $%.2lf = Net Return $%.2lf", run.net_worth,
              run.total_contribution, run.net_worth - run.total_contribution);
    key_prompt('C');
    wn_close(w);
}
