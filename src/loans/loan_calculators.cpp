#include "loans/loan_calculators.hpp"

#include <cstdio>
#include <string_view>

#include "loans/debt.hpp"
#include "loans/loan_math.hpp"
#include "screen/form.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/binary_fields.hpp"
#include "shell/color_scheme.hpp"

namespace {

constexpr char fill = '_';
constexpr const char* amount_help = " The current amount of debt. ";
constexpr const char* rate_help = " The current annual interest rate. ";
constexpr const char* payment_help = " The monthly payment (should be > interest). ";
constexpr const char* duration_help = " The duration of this loan, in months. ";
constexpr const char* valid_error = " You must enter a valid value. ";
constexpr const char* rate_error = " # MUST be > 0 & < 100 ";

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

window* open_calculator(const frame& f, int title_attr) {
    window* w =
        wn_open(page_bordered, f.row, f.col, f.width, f.height, text_attr(), dcolors.border_attr());
    if (w == nullptr)
        critical_error(f.window_failure);
    wn_titlea(w, f.title, title_attr);
    wn_wrap(w, 1);
    return w;
}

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
    wn_gdouble(1, fields.get(), 0, w, 4, 3, "in the amount of: $", field_attr(), fill, &d.amount,
               10, 2, 0.0, 999999.0, debt_texts.amount, amount_help, valid_error);
    wn_gdouble(1, fields.get(), 1, w, 5, 3, "with interest rate of: %", field_attr(), fill, &d.rate,
               5, 2, 0.01, 99.99, debt_texts.rate, rate_help, rate_error);
    wn_gint(1, fields.get(), 2, w, 6, 3, "and duration of: ", field_attr(), fill, &d.duration, 5, 1,
            9999, debt_texts.duration, duration_help, " # MUST be > 1 & < 10000 ");
    wm_frmget(fields.get());
    d.rate /= 1200;
    fields.reset();

    d.payment = loan_payment(d.amount, d.rate, d.duration);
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
    do {
        wn_gdouble(1, fields.get(), 0, w, 4, 3, "in the amount of $", field_attr(), fill, &d.amount,
                   10, 2, 0.0, 999999.99, debt_texts.amount, amount_help, valid_error);
        wn_gdouble(1, fields.get(), 1, w, 5, 3, "with interest rate: %", field_attr(), fill,
                   &d.rate, 5, 2, 0.01, 99.99, debt_texts.rate, rate_help, rate_error);
        wn_gdouble(1, fields.get(), 2, w, 6, 3, "and a payment of: $", field_attr(), fill,
                   &d.payment, 8, 2, 2.0, 99999.99, debt_texts.payment, payment_help,
                   " # MUST be > interest");
        wm_frmget(fields.get());
        d.rate /= 1200;
    } while (d.amount * d.rate > d.payment);
    fields.reset();

    d.duration = loan_duration(d.amount, d.rate, d.payment);
    set_duration_text(d.duration);
    const auto months = static_cast<unsigned>(d.duration);
    wn_printf(w, "\n\n   will be paid off in ");
    begin_result(w);
    wn_printf(w, "%3u months,", months);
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
    wn_gdouble(1, fields.get(), 0, w, 4, 3, "With payments of: $", field_attr(), fill, &d.payment,
               8, 2, 0.0, 999999.0, debt_texts.payment, payment_help, valid_error);
    wn_gdouble(1, fields.get(), 1, w, 5, 3, "and interest rate of: %", field_attr(), fill, &d.rate,
               4, 1, 0.1, 99.9, debt_texts.rate, rate_help, rate_error);
    wn_gint(1, fields.get(), 2, w, 6, 3, "and remaining months: ", field_attr(), fill, &d.duration,
            5, 0, 9999, debt_texts.duration, duration_help, valid_error);
    wm_frmget(fields.get());
    d.rate /= 1200;
    fields.reset();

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
    if (d.duration <= 0) {
        if (d.payment > 0) {
            calc_loan_duration();
        } else {
            d.duration = default_duration(d.amount);
            set_duration_text(d.duration);
        }
    }
    // Always, so the payment follows the duration now in the record and the user may
    // correct amount, rate and duration first.
    calc_loan_payment();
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
