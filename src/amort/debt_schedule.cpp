// The debt schedule's screens: the output window, its pages and the paid-off window.
#include <array>
#include <cstdio>

#include "amort/amort_params.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/schedule_walk.hpp"
#include "amort/schedule_window.hpp"
#include "amort/schedules.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

// Asks for the payment to carry on once a loan is paid off; the form edits entry.payment.
class paid_off_window final : public schedule_handler {
  public:
    // The answer stays in entry.payment, where roll_over_payment picks it up: with 150.00 left
    // there, the first loan owing more than 150.00 pays 150.00 a month on top of its own payment,
    // and with 0 no other payment changes.
    void paid_off(int, amort_debt& entry) override {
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
        // The field opens on the loan's present payment: 250 becomes "250.00" behind two spaces.
        std::snprintf(payment_text.data(), payment_text.size(), "%#8.2lf", entry.payment);
        wn_gdouble(1, f, 0, w, 12, 2, "Payment: $", 2, '_', &entry.payment, 8, 2, 0.0, 999999.99,
                   payment_text, " Reduced payment, for increased cash flow. ",
                   " You must enter a valid value. ");
        wm_frmget(f);
        fields.reset();
        wn_close(w);
    }
};

}  // namespace

// The window w stays open from the parameter form to the last row, because output is built on it.
// walk_schedule drives the rest: paid-off loans go to payoff, rows to output.
void debt_amort() {
    window* w = wn_open(page_bordered, 3, 3, 72, 17, dcolors.window_attr(), dcolors.border_attr());
    if (w == nullptr)
        critical_error(" wa1 not opened in amort. ");
    wn_titlea(w, " Debt Amortization. ", dcolors.title_attr());

    // Has to run before the input is built, since that copies both globals as they stand at that
    // moment.
    enter_amort_params();
    schedule_input input{.kind = schedule_kind::debt, .months = amort_months, .tax_rate = tax_rate};
    // With no loan flagged last_debt is -1, so no entry takes part.
    input.last_debt = copy_flagged_debts(input.debts);

    paid_off_window payoff;
    schedule_window output(w, dcolors.heading_attr(), dcolors.window_attr());
    walk_schedule(input, payoff, output);
    wn_close(w);
}
