/*
 * Edits the whole description of one investment in a single form. The record is chosen first, then
 * its fields are bound to the form together with their buffers in invest_texts, and wm_frmget runs
 * it. What was typed as percentages is converted afterwards to the fractions the record keeps, so
 * that conversion must run exactly once per accepted form. The two one-letter answers are edited
 * in the text set and copied to the record at the end.
 */
#include "invest/invest_form.hpp"

#include "invest/invest_state.hpp"
#include "invest/select_investment.hpp"
#include "screen/form.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_scheme.hpp"

namespace {

// Also the index of the terminator written after the form, so the name buffer needs at least 29
// characters.
constexpr int name_width = 28;
constexpr const char* valid_value = " You must enter a valid value. ";

// Every number of the form is a double of 2 decimals; only the width, the limit and the
// help differ.
struct money_field {
    const char* prompt;
    int row;
    int col;
    // A pointer to member, so the table entry names a field without tying it to a record;
    // define_double applies it to the current one.
    double investment::*target;
    int width;
    double max;
    const char* help;
};

// Binds the field to the record ci selects at the time of the call. The lower limit is 0
// throughout, so no negative amount or rate is accepted.
void define_double(form* f, int slot, window* w, const money_field& m, std::span<char> text) {
    investment& v = ir.invests[static_cast<std::size_t>(ci)];
    wn_gdouble(1, f, slot, w, m.row, m.col, m.prompt, icolors.field_attr(), '_', &(v.*m.target),
               m.width, 2, 0.0, m.max, text, m.help, valid_value);
}

}  // namespace

void enter_investment() {
    window* w = wn_open(page_bordered, 4, 4, 70, 15, icolors.window_attr(), icolors.border_attr());
    if (w == nullptr)
        critical_error(" wi1 not opened. ");
    wn_titlea(w, " Enter Investment Description. ", icolors.title_attr());

    // Must come before v is bound below: v has to refer to the record that ci names once the
    // selection is over.
    select_investment();

    form_handle fields = open_form(15, " Investment form not opened. ");
    form* f = fields.get();
    investment& v = ir.invests[static_cast<std::size_t>(ci)];
    invest_text_set& t = invest_texts;
    const int attr = icolors.field_attr();

    wn_gtext(1, f, 0, w, 1, 13, "Name: ", attr, '_', name_width, v.name, " Name of investment. ",
             valid_value);
    define_double(f, 1, w,
                  {"Capital: $", 3, 5, &investment::capital, 10, 9999999.0,
                   " Current value of the investment. "},
                  t.capital);
    define_double(f, 2, w,
                  {"Rate: %", 3, 30, &investment::rate, 5, 99.99,
                   " Current annual interest rate on investment. "},
                  t.rate);
    // The form edits the buffer in the text set, not the record; the character reaches
    // v.tax_status only after the form is accepted.
    wn_gtext(1, f, 3, w, 3, 50, "Tax Status: ", attr, '_', 1, t.tax_status,
             " Tax Status (Taxable, Deferred, Non-taxable). ", valid_value);
    wn_gint(1, f, 4, w, 5, 5, "Cycle: ", attr, '_', &v.cycle, 5, 0, 999, t.cycle,
            " Alternate cycle length, in months. ", valid_value);
    define_double(f, 5, w,
                  {"Rate: %", 5, 24, &investment::alt_rate, 5, 99.99,
                   " Growth rate for the alternate cycle. "},
                  t.alt_rate);
    define_double(f, 6, w,
                  {"Contribution: $", 8, 5, &investment::contribution, 10, 9999999.0,
                   " Contribution amount for the investment. "},
                  t.contribution);
    define_double(
        f, 7, w,
        {"Growth: %", 8, 33, &investment::growth, 5, 99.99, " Annual Contribution growth rate. "},
        t.growth);
    wn_gtext(1, f, 8, w, 8, 50, "Before Tax: ", attr, '_', 1, t.before_tax,
             " Is this a before tax contribution? (Y or N). ", valid_value);
    define_double(f, 9, w,
                  {"Matched Fund: $", 11, 5, &investment::matched_fund, 10, 9999999.0,
                   " Current value of the matching fund. "},
                  t.matched_fund);
    define_double(f, 10, w,
                  {"Matching: %", 11, 34, &investment::matching, 5, 99.99,
                   " What % of your contribution is matched? "},
                  t.matching);
    define_double(f, 11, w,
                  {"Rate: %", 11, 54, &investment::matching_rate, 5, 99.99,
                   " Growth rate for the matching fund. "},
                  t.matching_rate);
    wn_dtext(1, f, 12, w, 14, 34, "F1 key will display field help.");

    wm_frmget(f);
    // The form pads the name to its full width; the terminator after it makes sure a name
    // read from a file without one ends there.
    v.name[name_width] = '\0';

    // Runs after the name has been terminated and before the conversions below, while the record's
    // rates are still the percentages that were typed.
    set_invest_line(ci);
    // Yearly percentages with monthly use are divided by 1200, so 6 becomes 0.005. Growth and
    // matching are divided by 100 alone: a match of 50 becomes 0.5.
    v.rate /= 1200;
    v.alt_rate /= 1200;
    v.growth /= 100;
    v.matching /= 100;
    v.matching_rate /= 1200;
    v.tax_status = t.tax_status[0];
    v.before_tax = t.before_tax[0];
    // The present value follows the capital, in the record and in its text, so the calculators
    // start from the amount just entered.
    v.present_value = v.capital;
    set_money_text(t.present_value, v.present_value);

    // The form goes before the window it was defined on.
    fields.reset();
    wn_close(w);
}
