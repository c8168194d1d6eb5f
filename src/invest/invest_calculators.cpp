/*
 * Runs the time-value calculators on the investment that ci selects in ir. A calculator opens its
 * form through run_calculator_form, which fills the record and turns a typed yearly percentage
 * into a monthly fraction, then passes the record's values to a function of invest_math. A numeric
 * answer goes into both the record and invest_texts, so that a later form shows what the record
 * holds; otherwise both keep their old result. Finally finish waits for a key and closes the
 * window. The period screen only stores its input.
 */
#include "invest/invest_calculators.hpp"

#include <array>
#include <cstdio>
#include <span>

#include "invest/invest_calc_forms.hpp"
#include "invest/invest_math.hpp"
#include "invest/invest_state.hpp"
#include "screen/form.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

using namespace invest_forms;

// Looks the record up again on each call, so it follows ci. There is no range check: ci must
// already be a valid index into ir.invests.
investment& current() {
    return ir.invests[static_cast<std::size_t>(ci)];
}

// Help for a calculator field, chosen by the same target that selects its number and its text.
const char* help_of(target t) {
    switch (t) {
        case target::present_value:
            return " Value currently held. ";
        case target::future_value:
            return " Value sought at end of evaluation period. ";
        case target::period:
            return " Evaluation period, in months. ";
        case target::rate:
            return " Current annual interest rate on investment. ";
        case target::contribution:
            break;
    }
    return " Contribution amount for the investment. ";
}

// The address the form stores a double into. A period has no double to point to and would end up
// at the contribution, so define_field must branch on it before calling this.
double* number_of(target t) {
    investment& v = current();
    switch (t) {
        case target::present_value:
            return &v.present_value;
        case target::future_value:
            return &v.future_value;
        case target::rate:
            return &v.rate;
        case target::period:
        case target::contribution:
            break;
    }
    return &v.contribution;
}

// Binds one table entry to a form slot: the record's number, the text buffer and the help all
// follow from field.what, so they cannot drift apart.
void define_field(form* f, int slot, window* w, const calc_field& field) {
    const int attr = icolors.field_attr();
    if (field.what == target::period) {
        wn_gint(1, f, slot, w, field.row, field.col, field.prompt, attr, '_', &current().period,
                field.width, static_cast<int>(field.min), static_cast<int>(field.max),
                text_of(invest_texts, field.what), help_of(field.what), field.error);
    } else {
        wn_gdouble(1, f, slot, w, field.row, field.col, field.prompt, attr, '_',
                   number_of(field.what), field.width, 2, field.min, field.max,
                   text_of(invest_texts, field.what), help_of(field.what), field.error);
    }
}

// Opens the calculator's window and runs its form until it is accepted: every field has
// then been stored into the current record, and a typed rate is a monthly fraction.
window* run_calculator_form(const calc_screen& s) {
    window* w = wn_open(page_bordered, s.row, s.col, s.width, s.height, icolors.window_attr(),
                        icolors.border_attr());
    if (w == nullptr)
        critical_error(s.window_text);
    wn_title(w, s.title);
    if (s.wrap)
        wn_wrap(w, 1);
    form_handle f = open_form(s.slots, s.form_text);
    // Remembered while the fields are defined, because the conversion below may only run when this
    // form asked for a rate.
    bool has_rate = false;
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        define_field(f.get(), static_cast<int>(i), w, s.fields[i]);
        has_rate = has_rate || s.fields[i].what == target::rate;
    }
    wm_frmget(f.get());
    // The form stores percent per year, the formulas take a fraction per month: 12 becomes 0.01.
    // Without the condition, a screen that has no rate field would divide the already converted
    // rate a second time.
    if (has_rate)
        current().rate /= 1200;
    // The form is given up before the window is handed back, so the caller can close the window
    // with no form left on it.
    f.reset();
    return w;
}

// Waits for a key under the answer and closes the calculator's window.
void finish(window* w) {
    key_prompt('C');
    wn_close(w);
}

// What every calculator shows in place of a number it could not compute; the result field
// and its text keep what they held.
void print_no_number(window* w, const invest_answer& a) {
    // Call this only when the answer is not a number: any kind other than no_months gets the
    // message about size.
    if (a.kind == answer_kind::no_months)
        wn_printf(w, "\n\n   supports no withdrawals over\n   a period of 0 months.");
    else
        wn_printf(w, "\n\n   The answer is too large to show.");
}

// The present-value calculators make their answer the investment's capital as well.
void store_present_value(double pv) {
    // The record and the texts change together here; updating one alone would let the next form
    // show a different amount from the one stored.
    current().present_value = pv;
    current().capital = pv;
    set_money_text(invest_texts.present_value, pv);
    set_money_text(invest_texts.capital, pv);
}

}  // namespace

// Solves for the rate and stores it as a monthly fraction, while the text holds percent per year.
// Growing 100.00 to 102.01 in 2 months gives 0.01: shown as 1.00% per month and 12.00% per year.
void calc_compound_rate() {
    window* w = run_calculator_form(compound_rate_screen);
    const investment& v = current();
    const invest_answer a = compound_rate(v.present_value, v.future_value, v.period);
    if (a.kind == answer_kind::number) {
        current().rate = a.value;
        set_percent_text(invest_texts.rate, a.value * 1200);
        wn_printf(w, "\n\n   implies an interest rate of %#2.2lf", a.value * 100);
        wn_printf(w, "%% per month.\n   or, %#2.2lf%% per year.", a.value * 1200);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}

// Nothing is computed, so the window closes without waiting for a key.
void enter_period() {
    wn_close(run_calculator_form(period_screen));
}

// v refers to the current record itself, so v.rate is the monthly fraction by now: 1000 at 12% for
// 2 months gives 1020.10.
void calc_future_value() {
    window* w = run_calculator_form(future_value_screen);
    const investment& v = current();
    const invest_answer a = future_value_of(v.present_value, v.rate, v.period);
    if (a.kind == answer_kind::number) {
        current().future_value = a.value;
        set_money_text(invest_texts.future_value, a.value);
        wn_printf(w, "\n\n   is $%#10.2lf", a.value);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}

// The result replaces the record's future value, which calc_deposits_for_fv can then take as its
// goal.
void calc_fv_of_deposits() {
    window* w = run_calculator_form(fv_of_deposits_screen);
    const investment& v = current();
    const invest_answer a = future_value_of_deposits(v.contribution, v.rate, v.period);
    if (a.kind == answer_kind::number) {
        current().future_value = a.value;
        set_money_text(invest_texts.future_value, a.value);
        wn_printf(w, "\n\n   will produce $%#10.2lf", a.value);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}

// The reverse of calc_fv_of_deposits: it starts from the future value and overwrites the
// contribution.
void calc_deposits_for_fv() {
    window* w = run_calculator_form(deposits_for_fv_screen);
    const investment& v = current();
    const invest_answer a = deposits_for_future_value(v.future_value, v.rate, v.period);
    if (a.kind == answer_kind::number) {
        current().contribution = a.value;
        set_money_text(invest_texts.contribution, a.value);
        wn_printf(w, "\n\n   you must deposit $%#8.2lf each month.", a.value);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}

// The answer replaces the capital too, not just the present value, through store_present_value.
void calc_present_value() {
    window* w = run_calculator_form(present_value_screen);
    const investment& v = current();
    const invest_answer a = present_value_of(v.future_value, v.rate, v.period);
    if (a.kind == answer_kind::number) {
        store_present_value(a.value);
        wn_printf(w, "\n\n   is $%#10.2lf", a.value);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}

// Like calc_present_value this overwrites the capital, here with the worth of a series of
// payments.
void calc_pv_of_payments() {
    window* w = run_calculator_form(pv_of_payments_screen);
    const investment& v = current();
    const invest_answer a = present_value_of_payments(v.contribution, v.rate, v.period);
    if (a.kind == answer_kind::number) {
        store_present_value(a.value);
        wn_printf(w, "\n\n   is $%#10.2f ", a.value);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}

// Takes the principal from the future value and stores the monthly withdrawal as the contribution.
// This is the calculator that can get the no_months answer, for a period of 0.
void calc_withdrawals() {
    window* w = run_calculator_form(withdrawals_screen);
    const investment& v = current();
    const invest_answer a = shrinking_fund_withdrawals(v.future_value, v.rate, v.period);
    if (a.kind == answer_kind::number) {
        current().contribution = a.value;
        // The size argument bounds the write: a text longer than the buffer is cut and still
        // terminated.
        std::snprintf(invest_texts.contribution.data(), invest_texts.contribution.size(), "%#8.2lf",
                      a.value);
        wn_printf(w, "\n\n   will support monthly");
        wn_printf(w, "\n   withdrawals of $%#10.2lf", a.value);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}

// Stores the required principal as the future value, the same field calc_withdrawals reads its
// principal from, so the two can be run one after the other.
void calc_shrinking_fund() {
    window* w = run_calculator_form(shrinking_fund_screen);
    const investment& v = current();
    const invest_answer a = shrinking_fund_for(v.contribution, v.rate, v.period);
    if (a.kind == answer_kind::number) {
        current().future_value = a.value;
        set_money_text(invest_texts.future_value, a.value);
        wn_printf(w, "\n\n   will require an");
        wn_printf(w, "\n   investment of $%#10.2lf", a.value);
    } else {
        print_no_number(w, a);
    }
    finish(w);
}
