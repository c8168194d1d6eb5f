/*
 * Works out one loan calculation and records every input, intermediate value and result in an
 * explanation. explain_loan builds the starting loan with start_loan, lays the command line's
 * values over it and hands both to one calculator, which passes its inputs through run_form before
 * doing any arithmetic. The cost calculation chains the others: it settles a duration first, then
 * runs the payment calculation. The field texts in debt_texts are shared by all steps, so
 * start_loan has to fill them before a form reads them, and a step that finds a duration writes it
 * back there for the next form.
 */
#include "cli/explain/loan_explain.hpp"

#include <array>
#include <cstdio>
#include <span>

#include "cli/explain/explanation.hpp"
#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/register_text/register_files.hpp"
#include "loans/debt.hpp"
#include "loans/debt_file.hpp"
#include "loans/debt_texts.hpp"
#include "loans/loan_calc_fields.hpp"
#include "loans/loan_math.hpp"
#include "shell/binary_fields.hpp"

namespace {

// The loan field that a form's input is stored into. The switches over it leave `duration` to the
// return after the switch, so a new enumerator without its own case would be treated as the
// duration there.
enum class loan_target { amount, rate, payment, duration };

// The loan form's texts, as the screen holds them for the current loan.
debt_text_set debt_texts;

struct loan_form {
    const char* name;
    const loan_form_fields& fields;
    // Matched with the form's first, second and third field by position alone: an order that
    // differs from the form's would check a value against one field's limits and store it into
    // another.
    std::array<loan_target, 3> targets;
};

const loan_form payment_form{"payment",
                             payment_form_fields,
                             {loan_target::amount, loan_target::rate, loan_target::duration}};
const loan_form duration_form{"duration",
                              duration_form_fields,
                              {loan_target::amount, loan_target::rate, loan_target::payment}};
const loan_form payoff_form{
    "payoff", payoff_form_fields, {loan_target::payment, loan_target::rate, loan_target::duration}};

// The calculation's state: the current loan and its field texts, as on the screen, and the
// values given on the command line in place of what the user would type.
struct loan_work {
    // Refers to explain_loan's local copy, so the results stored here do not change the register.
    debt& d;
    // A copy, so that explain_cost can drop the typed months without touching the caller's inputs.
    loan_inputs typed;
    explanation& out;
};

const char* option_of(loan_target t) {
    switch (t) {
        case loan_target::amount:
            return "--amount";
        case loan_target::rate:
            return "--rate";
        case loan_target::payment:
            return "--payment";
        case loan_target::duration:
            break;
    }
    return "--months";
}

const char* symbol_of(loan_target t) {
    switch (t) {
        case loan_target::amount:
            return "P  amount";
        case loan_target::rate:
            return "   rate, per cent a year";
        case loan_target::payment:
            return "M  payment";
        case loan_target::duration:
            break;
    }
    return "n  duration, months";
}

// Gives a reference into `in`, not a copy, so it must not outlive those inputs.
std::optional<double>& typed_of(loan_inputs& in, loan_target t) {
    switch (t) {
        case loan_target::amount:
            return in.amount;
        case loan_target::rate:
            return in.rate;
        case loan_target::payment:
            return in.payment;
        case loan_target::duration:
            break;
    }
    return in.months;
}

// A view of the shared texts rather than a snapshot: a duration written by one step is what the
// next form finds here.
std::span<const char> text_of(loan_target t) {
    switch (t) {
        case loan_target::amount:
            return debt_texts.amount;
        case loan_target::rate:
            return debt_texts.rate;
        case loan_target::payment:
            return debt_texts.payment;
        case loan_target::duration:
            break;
    }
    return debt_texts.duration;
}

// Stores the rate exactly as given, in per cent; run_form divides it afterwards. The duration
// loses any fraction (36.9 becomes 36) and must already fit 16 bits, since converting a larger
// double is undefined.
void store(debt& d, loan_target t, double value) {
    switch (t) {
        case loan_target::amount:
            d.amount = value;
            return;
        case loan_target::rate:
            d.rate = value;
            return;
        case loan_target::payment:
            d.payment = value;
            return;
        case loan_target::duration:
            d.duration = static_cast<std::int16_t>(value);
            return;
    }
}

// The form accepted with the given values, every field stored into the loan as the screen
// stores it, and the rate turned into a monthly fraction.
void run_form(loan_work& w, const loan_form& form) {
    const std::array<const loan_field*, 3> fields{&form.fields.first, &form.fields.second,
                                                  &form.fields.third};
    w.out.heading(std::string("Inputs of the ") + form.name + " form, as the program holds them:");
    double per_cent = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const loan_field& f = *fields[i];
        const loan_target t = form.targets[i];
        // A field without decimals is read as an integer, any other as a real number, under the
        // limits and error text of the form's own field.
        const form_field_input input{
            option_of(t), typed_of(w.typed, t),
            text_of(t),   f.decimals == 0 ? field_kind::integer : field_kind::real,
            f.width,      f.decimals,
            f.min,        f.max,
            f.error};
        std::string source;
        const double value = accept_field(input, form.name, &source);
        store(w.d, t, value);
        if (t == loan_target::rate)
            per_cent = value;
        // The duration is shown from the loan, after its conversion to a whole number, so the
        // reader sees the value the formulas use.
        const std::string shown =
            t == loan_target::duration ? std::to_string(w.d.duration) : full(value);
        w.out.value(symbol_of(t), shown + (source.empty() ? "" : "  (" + source + ")"));
    }
    // 12 months times 100 per cent: 6 per cent a year becomes 0.005 a month. This comes once,
    // after the loop has stored a fresh yearly rate, so running a second form on the same loan
    // does not divide twice.
    w.d.rate /= 1200;
    w.out.value("r  rate, a month", full(per_cent) + " / 1200 = " + full(w.d.rate));
}

// The discount is worked out here for display, while loan_payment is given the same inputs and
// finds the result itself. For 1000 at 0.01 a month over 12 months, the discount is about
// 0.887449, P * r is 10, and 10 / 0.112551 gives a payment of about 88.85.
void explain_payment(loan_work& w) {
    run_form(w, payment_form);
    debt& d = w.d;
    const double discount = loan_discount(d.rate, d.duration);
    d.payment = loan_payment(d.amount, d.rate, d.duration);
    w.out.heading("Steps:");
    w.out.value("(1 + r)^-n", full(discount));
    w.out.value("1 - (1 + r)^-n", full(1.0 - discount));
    w.out.value("P * r", full(d.amount * d.rate));
    w.out.heading("Result, stored as the loan's payment:");
    w.out.value("payment", full(d.payment));
    w.out.value("as the screen shows it", as_screen("$%#8.2lf", d.payment));
    // The field's text carries no dollar sign, unlike the line shown above; a number too long for
    // the field is cut off at its size.
    std::snprintf(debt_texts.payment.data(), debt_texts.payment.size(), "%#8.2lf", d.payment);
}

// There is no default case: a rule added to the enum without a text here would print an empty
// line.
const char* duration_rule_text(duration_rule rule) {
    switch (rule) {
        case duration_rule::truncated:
            return "the months are truncated toward zero, never rounded";
        case duration_rule::no_number:
            return "an input holds no number: the duration is 0";
        case duration_rule::no_amount:
            return "nothing is owed: the duration is 0";
        case duration_rule::no_payment:
            return "nothing is paid: the loan is never paid off, 9999 months (the field's most)";
        case duration_rule::never_covers:
            return "the payment never covers the interest (1 - r P / M is not above 0, its "
                   "logarithm has no value): 9999 months, the field's most";
        case duration_rule::zero_rate:
            return "without interest the duration is P / M, truncated toward zero";
        case duration_rule::negative:
            return "the formula fell below zero: the duration is 0";
        case duration_rule::beyond_field:
            return "more months than the field holds: 9999, the field's most";
    }
    return "";
}

void explain_duration(loan_work& w) {
    run_form(w, duration_form);
    debt& d = w.d;
    // Needs the monthly rate, so it comes after run_form. For 10000 at 0.01 a month the first
    // interest is 100, and a payment of 90 ends here with a usage failure before any steps are
    // printed.
    if (payment_below_interest(d.amount, d.rate, d.payment)) {
        throw usage_failure("--payment " + full(d.payment) + " is below the first month's " +
                            "interest P * r = " + full(d.amount * d.rate) +
                            ": the duration form takes it back: " + "# MUST be > interest");
    }
    // With 1000 owed at 0.01 a month and a payment of 88.85, the formula gives about 11.9998
    // months, which truncates to 11, not 12.
    const duration_steps s = loan_duration_steps(d.amount, d.rate, d.payment);
    d.duration = s.duration;
    w.out.heading("Steps:");
    w.out.value("P * r, the first interest", full(d.amount * d.rate));
    // Left out only when both values are 0, so a result of exactly 0 still appears when the growth
    // logarithm is set.
    if (s.left != 0.0 || s.log_growth != 0.0) {
        w.out.value("1 - r * P / M", full(s.left));
    }
    if (s.log_growth != 0.0) {
        w.out.value("log10(1 - r * P / M)", full(s.log_left));
        w.out.value("log10(1 + r)", full(s.log_growth));
    }
    // Zero months are still worth a line under the truncated rule, where 0 is the formula's own
    // result.
    if (s.months != 0.0 || s.rule == duration_rule::truncated) {
        char about[32];
        std::snprintf(about, sizeof about, "%.7g", s.months);
        w.out.value("months", full(s.months) + "  (about " + about + ")");
    }
    w.out.heading("Rules:");
    w.out.rule(duration_rule_text(s.rule));
    if (s.rule == duration_rule::truncated || s.rule == duration_rule::zero_rate)
        w.out.note(full(s.months) + " months give " + std::to_string(s.duration));
    w.out.heading("Result, stored as the loan's duration:");
    w.out.value("duration", std::to_string(d.duration) + " months");
    // The rules leave no negative duration, so the unsigned conversion keeps the value. The years
    // come from whole division: 30 months show as 2 years.
    const auto months = static_cast<unsigned>(d.duration);
    w.out.value("as the screen shows it", as_screen_months("%3u months,", months));
    w.out.value("and in years", as_screen_months("or %3u years", months / 12));
    // explain_cost relies on this text: its payment form reads the duration from here once the
    // typed months are dropped.
    set_duration_text(debt_texts, d.duration);
}

// The payment formula solved for the amount: 88.85 a month for 12 months at 0.01 gives 11.25508 *
// 88.85, about 1000.01.
void explain_payoff(loan_work& w) {
    run_form(w, payoff_form);
    debt& d = w.d;
    const double discount = loan_discount(d.rate, d.duration);
    d.amount = loan_payoff(d.payment, d.rate, d.duration);
    w.out.heading("Steps:");
    w.out.value("(1 + r)^-n", full(discount));
    w.out.value("(1 - (1 + r)^-n) / r", full((1.0 - discount) / d.rate));
    w.out.heading("Result, stored as the loan's amount:");
    w.out.value("amount", full(d.amount));
    w.out.value("as the screen shows it", as_screen("$%#10.2f", d.amount));
}

// The choice looks at the duration and payment already in the loan, before any form has run, which
// is why explain_loan copies the options into it first.
void explain_cost(loan_work& w) {
    debt& d = w.d;
    w.out.heading("The duration, before the payment calculator runs:");
    switch (cost_duration_for(d.duration, d.payment)) {
        case cost_duration::record:
            w.out.rule("the loan has a duration of its own: " + std::to_string(d.duration) +
                       " months");
            break;
        case cost_duration::duration_calculator:
            w.out.rule("no duration (" + std::to_string(d.duration) +
                       "), but a payment: the duration calculator finds it first");
            explain_duration(w);
            // Without this a typed `--months 0` would be taken again by the payment form, in place
            // of the duration just found.
            w.typed.months.reset();
            break;
        case cost_duration::default_rule:
            // Uses the amount from the register or `--amount`, as no form has read it yet. The
            // limits are exclusive: 4999 gives 36 months, 5000 gives 48.
            d.duration = default_duration(d.amount);
            w.out.rule(
                "the loan has neither a duration nor a payment: the default duration "
                "for an amount of " +
                full(d.amount) + " is " + std::to_string(d.duration) +
                " months (below 5000: 36, 10000: 48, 20000: 120, 100000: 240, "
                "else 360)");
            set_duration_text(debt_texts, d.duration);
            w.typed.months.reset();
            break;
    }
    w.out.heading("The payment calculator runs, always:");
    // Replaces any payment the loan had, even one that was used to find the duration. Continuing
    // with 1000 at 0.01, a payment of 88.85 leads to 11 months, the payment becomes about 96.45,
    // and the cost is 11 * 96.45408 - 1000, about 60.99.
    explain_payment(w);
    d.cost = loan_cost(d.duration, d.payment, d.amount);
    w.out.heading("Cost: the payments less the principal, cost = n * M - P:");
    w.out.value("n * M", full(d.duration * d.payment));
    w.out.heading("Result, stored as the loan's cost:");
    w.out.value("cost", full(d.cost));
    w.out.value("as the screen shows it", as_screen("$%#10.2lf", d.cost));
}

// The letters P, M, n and r are the ones symbol_of and run_form print beside the inputs, so they
// have to change together.
const char* formula_of(loan_calculator c) {
    switch (c) {
        case loan_calculator::payment:
            return "Loan payment: the monthly payment M that retires P in n months at r a "
                   "month:\n  M = P * r / (1 - (1 + r)^-n)";
        case loan_calculator::duration:
            return "Loan duration: the months n that a payment M takes to retire P at r a "
                   "month:\n  n = -log10(1 - r * P / M) / log10(1 + r), truncated";
        case loan_calculator::payoff:
            return "Loan payoff: the amount P that n payments of M pay off at r a month:\n"
                   "  P = (1 - (1 + r)^-n) / r * M";
        case loan_calculator::cost:
            break;
    }
    return "Loan cost: the interest paid over the loan, the payments less the principal:\n"
           "  cost = n * M - P, with M from the payment calculator";
}

// The loan the calculation starts from: one of the register, or a fresh one with blank
// fields.
debt start_loan(const loan_inputs& in, explanation& out) {
    // The texts outlive a call, so they are blanked first; otherwise a fresh loan would start with
    // those of the loan before it.
    debt_texts = debt_text_set{};
    if (in.loan == 0)
        return debt{};
    const std::string file = source_file_told(in.source, debt_file_name);
    // Checked before the register is read, so a number outside the range is refused whatever the
    // file holds.
    if (in.loan < 1 || in.loan > debt_count)
        throw usage_failure("--loan " + std::to_string(in.loan) +
                            " is out of range: the loans are 1 to " + std::to_string(debt_count));
    const read_register<debt_register> read = read_debt_register(in.source);
    // The register may hold fewer records than it has room for: with 12 in the file, loan 13 is in
    // range but still refused.
    if (static_cast<std::size_t>(in.loan) > read.records)
        throw usage_failure(file + " has no loan " + std::to_string(in.loan) + " (it holds " +
                            std::to_string(read.records) + ")");
    const debt d = read.r.debts[static_cast<std::size_t>(in.loan - 1)];
    refresh_debt_texts(debt_texts, d);
    const std::string_view name = field_text(d.name);
    out.note("Loan " + std::to_string(in.loan) + " \"" + shown_name(name) + "\" of " +
             shown_text(file) + ", its fields as its form shows them.");
    return d;
}

}  // namespace

explanation explain_loan(loan_calculator calculator, const loan_inputs& inputs) {
    explanation out;
    out.heading(formula_of(calculator));
    debt d = start_loan(inputs, out);
    // Cost reads the loan before any form has filled it, so the given values go in here as well as
    // through `typed`. The rate is turned into the monthly fraction the loan holds.
    if (inputs.amount)
        d.amount = *inputs.amount;
    if (inputs.rate)
        d.rate = *inputs.rate / 1200;
    if (inputs.payment)
        d.payment = *inputs.payment;
    if (inputs.months) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // Only a value that passes can be converted to 16 bits; 12.7 becomes 12.
        if (!(*inputs.months >= -32768 && *inputs.months <= 32767))
            throw usage_failure("--months " + full(*inputs.months) +
                                " does not fit the loan's duration (-32768 to 32767)");
        d.duration = static_cast<std::int16_t>(*inputs.months);
    }
    loan_work w{d, inputs, out};
    switch (calculator) {
        case loan_calculator::payment:
            explain_payment(w);
            break;
        case loan_calculator::duration:
            explain_duration(w);
            break;
        case loan_calculator::payoff:
            explain_payoff(w);
            break;
        case loan_calculator::cost:
            explain_cost(w);
            break;
    }
    return out;
}
