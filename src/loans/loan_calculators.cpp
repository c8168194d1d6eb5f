/*
 * Asks for a loan's known figures in a window, works out the missing one and prints it. Payment,
 * duration and payoff share one path: open the window, name the loan, run a form bound to the
 * current debt's record, turn the yearly percentage into a monthly fraction, call the formula,
 * store the result and wait for a key. Results stay in the record and in debt_texts, and the cost
 * calculation depends on this: it runs the others first and reads their figures from the record.
 */
#include "loans/loan_calculators.hpp"

#include <cstdio>
#include <span>
#include <string_view>

#include "loans/debt_state.hpp"
#include "loans/loan_calc_fields.hpp"
#include "loans/loan_math.hpp"
#include "screen/form.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/binary_fields.hpp"
#include "shell/color_scheme.hpp"

namespace {

constexpr char fill = '_';

// Returns a reference, so what a calculator writes through it changes the debt itself and outlasts
// the window.
debt& current_debt() {
    return dr.debts[static_cast<std::size_t>(cd)];
}

int text_attr() {
    return dcolors.window_attr();
}
int field_attr() {
    return dcolors.field_attr();
}

struct frame {
    int row, col, width, height;
    const char* window_failure;
    const char* title;
};

// The window is used right after the critical_error branch, so that call must not return. The
// title colour is a parameter because the payment window builds its own pair.
window* open_calculator(const frame& f, int title_attr) {
    window* w =
        wn_open(page_bordered, f.row, f.col, f.width, f.height, text_attr(), dcolors.border_attr());
    if (w == nullptr)
        critical_error(f.window_failure);
    wn_titlea(w, f.title, title_attr);
    wn_wrap(w, 1);
    return w;
}

// Ends on a comma because the form's prompts carry the sentence on, and puts the text colour back
// for them.
void print_loan_to(window* w) {
    wn_printf(w, "\n   Your loan to:");
    wn_color(w, dcolors.emphasis_attr());
    // A name read from a file may fill its field without a terminator.
    const std::string_view name = field_text(current_debt().name);
    wn_printf(w, "\n   %.*s,", static_cast<int>(name.size()), name.data());
    wn_color(w, text_attr());
}

// The result of a calculation, in the answer colour between the window's own.
void begin_result(window* w) {
    wn_color(w, dcolors.result_attr());
}
void end_result(window* w) {
    wn_color(w, text_attr());
    wn_printf(w, "!");
}

void define_double(form* f, int slot, window* w, const loan_field& field, double* value,
                   std::span<char> text) {
    wn_gdouble(1, f, slot, w, field.row, 3, field.prompt, field_attr(), fill, value, field.width,
               field.decimals, field.min, field.max, text, field.help, field.error);
}
// The limits are doubles to fit the common field type; the duration fields hold whole numbers up
// to 9999, so the casts lose nothing.
void define_months(form* f, int slot, window* w, const loan_field& field, std::int16_t* value) {
    wn_gint(1, f, slot, w, field.row, 3, field.prompt, field_attr(), fill, value, field.width,
            static_cast<int>(field.min), static_cast<int>(field.max), debt_texts.duration,
            field.help, field.error);
}

// Prompts before closing, or the result would vanish as soon as it was printed.
void finish(window* w) {
    key_prompt('C');
    wn_close(w);
}

}  // namespace

void calc_loan_payment() {
    window* w = open_calculator({7, 4, 35, 11, " wp1 not opened. ", " Calculate Loan Payment "},
                                dcolors.pair(borderbkgrnd, title));
    print_loan_to(w);
    debt& d = current_debt();
    form_handle fields = open_form(5, " Loan payment form not opened. ");
    const loan_form_fields& f = payment_form_fields;
    define_double(fields.get(), 0, w, f.first, &d.amount, debt_texts.amount);
    define_double(fields.get(), 1, w, f.second, &d.rate, debt_texts.rate);
    define_months(fields.get(), 2, w, f.third, &d.duration);
    wm_frmget(fields.get());
    // From percent a year to a fraction a month: 12 becomes 0.01. The record keeps the fraction
    // when the function returns.
    d.rate /= 1200;
    fields.reset();

    // For 1000 at 0.01 a month over 12 months this gives about 88.85.
    d.payment = loan_payment(d.amount, d.rate, d.duration);
    // The text must follow the number, as the duration and payoff forms are given both.
    std::snprintf(debt_texts.payment.data(), debt_texts.payment.size(), "%#8.2lf", d.payment);
    wn_printf(w, " months,\n\n   will require a payment\n   of ");
    begin_result(w);
    wn_printf(w, "$%#8.2lf", d.payment);
    end_result(w);
    finish(w);
}

void calc_loan_duration() {
    window* w = open_calculator({7, 4, 36, 11, " wr1 not opened. ", " Calculate Loan Duration "},
                                dcolors.title_attr());
    print_loan_to(w);
    debt& d = current_debt();
    form_handle fields = open_form(5, " Loan Duration form not opened. ");
    // A payment below the first month's interest never retires the loan: the form simply
    // comes back, holding what was typed, until the payment covers it.
    const loan_form_fields& f = duration_form_fields;
    // With 1000 at 12 percent the first month's interest is 10: a payment of 9.99 brings the form
    // back, while exactly 10 leaves the loop and gets 9999 months from loan_duration.
    do {
        define_double(fields.get(), 0, w, f.first, &d.amount, debt_texts.amount);
        define_double(fields.get(), 1, w, f.second, &d.rate, debt_texts.rate);
        define_double(fields.get(), 2, w, f.third, &d.payment, debt_texts.payment);
        wm_frmget(fields.get());
        // Needs the yearly percentage from the form on every pass; a fraction left from the pass
        // before would be divided again.
        d.rate /= 1200;
    } while (payment_below_interest(d.amount, d.rate, d.payment));
    fields.reset();

    d.duration = loan_duration(d.amount, d.rate, d.payment);
    set_duration_text(d.duration);
    const auto months = static_cast<unsigned>(d.duration);
    wn_printf(w, "\n\n   will be paid off in ");
    begin_result(w);
    wn_printf(w, "%3u months,", months);
    // Whole years, the rest dropped: 30 months print as 2 years.
    wn_printf(w, "\n   or %3u years", months / 12);
    end_result(w);
    finish(w);
}

void calc_loan_payoff() {
    window* w = open_calculator({6, 4, 35, 10, " wv1 not opened. ", " Calculate Loan Payoff "},
                                dcolors.title_attr());
    print_loan_to(w);
    debt& d = current_debt();
    form_handle fields = open_form(5, " Loan payoff form not opened. ");
    const loan_form_fields& f = payoff_form_fields;
    define_double(fields.get(), 0, w, f.first, &d.payment, debt_texts.payment);
    define_double(fields.get(), 1, w, f.second, &d.rate, debt_texts.rate);
    define_months(fields.get(), 2, w, f.third, &d.duration);
    wm_frmget(fields.get());
    d.rate /= 1200;
    fields.reset();

    // The form admits 0 months, which gives a payoff of 0, but no rate below 0.1 percent, so the
    // formula does not divide by zero.
    d.amount = loan_payoff(d.payment, d.rate, d.duration);
    std::snprintf(debt_texts.amount.data(), debt_texts.amount.size(), "%#10.2lf", d.amount);
    wn_printf(w, "\n\n   The payoff is ");
    begin_result(w);
    wn_printf(w, "$%#10.2f", d.amount);
    end_result(w);
    finish(w);
}

void calc_loan_cost() {
    window* w = open_calculator({6, 3, 33, 9, " wc1 not opened. ", " Calculate Loan Cost "},
                                dcolors.title_attr());
    debt& d = current_debt();
    switch (cost_duration_for(d.duration, d.payment)) {
        case cost_duration::record:
            break;
        case cost_duration::duration_calculator:
            // Hands its answer back through the record: d refers to the same debt.
            calc_loan_duration();
            break;
        case cost_duration::default_rule:
            // An amount of 7500, for instance, gets 48 months.
            d.duration = default_duration(d.amount);
            set_duration_text(d.duration);
            break;
    }
    // Always, so the payment follows the duration now in the record and the user may
    // correct amount, rate and duration first.
    calc_loan_payment();
    // Has to follow the payment calculator, which has just rewritten the payment. Twelve payments
    // of 88.85 on 1000 cost 66.20.
    d.cost = loan_cost(d.duration, d.payment, d.amount);

    wn_printf(w, "\n  For your loan to:");
    wn_color(w, dcolors.emphasis_attr());
    const std::string_view name = field_text(d.name);
    wn_printf(w, "\n  %.*s", static_cast<int>(name.size()), name.data());
    wn_color(w, text_attr());
    wn_printf(w, "\n  in the amount of $%#10.2lf,\n  paid off in %3u months,", d.amount,
              static_cast<unsigned>(d.duration));
    wn_printf(w, "\n  with a payment of $%#8.2lf,\n\n  the cost will be ", d.payment);
    begin_result(w);
    wn_printf(w, "$%#10.2lf", d.cost);
    end_result(w);
    finish(w);
}
