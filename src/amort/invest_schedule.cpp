// The investment schedule's screens: the output window, its pages and closing lines.
#include "amort/advisory_windows.hpp"
#include "amort/amort_params.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/invest_schedule_math.hpp"
#include "amort/schedule_text.hpp"
#include "amort/schedules.hpp"
#include "amort/window_printer.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

constexpr int schedule_attr = 2;  // green on black
constexpr int schedule_border_attr = 4;

void print_page_header(window* w) {
    wn_clr(w);
    wn_color(w, icolors.heading_attr());
    window_printer out(w);
    print_invest_header(out);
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
    window_printer out(w);
    print_starting_net_worth(out, run.net_worth);
    key_prompt('C');

    advisory_windows advisories;
    for (int month = 1; month <= amort_months; ++month) {
        if (run.line_counter == 0)
            print_page_header(w);
        const invest_month_row row = step_invest_month(run, advisories);
        print_guards(out, row.guards);
        print_invest_row(out, month, row);
        bool stop = row.guards.fired();
        if (run.line_counter == 12) {
            wn_color(w, icolors.heading_attr());
            print_year_mark(out, month);
            const int answer = key_prompt('Q');
            if (answer == 'q' || answer == 'Q')
                stop = true;
            run.line_counter = 0;
        }
        if (stop)
            break;
    }

    print_invest_totals(out, run);
    key_prompt('C');
    wn_close(w);
}
