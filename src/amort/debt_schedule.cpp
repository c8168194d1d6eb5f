// The debt schedule's screens: the output window, its pages and the paid-off window.
#include <array>
#include <cstdio>

#include "amort/amort_params.hpp"
#include "amort/debt_schedule_math.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/schedule_text.hpp"
#include "amort/schedules.hpp"
#include "amort/window_printer.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

// Asks for the payment to carry on once a loan is paid off; the form edits entry.payment.
class paid_off_window final : public debt_payoff_handler {
  public:
    void paid_off(amort_debt& entry) override {
        window* w = wn_open(page_bordered, 7, 7, 30, 14, 4, 7);
        if (w == nullptr)
            critical_error(" w5 not opened in amort. ");
        wn_title(w, " Loan Paid Off ");
        wn_printf(w, "\n Your debt is paid off to:\n ");
        wn_printf(w, "%s", entry.name.data());
        wn_printf(w, "\n\n From here on your payment");
        wn_printf(w, "\n will be added to a different");
        wn_printf(w, "\n debt.");
        wn_printf(w, "\n\n You may now enter a smaller");
        wn_printf(w, "\n payment to reflect increased");
        wn_printf(w, "\n cash flow, or investment.");

        form_handle fields = open_form(3, " Payment form not opened in amort. ");
        form* f = fields.get();
        std::array<char, 30> payment_text{};
        std::snprintf(payment_text.data(), payment_text.size(), "%#8.2lf", entry.payment);
        wn_gdouble(1, f, 0, w, 12, 2, "Payment: $", 2, '_', &entry.payment, 8, 2, 0.0, 999999.99,
                   payment_text, " Reduced payment, for increased cash flow. ",
                   " You must enter a valid value. ");
        wm_frmget(f);
        fields.reset();
        wn_close(w);
    }
};

void print_page_header(window* w) {
    wn_clr(w);
    wn_color(w, dcolors.heading_attr());
    window_printer out(w);
    print_debt_header(out);
    wn_color(w, dcolors.window_attr());
}

// Prints the year's line and pauses; true when the user asks to stop.
bool close_year(window* w, const debt_run& run, int month) {
    wn_color(w, dcolors.heading_attr());
    window_printer out(w);
    print_debt_year(out, month, run);
    const int answer = key_prompt('Q');
    return answer == 'q' || answer == 'Q';
}

}  // namespace

void debt_amort() {
    window* w = wn_open(page_bordered, 3, 3, 72, 17, dcolors.window_attr(), dcolors.border_attr());
    if (w == nullptr)
        critical_error(" wa1 not opened in amort. ");
    wn_titlea(w, " Debt Amortization. ", dcolors.title_attr());

    enter_amort_params();
    debt_work work{};
    const int last = copy_flagged_debts(work);
    debt_run run = start_debt_run(work, last, tax_rate);

    window_printer out(w);
    print_debt_start(out, run);
    key_prompt('C');

    paid_off_window payoff;
    for (int m = 1; m <= amort_months; ++m) {
        if (run.month_of_year == 0)
            print_page_header(w);
        const debt_month_row row = step_debt_month(run, payoff);
        print_debt_row(out, m, row);
        if (run.month_of_year == 12) {
            const bool stop = close_year(w, run, m);
            run.month_of_year = 0;
            if (stop)
                break;
        }
    }

    // In the window's current attribute: the heading colour after a year line.
    print_debt_totals(out, run);
    key_prompt('C');
    wn_close(w);
}
