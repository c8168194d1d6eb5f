/*
 * Explains an investment calculator's answer: its formula, the inputs its form would accept, the
 * values on the way and the result. An optional register record fills the starting investment and
 * its field texts; the form's fields are then taken one by one, a typed option winning over the
 * text. The yearly rate is turned into a monthly one once, and the steps and the answer both work
 * from that same investment. The starting record is shared state, so it has to be set up before
 * the form is run.
 */
#include "cli/explain/invest_explain.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "cli/explain/explanation.hpp"
#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/register_text/register_files.hpp"
#include "invest/invest_calc_forms.hpp"
#include "invest/invest_file.hpp"
#include "invest/invest_math.hpp"
#include "invest/invest_texts.hpp"
#include "invest/investment.hpp"
#include "shell/binary_fields.hpp"

namespace {

using namespace invest_forms;

// The investment the calculation starts from and its form's texts, as the screen holds them.
investment held;
// Kept beside the numbers because a field with no typed option is read from its text, as on the
// screen, and so with the digits the text shows. Both are set anew at the start of an explanation.
invest_text_set invest_texts;

// The command text also names the form in the messages about refused inputs.
constexpr std::array names{
    invest_calculator_name{invest_calculator::compound_rate, "compound-rate",
                           "The monthly rate that grows a present to a future value"},
    invest_calculator_name{invest_calculator::future_value, "future-value",
                           "What a present value grows into"},
    invest_calculator_name{invest_calculator::fv_of_deposits, "fv-of-deposits",
                           "What monthly deposits grow into"},
    invest_calculator_name{invest_calculator::deposits_for_fv, "deposits-for-fv",
                           "The monthly deposit that grows into a future value"},
    invest_calculator_name{invest_calculator::present_value, "present-value",
                           "What a future value is worth today"},
    invest_calculator_name{invest_calculator::pv_of_payments, "pv-of-payments",
                           "What monthly payments are worth today"},
    invest_calculator_name{invest_calculator::withdrawals, "withdrawals",
                           "The monthly withdrawal a principal supports"},
    invest_calculator_name{invest_calculator::shrinking_fund, "shrinking-fund",
                           "The fund that supports a monthly withdrawal"},
};

// The screen's description is the one source for which fields a calculator has, their order,
// widths, limits and error texts, so the explanation asks for what the screen asks for. The last
// case leaves the switch so that the function returns on every path.
const calc_screen& screen_of(invest_calculator c) {
    switch (c) {
        case invest_calculator::compound_rate:
            return compound_rate_screen;
        case invest_calculator::future_value:
            return future_value_screen;
        case invest_calculator::fv_of_deposits:
            return fv_of_deposits_screen;
        case invest_calculator::deposits_for_fv:
            return deposits_for_fv_screen;
        case invest_calculator::present_value:
            return present_value_screen;
        case invest_calculator::pv_of_payments:
            return pv_of_payments_screen;
        case invest_calculator::withdrawals:
            return withdrawals_screen;
        case invest_calculator::shrinking_fund:
            break;
    }
    return shrinking_fund_screen;
}

// The names carry no dashes: run_form puts them in front for its messages, while
// invest_calculator_takes compares the bare name.
const char* option_of(target t) {
    switch (t) {
        case target::present_value:
            return "present-value";
        case target::future_value:
            return "future-value";
        case target::period:
            return "months";
        case target::rate:
            return "rate";
        case target::contribution:
            break;
    }
    return "contribution";
}

// The letters match those in the formulas. The rate has none here, because r stands for the
// monthly rate, which gets a line of its own after the division by 1200.
const char* symbol_of(target t) {
    switch (t) {
        case target::present_value:
            return "PV present value";
        case target::future_value:
            return "FV future value";
        case target::period:
            return "n  period, months";
        case target::rate:
            return "   rate, per cent a year";
        case target::contribution:
            break;
    }
    return "M  contribution, a month";
}

// An empty result means the option was not given, and the field's text is read in its place.
std::optional<double> typed_of(const invest_inputs& in, target t) {
    switch (t) {
        case target::present_value:
            return in.present_value;
        case target::future_value:
            return in.future_value;
        case target::period:
            return in.months;
        case target::rate:
            return in.rate;
        case target::contribution:
            break;
    }
    return in.contribution;
}

// Writes into the caller's copy. The period is narrowed to 16 bits, which holds because
// accept_field has already kept whole-number fields within -32768 to 32767.
void store(investment& v, target t, double value) {
    switch (t) {
        case target::present_value:
            v.present_value = value;
            return;
        case target::future_value:
            v.future_value = value;
            return;
        case target::period:
            v.period = static_cast<std::int16_t>(value);
            return;
        case target::rate:
            v.rate = value;
            return;
        case target::contribution:
            v.contribution = value;
            return;
    }
}

// The calculator's form accepted with the given values, as the screen stores them.
const char* command_of(invest_calculator c) {
    // Compares the calculator and not its position, so the table can be put in another order
    // without harm.
    for (const invest_calculator_name& name : names)
        if (name.calculator == c)
            return name.command;
    return "";
}

// Starts from a copy of the record, so fields the form does not show keep the record's values and
// the record itself stays as it was read. A refused field throws, and the fields after it are not
// looked at.
investment run_form(invest_calculator c, const invest_inputs& in, explanation& out) {
    investment v = held;
    const calc_screen& screen = screen_of(c);
    out.heading("Inputs, as the program holds them:");
    bool has_rate = false;
    double per_cent = 0;
    for (const calc_field& f : screen.fields) {
        const std::string option = std::string("--") + option_of(f.what);
        // The period is the one whole-number field; the others are read as reals with two
        // decimals.
        const bool whole = f.what == target::period;
        const form_field_input input{option.c_str(),
                                     typed_of(in, f.what),
                                     text_of(invest_texts, f.what),
                                     whole ? field_kind::integer : field_kind::real,
                                     f.width,
                                     whole ? 0 : 2,
                                     f.min,
                                     f.max,
                                     f.error};
        std::string source;
        // Checks the value against the field's limits and fills source with where it came from.
        // The source is left empty for a typed option.
        const double value = accept_field(input, command_of(c), &source);
        store(v, f.what, value);
        if (f.what == target::rate) {
            has_rate = true;
            // The typed percentage is kept aside because the stored rate is overwritten below, and
            // the line that explains the division shows both.
            per_cent = value;
        }
        // The period is printed from the stored 16-bit number, so the line shows the very value
        // the calculation uses.
        const std::string shown = whole ? std::to_string(v.period) : full(value);
        // A typed 12 is shown as the bare number; one taken from a record is followed by the
        // field's text in brackets.
        out.value(symbol_of(f.what), shown + (source.empty() ? "" : "  (" + source + ")"));
    }
    if (has_rate) {
        // Divides by 12 months and by 100 for the per cent: 12 per cent a year becomes 0.01 a
        // month. This has to happen once, after the form's limits were applied to the yearly
        // figure and before the steps or the answer read the rate.
        v.rate /= 1200;
        out.value("r  rate, a month", full(per_cent) + " / 1200 = " + full(v.rate));
    }
    return v;
}

// The line break inside a text puts the formula on its own line, and the heading wraps the two
// separately.
const char* formula_of(invest_calculator c) {
    switch (c) {
        case invest_calculator::compound_rate:
            return "Compound rate: the monthly rate r that grows PV into FV in n months:\n"
                   "  r = (FV / PV)^(1 / n) - 1";
        case invest_calculator::future_value:
            return "Future value: what PV grows into in n months at r a month:\n"
                   "  FV = PV * (1 + r)^n";
        // The exponent n + 1 and the subtracted r come from deposits made at the start of a month.
        // With M 100, r 0.01 and n 1 the bracket is 1.0201 - 0.01 - 1 = 0.0101, and 100 / 0.01 *
        // 0.0101 gives 101: one deposit with a month's interest.
        case invest_calculator::fv_of_deposits:
            return "Future value of deposits: what a deposit M at the start of each month "
                   "grows into:\n  FV = (M / r) * ((1 + r)^(n + 1) - r - 1)";
        case invest_calculator::deposits_for_fv:
            return "Deposits for a future value: the deposit M at the start of each month "
                   "that grows into FV:\n  M = FV * r / ((1 + r)^(n + 1) - r - 1)";
        case invest_calculator::present_value:
            return "Present value: what FV, n months from now, is worth today:\n"
                   "  PV = FV * (1 + r)^-n, and the capital becomes PV";
        case invest_calculator::pv_of_payments:
            return "Present value of payments: what n monthly payments of M are worth today:\n"
                   "  PV = M * (1 - (1 + r)^-n) / r, and the capital becomes PV";
        // The future value field holds the principal here. For FV 100, r 0.01 and n 1 the factor
        // is 0.01 / 0.01 + 0.01 = 1.01, so the single withdrawal is 101.
        case invest_calculator::withdrawals:
            return "Shrinking fund withdrawals: what a principal FV pays out each month for "
                   "n months:\n  M = FV * (r / ((1 + r)^n - 1) + r)";
        case invest_calculator::shrinking_fund:
            break;
    }
    return "Shrinking fund: the fund FV that pays M each month for n months:\n"
           "  FV = (M / r) * (1 - 1 / (1 + r)^n)";
}

// The screen's result line and the field the answer is stored in.
struct result_shown {
    // Names where the answer goes, for the heading of the result and for the message that the
    // field keeps what it held.
    const char* field;
    const char* format;
};

// Each format must take exactly one double, because as_screen passes one and the compiler cannot
// check a format handed over as data.
result_shown result_of(invest_calculator c) {
    switch (c) {
        case invest_calculator::compound_rate:
            return {"rate", "%#5.2lf"};
        case invest_calculator::future_value:
            return {"future value", "is $%#10.2lf"};
        case invest_calculator::fv_of_deposits:
            return {"future value", "will produce $%#10.2lf"};
        case invest_calculator::deposits_for_fv:
            return {"contribution", "you must deposit $%#8.2lf each month."};
        case invest_calculator::present_value:
            return {"present value and capital", "is $%#10.2lf"};
        case invest_calculator::pv_of_payments:
            // The l of the other formats changes nothing for a printed double, so this spelling
            // gives the same digits; the blank at the end is part of the text shown.
            return {"present value and capital", "is $%#10.2f "};
        case invest_calculator::withdrawals:
            return {"contribution", "withdrawals of $%#10.2lf"};
        case invest_calculator::shrinking_fund:
            break;
    }
    return {"future value", "investment of $%#10.2lf"};
}

// Prints the values between the inputs and the result. It expects the rate already divided by
// 1200, and it works the values out beside the answer without handing them on to it.
void explain_steps(invest_calculator c, const investment& v, explanation& out) {
    const double r = v.rate;
    const double n = v.period;
    out.heading("Steps:");
    switch (c) {
        // With PV 100, FV 121 and n 2 the lines are 1.21, 0.5 and about 1.1. The last step, taking
        // away 1, shows up in the result as 0.1.
        case invest_calculator::compound_rate:
            out.value("FV / PV", full(v.future_value / v.present_value));
            out.value("1 / n", full(1.0 / n));
            out.value("(FV / PV)^(1 / n)",
                      full(std::pow(v.future_value / v.present_value, 1.0 / n)));
            return;
        case invest_calculator::future_value:
            out.value("(1 + r)^n", full(compound_growth(r, n)));
            // The test is for exactly zero, so a very small rate still goes without the remark.
            if (r == 0.0)
                out.rule("without interest (1 + r)^n is 1: the future value is the present one");
            return;
        case invest_calculator::fv_of_deposits:
        case invest_calculator::deposits_for_fv:
            // The second value is what the formula multiplies or divides by, so the two
            // calculators share their steps and differ only in the last one.
            out.value("(1 + r)^(n + 1)", full(compound_growth(r, n + 1.0)));
            out.value("(1 + r)^(n + 1) - r - 1", full(compound_growth(r, n + 1.0) - r - 1.0));
            return;
        case invest_calculator::present_value:
        case invest_calculator::pv_of_payments:
            // The negative exponent discounts: at r 0.01 and n 1 it is 1 / 1.01, about 0.990, and
            // 1 minus that, about 0.0099, is the part the payments formula divides by r.
            out.value("(1 + r)^-n", full(compound_growth(r, -n)));
            if (c == invest_calculator::pv_of_payments)
                out.value("1 - (1 + r)^-n", full(1.0 - compound_growth(r, -n)));
            else if (r == 0.0)
                out.rule("without interest (1 + r)^-n is 1: the present value is the future one");
            return;
        case invest_calculator::withdrawals:
            // The rule is settled before any power is worked out. At a zero rate (1 + r)^n - 1 is
            // 0 and the factor would be 0 / 0, while a period of 0 months makes the same
            // difference 0 at any rate.
            switch (withdrawals_rule(r, v.period)) {
                case fund_rule::no_months:
                    out.rule("a period of 0 months supports no withdrawals: nothing is computed");
                    return;
                case fund_rule::zero_rate:
                    // As an example of the limit, a principal of 1200 over 12 months pays 100 a
                    // month.
                    out.rule(
                        "without interest the formula divides by zero; its limit, FV / n, "
                        "is taken");
                    return;
                case fund_rule::formula:
                    break;
            }
            out.value("(1 + r)^n", full(compound_growth(r, n)));
            out.value("r / ((1 + r)^n - 1) + r", full(r / (compound_growth(r, n) - 1.0) + r));
            return;
        case invest_calculator::shrinking_fund:
            // Only the rate is asked about, since a period of 0 months needs no rule of its own: 1
            // - 1 / 1 is 0, and so is the fund. At a zero rate M / r has no value, and 100 a month
            // for 12 months takes a fund of 1200.
            if (shrinking_fund_rule(r) == fund_rule::zero_rate) {
                out.rule(
                    "without interest the formula divides by zero; its limit, M * n, is "
                    "taken");
                return;
            }
            out.value("(1 + r)^n", full(compound_growth(r, n)));
            out.value("1 - 1 / (1 + r)^n", full(1.0 - 1.0 / compound_growth(r, n)));
            out.value("M / r", full(v.contribution / r));
            return;
    }
}

// Hands the accepted fields to the calculator's function in the units it works in: the rate by the
// month, the period in months. Both shrinking fund calculators use the future value as the fund,
// one as an input and the other as the answer.
invest_answer answer_of(invest_calculator c, const investment& v) {
    switch (c) {
        case invest_calculator::compound_rate:
            return compound_rate(v.present_value, v.future_value, v.period);
        case invest_calculator::future_value:
            return future_value_of(v.present_value, v.rate, v.period);
        case invest_calculator::fv_of_deposits:
            return future_value_of_deposits(v.contribution, v.rate, v.period);
        case invest_calculator::deposits_for_fv:
            return deposits_for_future_value(v.future_value, v.rate, v.period);
        case invest_calculator::present_value:
            return present_value_of(v.future_value, v.rate, v.period);
        case invest_calculator::pv_of_payments:
            return present_value_of_payments(v.contribution, v.rate, v.period);
        case invest_calculator::withdrawals:
            return shrinking_fund_withdrawals(v.future_value, v.rate, v.period);
        case invest_calculator::shrinking_fund:
            break;
    }
    return shrinking_fund_for(v.contribution, v.rate, v.period);
}

// The two kinds without an answer return early, so the value is read only when there is one to
// show.
void explain_answer(invest_calculator c, const invest_answer& a, explanation& out) {
    const result_shown shown = result_of(c);
    if (a.kind == answer_kind::no_months) {
        out.heading("Result: none; the " + std::string(shown.field) + " keeps what it held.");
        out.value("the screen shows", "\"supports no withdrawals over a period of 0 months.\"");
        return;
    }
    if (a.kind == answer_kind::too_large) {
        out.heading("Rules:");
        // The limit is printed from the constant itself, so the text follows a change of it.
        out.rule("too large: the answer is not a finite number below " + full(invest_answer_limit) +
                 ", which no field holds");
        out.heading("Result: none; the " + std::string(shown.field) + " keeps what it held.");
        out.value("the screen shows", "\"The answer is too large to show.\"");
        return;
    }
    out.heading("Result, stored as the investment's " + std::string(shown.field) + ":");
    // A rate needs lines of its own because it is shown in several units: 0.01 a month is also 1
    // per cent a month and 12 per cent a year. The yearly figure is the one that goes into the
    // form's text.
    if (c == invest_calculator::compound_rate) {
        out.value("r, a month", full(a.value));
        out.value("r * 100, per cent a month", full(a.value * 100));
        out.value("r * 1200, per cent a year", full(a.value * 1200));
        out.value("as the screen shows it", as_screen("%#2.2lf%% per month.", a.value * 100));
        out.value("and a year", as_screen("or, %#2.2lf%% per year.", a.value * 1200));
        out.value("the rate text becomes", as_screen("%#5.2lf", a.value * 1200));
        return;
    }
    out.value(shown.field, full(a.value));
    // The line above gives the number in full; this one gives it rounded as on the screen, with
    // the format beside it, so the two can be compared.
    out.value("as the screen shows it", as_screen(shown.format, a.value));
}

// Sets the starting record and its texts for run_form. Both are cleared first, so nothing is left
// from an earlier explanation and a call without a record starts from a new investment.
void start_investment(const invest_inputs& in, explanation& out) {
    held = investment{};
    invest_texts = invest_text_set{};
    if (in.investment == 0)
        return;
    // Worked out up front because both the message about a missing record and the closing note use
    // it.
    const std::string file = source_file_told(in.source, invest_file_name);
    // Tested before the file is read, so a number that could not exist in any register is reported
    // without touching the disk.
    if (in.investment < 1 || in.investment > investment_count)
        throw usage_failure("--investment " + std::to_string(in.investment) +
                            " is out of range: the investments are 1 to " +
                            std::to_string(investment_count));
    const read_register<investment_register> read = read_invest_register(in.source);
    // A file may hold fewer records than the register has places: with 5 records in it, number 7
    // is within range but is refused here, and no empty record is explained in its place.
    if (static_cast<std::size_t>(in.investment) > read.records)
        throw usage_failure(file + " has no investment " + std::to_string(in.investment) +
                            " (it holds " + std::to_string(read.records) + ")");
    // Records are numbered from 1 for the user and from 0 in the array, so investment 1 is at
    // index 0.
    held = read.r.invests[static_cast<std::size_t>(in.investment - 1)];
    // Must follow the copy: the form reads these texts and not the numbers, so without it the
    // record's values would never reach the calculation.
    refresh_invest_texts(invest_texts, held);
    const std::string_view name = field_text(held.name);
    out.note("Investment " + std::to_string(in.investment) + " \"" + shown_name(name) + "\" of " +
             shown_text(file) + ", its fields as its form shows them.");
}

}  // namespace

// The span looks at a constant table and stays valid for the whole run.
std::span<const invest_calculator_name> invest_calculator_names() {
    return names;
}

// Looks through the same fields run_form walks, so the options a command offers and the inputs its
// form takes stay in step. The option is given without dashes: "rate" can match, "--rate" cannot.
bool invest_calculator_takes(invest_calculator calculator, const char* option) {
    for (const calc_field& f : screen_of(calculator).fields)
        if (std::string_view(option_of(f.what)) == option)
            return true;
    return false;
}

// The order matters: the record must be in place before the form reads it, and the steps and the
// answer need the form's accepted values with the monthly rate. An exception from the record or
// the form passes through, and the lines gathered so far are dropped.
explanation explain_investment(invest_calculator calculator, const invest_inputs& inputs) {
    explanation out;
    out.heading(formula_of(calculator));
    start_investment(inputs, out);
    const investment v = run_form(calculator, inputs, out);
    explain_steps(calculator, v, out);
    explain_answer(calculator, answer_of(calculator, v), out);
    return out;
}
