/*
 * Registers the options the schedule commands share and turns the parsed values into a
 * schedule_request that a walk can run. The add_ functions bind options to the fields of one
 * run_options, which must therefore outlive the parse, and keep the pointers that tell whether a
 * list was given. After parsing, read_schedule_request checks the numbers, the answers and the
 * plan, reads the registers the kind needs, puts the chosen records into working entries numbered
 * from 0, and last hands over the plan's events with those entries.
 */
#include "cli/schedules/run_options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "amort/payoff_orders.hpp"
#include "amort/working_entries.hpp"
#include "cli/frame/cli_command.hpp"
#include "cli/frame/exact_number.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/register_text/register_files.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/plan_entries.hpp"
#include "screen/form_field.hpp"

namespace {

constexpr double highest_payment = 999999.99;  // the paid-off window's field takes no more

std::string named_items_help(const char* what) {
    return std::string("The ") + what + ": positions 1-20 or names, by commas";
}

// Returns the months unchanged or throws. 0 passes, so a caller that needs at least one month
// tests for it itself, as solve payment-for does.
int checked_months(int months) {
    if (months < 0 || months > 9999)
        throw usage_failure("--months " + std::to_string(months) +
                            " is out of range: a schedule runs 0 to 9999 months");
    return months;
}

struct paid_off_item {
    std::string loan;  // empty: every loan
    payoff_answer answer;
};

// Splits at the last '=', so a loan's name may itself hold one: Car=2=250 gives the loan Car=2 and
// the payment 250. Without '=' the whole text is the answer and the loan stays empty.
paid_off_item parse_paid_off(const std::string& text) {
    paid_off_item given;
    std::string_view value = text;
    const std::size_t equals = text.rfind('=');
    if (equals != std::string::npos) {
        given.loan = text.substr(0, equals);
        if (given.loan.empty())
            throw usage_failure("--paid-off " + shown_name(text) +
                                ": name the loan before '=' (LOAN=AMOUNT), or give the "
                                "payment alone for every loan");
        value = std::string_view(text).substr(equals + 1);
    }
    // A payoff_answer is keep by default, so there is nothing left to set.
    if (value == "keep")
        return given;
    const std::optional<double> payment = payment_amount(value);
    if (!payment)
        throw usage_failure("--paid-off " + shown_name(text) +
                            ": give keep, a payment from 0 to 999999.99, or LOAN=AMOUNT");
    given.answer = {false, *payment};
    return given;
}

// The answers of each working entry, from the --paid-off items in the order given: an item
// without a loan answers for every loan, one with a loan for the loans it names.
std::array<payoff_answer, amort_entry_count> paid_off_answers(
    const std::vector<std::string>& items, const std::vector<int>& chosen,
    const std::vector<std::string>& names) {
    // Each entry starts as keep, which is what a loan that no item mentions is answered with.
    std::array<payoff_answer, amort_entry_count> answers{};
    // Later items overwrite earlier ones: 100 and then Car=keep gives 100 to all loans but Car,
    // while the reverse order gives 100 to Car too.
    for (const std::string& item : items) {
        const paid_off_item given = parse_paid_off(item);
        if (given.loan.empty()) {
            answers.fill(given.answer);
            continue;
        }
        bool found = false;
        // records_named gives register records, while answers is indexed by working entry, so each
        // record is looked up in chosen: with chosen {0, 3}, record 3 fills answers[1].
        for (int record : records_named(given.loan, names)) {
            for (std::size_t e = 0; e < chosen.size(); ++e) {
                if (chosen[e] == record) {
                    answers[e] = given.answer;
                    found = true;
                }
            }
        }
        // A loan that is in the register but was not chosen for this run ends here as well, since
        // only chosen records set found.
        if (!found)
            throw usage_failure("--paid-off " + shown_name(item) +
                                ": no loan of this run is named '" + shown_name(given.loan) + "'");
    }
    return answers;
}

}  // namespace

namespace {

void add_dir_option(CLI::App& app, run_options& options) {
    app.add_option("--dir", options.dir, "The folder that holds debt.mrv and invest.mrv")
        ->type_name("DIR")
        ->capture_default_str();
}

void add_tax_rate_option(CLI::App& app, run_options& options) {
    app.add_option("--tax-rate", options.tax_percent, "The marginal tax rate, in per cent")
        ->type_name("PERCENT")
        ->capture_default_str();
}

void add_months_and_investments(CLI::App& app, run_options& options) {
    app.add_option("--months", options.months, "The evaluation period, 0 to 9999 months")
        ->type_name("MONTHS")
        ->capture_default_str();
    app.add_option("--invest", options.invest_file,
                   "The investments from FILE: a register, its dump or -")
        ->type_name("FILE");
    // The pointer is kept because its count() tells a list given on the command line from an
    // absent one.
    options.investments_option =
        app.add_option("--investments", options.investments, named_items_help("investments"))
            ->type_name("LIST")
            ->delimiter(',');
}

}  // namespace

void add_loan_choice_options(CLI::App& app, run_options& options) {
    add_dir_option(app, options);
    app.add_option("--debt", options.debt_file, "The loans from FILE: a register, its dump or -")
        ->type_name("FILE");
    // read_schedule_request dereferences this pointer for a kind that reads loans, so a command
    // running such a kind has to register --loans first.
    options.loans_option = app.add_option("--loans", options.loans, named_items_help("loans"))
                               ->type_name("LIST")
                               ->delimiter(',');
}

void add_loan_options(CLI::App& app, run_options& options) {
    add_loan_choice_options(app, options);
    add_tax_rate_option(app, options);
}

void add_investment_options(CLI::App& app, run_options& options) {
    add_dir_option(app, options);
    add_tax_rate_option(app, options);
    add_months_and_investments(app, options);
}

// Uses add_months_and_investments and not add_investment_options, which would register --dir and
// --tax-rate a second time; CLI11 refuses that with an exception.
void add_schedule_options(CLI::App& app, run_options& options) {
    add_loan_options(app, options);
    add_months_and_investments(app, options);
    app.add_option("--paid-off", options.paid_off, "keep, AMOUNT, or LOAN=AMOUNT; repeatable")
        ->type_name("ANSWER");
    app.add_option("--extra", options.plan.extra,
                   "Added to each month's budget, 0 to 999999.99 in cents")
        ->type_name("AMOUNT");
    app.add_option("--start", options.plan.start,
                   "The calendar month of month 1, 1900-01 to 2200-12")
        ->type_name("YYYY-MM");
    app.add_option("--inflation", options.plan.inflation,
                   "Today's dollars at 0 to 99.99 per cent a year")
        ->type_name("PERCENT");
    add_plan_option(app, options);
}

// Not for a command that also calls add_schedule_options, which registers --start and --plan
// itself.
void add_start_and_plan_options(CLI::App& app, run_options& options) {
    app.add_option("--start", options.plan.start, "The calendar month of month 1, for --plan")
        ->type_name("YYYY-MM");
    add_plan_option(app, options);
}

void add_plan_option(CLI::App& app, run_options& options) {
    app.add_option("--plan", options.plan_file, "Dated events from FILE, one a line")
        ->type_name("FILE");
}

double checked_tax_rate(double per_cent) {
    // The range is negated as a whole so that NaN, for which both comparisons are false, is
    // refused too. 7.5 passes and returns 0.075.
    if (!(per_cent >= 0.0 && per_cent <= 99.99)) {
        throw usage_failure("--tax-rate " + exact_double(per_cent) +
                            " is out of range: the marginal tax rate is 0 to 99.99 per cent");
    }
    return per_cent / 100.0;
}

std::optional<double> payment_amount(std::string_view text) {
    double value = 0.0;
    // std::from_chars ignores the locale and, in fixed format, takes no exponent, leading space or
    // plus sign: 1e5 stops at the e, and the end test below refuses the text.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    // Negative amounts parse and are turned away here, as are inf and nan, which from_chars
    // accepts.
    if (!(value >= 0.0 && value <= highest_payment))
        return std::nullopt;
    return value;
}

std::optional<double> payment_as_shown(double payment) {
    char text[30];
    // Two decimals round the payment to cents before the field sees it: 123.456 goes in as 123.46,
    // so the value returned can differ from the one passed.
    std::snprintf(text, sizeof text, "%#8.2lf", payment);
    const field_edit field = start_field(field_kind::real, 8, 2, '_', text);
    const double value = read_number(field.chars, true);
    if (!(value >= 0.0 && value <= highest_payment))
        return std::nullopt;
    return value;
}

schedule_kind schedule_kind_named(std::string_view name) {
    if (name == "debt")
        return schedule_kind::debt;
    if (name == "invest")
        return schedule_kind::invest;
    if (name == "networth")
        return schedule_kind::net_worth;
    throw usage_failure("'" + std::string(name) +
                        "' is not a schedule: give debt, invest or networth");
}

schedule_request read_schedule_request(schedule_kind kind, const run_options& options) {
    schedule_request request;
    schedule_input& input = request.input;
    input.kind = kind;
    input.months = checked_months(options.months);
    input.tax_rate = checked_tax_rate(options.tax_percent);
    apply_plan_options(options.plan, input);
    // A mistake in an answer, or in the plan, is told before any register is read.
    for (const std::string& item : options.paid_off)
        parse_paid_off(item);
    const std::optional<plan_file> plan =
        options.plan_file.empty() ? std::nullopt
                                  : std::optional<plan_file>(read_plan_file(options.plan_file));
    // The plan's events wait for add_plan_events at the end, as they need the entries chosen
    // below.
    if (plan)
        start_the_plan(*plan, input);
    plan_entries loans_of_plan;
    plan_entries invests_of_plan;
    const bool reads_loans = kind != schedule_kind::invest;
    const bool reads_investments = kind != schedule_kind::debt;
    // Standard input can be read through only once, so the second register would find nothing
    // left.
    if (reads_loans && reads_investments && options.debt_file == "-" && options.invest_file == "-")
        throw usage_failure("--debt - and --invest - cannot both read the standard input");
    // A null pointer means the command did not register the option; count() covers one that is
    // registered but not given.
    if (!reads_loans && ((options.loans_option != nullptr && options.loans_option->count() > 0) ||
                         !options.paid_off.empty()))
        throw usage_failure(
            "the investment schedule has no loans: --loans and --paid-off are "
            "for debt and networth");
    if (!reads_investments && options.investments_option != nullptr &&
        options.investments_option->count() > 0)
        throw usage_failure(
            "the debt schedule has no investments: --investments is for invest and networth");
    if (reads_loans) {
        const debt_register loans = read_debt_register({options.dir, options.debt_file}).r;
        const std::vector<std::string> names = debt_names(loans);
        auto items = options.loans_option->count() > 0
                         ? std::optional<std::vector<std::string>>(options.loans)
                         : std::nullopt;
        // Replaces whatever --loans gave; solve payment-for sets it to make its target the only
        // item of the list.
        if (!options.only_loan.empty())
            items = std::vector<std::string>{options.only_loan};
        const std::vector<int> chosen =
            choose_records(items, names, debts_holding_something(loans), "loan");
        // chosen maps a working entry to its register record, both counted from 0: with chosen {2,
        // 5}, entry 1 is made from record 5.
        for (std::size_t e = 0; e < chosen.size(); ++e) {
            input.debts[e] = working_debt(loans.debts[static_cast<std::size_t>(chosen[e])]);
            request.loan_terms[e] = loans.debts[static_cast<std::size_t>(chosen[e])].duration;
        }
        // An index and not a count: without loans it is -1, which solve tests for.
        input.last_debt = static_cast<int>(chosen.size()) - 1;
        // The command line pays the chosen loans from one budget, in their register order.
        input.payoff_order = list_order(chosen.size());
        request.answers = paid_off_answers(options.paid_off, chosen, names);
        loans_of_plan = {names, chosen};
    }
    if (reads_investments) {
        const investment_register invests =
            read_invest_register({options.dir, options.invest_file}).r;
        const auto items = options.investments_option->count() > 0
                               ? std::optional<std::vector<std::string>>(options.investments)
                               : std::nullopt;
        const std::vector<int> chosen = choose_records(
            items, investment_names(invests), investments_holding_something(invests), "investment");
        for (std::size_t e = 0; e < chosen.size(); ++e) {
            input.invests[e] =
                working_investment(invests.invests[static_cast<std::size_t>(chosen[e])]);
            // Positions count from 1, as --investments does, so record 0 is position 1.
            request.invest_positions[e] = chosen[e] + 1;
        }
        input.last_invest = static_cast<int>(chosen.size()) - 1;
        invests_of_plan = {investment_names(invests), chosen};
    }
    // Comes last because it takes the entries of both sides and the filled request; a side that
    // was not read passes an empty plan_entries.
    if (plan)
        add_plan_events(*plan, loans_of_plan, invests_of_plan, request);
    return request;
}
