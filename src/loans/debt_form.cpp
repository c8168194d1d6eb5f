/*
 * Lets the user pick a loan, edit it in a form and have the gaps filled in. The form's fields are
 * bound straight to the record in dr and to debt_texts, so the entries land in the register
 * itself. After the form, the percentages are turned into the record's fractions, and only then
 * does complete_debt run, since its checks and the calculators work on monthly rates.
 */
#include "loans/debt_form.hpp"

#include "loans/debt_state.hpp"
#include "loans/loan_calculators.hpp"
#include "loans/loan_math.hpp"
#include "loans/select_debt.hpp"
#include "screen/form.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

constexpr char fill = '_';
constexpr int name_width = 28;
constexpr const char* valid_error = " You must enter a valid value. ";

// Rate and deductible are entered as per cents, so enter_debt must scale both afterwards. A
// payment or duration of 0 is accepted and counts as left out, for complete_debt to fill.
void define_debt_fields(form* f, window* w, debt& d) {
    const int attr = dcolors.field_attr();
    wn_gtext(1, f, 0, w, 1, 3, "Name: ", attr, fill, name_width, d.name,
             " The name of the debt or loan. ", valid_error);
    wn_gdouble(1, f, 1, w, 3, 5, "Debt: $", attr, fill, &d.amount, 10, 2, 0.0, 9999999.99,
               debt_texts.amount, " The current amount of debt. ", valid_error);
    wn_gdouble(1, f, 2, w, 5, 5, "Rate: %", attr, fill, &d.rate, 5, 2, 0.0, 99.99, debt_texts.rate,
               " The current annual interest rate. ", valid_error);
    wn_gdouble(1, f, 3, w, 7, 5, "Deductible: %", attr, fill, &d.deductible, 6, 2, 0.0, 100.0,
               debt_texts.deductible, " The % of interest which is tax deductible. ", valid_error);
    wn_gdouble(1, f, 4, w, 9, 5, "Payment: $", attr, fill, &d.payment, 8, 2, 0.0, 99999.99,
               debt_texts.payment, " The monthly payment (should be > interest). ", valid_error);
    wn_gint(1, f, 5, w, 11, 5, "Duration: ", attr, fill, &d.duration, 5, 0, max_loan_duration,
            debt_texts.duration, " The duration of this loan, in months. ",
            " # MUST be between 0 & 9999 ");
    wn_dtext(1, f, 6, w, 14, 1, "F1 key will display field help.");
}

// Works out what the user left out, each check seeing what the earlier ones changed.
void complete_debt(debt& d) {
    // With neither value given, the duration comes from the amount. Its text is written too,
    // because changing the record alone does not update debt_texts.
    if (d.duration == 0 && d.payment == 0) {
        d.duration = default_duration(d.amount);
        set_duration_text(d.duration);
        calc_loan_payment();
    }
    // A payment without a duration; at a zero rate or amount this step is skipped and the duration
    // stays 0.
    if (d.duration == 0 && d.rate != 0 && d.amount != 0 && d.payment != 0)
        calc_loan_duration();
    // The first branch fills a missing payment. For the second, 10000 owed at 0.01 a month bears
    // 100 of interest, so a payment of 90 is replaced and one of 110 is kept.
    if (d.duration != 0 && d.rate != 0 && d.amount != 0 && d.payment == 0) {
        calc_loan_payment();
    } else if (d.amount * d.rate > d.payment) {
        // The payment does not cover the first month's interest: recompute it from the
        // duration.
        calc_loan_payment();
    }
}

}  // namespace

void enter_debt() {
    window* w = wn_open(page_bordered, 4, 4, 42, 15, dcolors.window_attr(), dcolors.border_attr());
    if (w == nullptr)
        critical_error(" wd1 not opened. ");
    wn_titlea(w, " Enter Debt (Loan) Description. ", dcolors.title_attr());
    select_debt();

    debt& d = dr.debts[static_cast<std::size_t>(cd)];
    form_handle fields = open_form(9, " Debt form not opened. ");
    define_debt_fields(fields.get(), w, d);
    wm_frmget(fields.get());
    // The form pads the name to its full width; the terminator after it makes sure a name
    // read from a file without one ends there.
    d.name[name_width] = '\0';
    // Runs after the terminator is in place, so the list line gets the name as just edited.
    set_debt_line(cd);
    // An annual 12.00 becomes 0.01 a month, and a deductible of 50 becomes 0.5.
    d.rate /= 1200;
    d.deductible /= 100;
    // The form is released before the calculators run, while the window stays open until they are
    // done.
    fields.reset();

    complete_debt(d);
    wn_close(w);
}
