/*
 * Holds the evaluation period, the marginal tax rate and their field texts in globals, and runs
 * the form that fills them. A schedule calls enter_amort_params first and reads the globals once
 * it returns; the texts outlive the form, so the next one opens with them.
 */
#include "amort/amort_params.hpp"

#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

std::int16_t amort_months = 0;
double tax_rate = 0.0;
amort_param_text_set amort_param_texts{};

namespace {
constexpr const char* invalid_value = " You must enter a valid value. ";
}

void enter_amort_params() {
    window* w = wn_open(page_bordered, 9, 7, 33, 5, ucolors.window_attr(), ucolors.border_attr());
    if (w == nullptr)
        critical_error(" wp not opened. ");
    wn_titlea(w, " Enter Amortization Parameters ", ucolors.title_attr());

    form_handle fields = open_form(4, " Parm form not opened. ");
    form* f = fields.get();
    const int field_attr = ucolors.field_attr();
    wn_gint(1, f, 0, w, 1, 4, "Number of Months: ", field_attr, '_', &amort_months, 5, 0, 9999,
            amort_param_texts.months, " Evaluation period, in months. ", invalid_value);
    wn_gdouble(1, f, 1, w, 3, 4, "Marginal Tax Rate %", field_attr, '_', &tax_rate, 5, 2, 0.0,
               99.99, amort_param_texts.rate, " Tax Rate paid on next dollar. ", invalid_value);
    // While the form runs, tax_rate stands for per cent, so 28.00 typed becomes 0.28 below.
    wm_frmget(f);
    // The field holds per cent; every field was converted from its text before the form
    // ended, so the division always applies to the figure shown.
    tax_rate = tax_rate / 100.0;
    fields.reset();
    wn_close(w);
}

void reset_amort() {
    amort_months = 0;
    tax_rate = 0.0;
    // Cleared with the numbers, or the next form would still show the old entries.
    amort_param_texts = {};
}
