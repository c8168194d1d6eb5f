// `marvo explain CALCULATOR [inputs]`: how a calculator gets its answer, every step shown.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/explain/invest_explain.hpp"
#include "cli/explain/loan_explain.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/output_format.hpp"
#include "invest/investment.hpp"
#include "loans/debt.hpp"

namespace {

// One set of values shared by the calculators' subcommands, which works because a run takes just
// one of them. The numbers are optional so that an input left out can be told from a typed 0: only
// the former falls back to the record named by --loan or --investment.
struct explain_options {
    std::optional<double> amount, rate, payment, present_value, future_value, contribution;
    // Whole numbers, as the months fields take them.
    std::optional<long long> months;
    std::optional<int> loan;
    std::optional<int> investment;
    std::string dir = ".";
    std::string format = "text";
    std::string debt_file;
    std::string invest_file;
};

// Pairs a parsed subcommand with the work it stands for; the function is called after parsing,
// when the options hold their final values.
struct calculator_app {
    CLI::App* app;
    std::function<explanation(const explain_options&)> explain;
};

// The record an option names, 0 for none; a record it cannot name is a usage failure.
int record_of(const std::optional<int>& given, const char* option, int count) {
    // A typed 0 is refused here, since 0 is what the function returns for an option not given.
    // With a count of 20, 1 and 20 pass while 0, -1 and 21 throw.
    if (given && (*given < 1 || *given > count))
        throw usage_failure(std::string(option) + " " + std::to_string(*given) +
                            " is out of range: give 1 to " + std::to_string(count));
    return given.value_or(0);
}

// The option is read as a whole number, so a text such as 12.5 is refused by the parser; the
// explanation takes its inputs as doubles, and 12 goes on as 12.0. An option left out stays empty
// and does not turn into 0.
std::optional<double> months_of(const explain_options& o) {
    if (!o.months)
        return std::nullopt;
    return static_cast<double>(*o.months);
}

// capture_default_str copies the value the variable holds at this moment into the help, so the
// options must still have their start values when this is called.
void add_common_options(CLI::App* app, explain_options& o) {
    app->add_option("--dir", o.dir, "The folder of the register files")
        ->type_name("DIR")
        ->capture_default_str();
    app->add_option("--format", o.format, "text or json")
        ->type_name("FORMAT")
        ->capture_default_str();
}

// Shared by the loan and the investment calculators' help, which is why it names the options of
// both.
constexpr const char* blank_rule =
    "An input left out is 0, as a blank field is; --loan N or --investment N takes the\n"
    "inputs from that record of the register files (in --dir, or the file --debt or\n"
    "--invest names, a register or its dump), as its form shows them, and an option given\n"
    "beside it takes the place of that one field.";

// The flags choose which inputs the subcommand offers, and an input it does not offer is refused
// by the parser as unknown. The rate and the record options are offered by every loan calculator.
// The parser keeps references into o and writes through them while parsing, so o must outlive the
// returned app.
CLI::App* add_loan_calculator(CLI::App& explain, explain_options& o, const char* name,
                              const char* summary, bool amount, bool payment, bool months) {
    CLI::App* app = explain.add_subcommand(name, summary);
    if (amount)
        app->add_option("--amount", o.amount, "The amount of the loan, dollars")
            ->type_name("AMOUNT");
    app->add_option("--rate", o.rate, "The interest rate, per cent a year, as typed")
        ->type_name("PERCENT");
    if (payment)
        app->add_option("--payment", o.payment, "The monthly payment, dollars")
            ->type_name("AMOUNT");
    if (months)
        app->add_option("--months", o.months, "The duration, months")->type_name("MONTHS");
    app->add_option("--loan", o.loan, "Take the inputs from loan N (1-20) of debt.mrv")
        ->type_name("N");
    app->add_option("--debt", o.debt_file, "Read the loans from FILE instead of debt.mrv")
        ->type_name("FILE");
    add_common_options(app, o);
    app->footer(blank_rule);
    return app;
}

// The rows decide the subcommands, so a new row gets its command, its options and its place in the
// help without a change here.
std::vector<calculator_app> add_loan_calculators(CLI::App& explain, explain_options& o) {
    std::vector<calculator_app> apps;
    for (const loan_calculator_row& row : loan_calculator_rows) {
        // Copied out of the row so that the function below can hold it by value after the loop has
        // ended.
        const loan_calculator calculator = row.calculator;
        CLI::App* app = add_loan_calculator(explain, o, row.id, row.summary,
                                            loan_calculator_takes(calculator, "amount"),
                                            loan_calculator_takes(calculator, "payment"),
                                            loan_calculator_takes(calculator, "months"));
        // The braces fill the inputs by position, so their order must follow the fields of the
        // structure explain_loan takes. record_of is called inside the function because the record
        // number is known only after parsing; its exception then leaves through the command's run.
        apps.push_back({app, [calculator](const explain_options& given) {
                            return explain_loan(calculator,
                                                {given.amount,
                                                 given.rate,
                                                 given.payment,
                                                 months_of(given),
                                                 record_of(given.loan, "--loan", debt_count),
                                                 {given.dir, given.debt_file}});
                        }});
    }
    return apps;
}

// Does for investments what the loan version does, but asks the calculator about each amount and
// the rate in place of taking flags. The months and the record options are added without asking.
std::vector<calculator_app> add_invest_calculators(CLI::App& explain, explain_options& o) {
    std::vector<calculator_app> apps;
    for (const invest_calculator_row& row : invest_calculator_rows) {
        CLI::App* app = explain.add_subcommand(row.id, row.summary);
        const invest_calculator c = row.calculator;
        // The names asked about have no leading dashes, as the form's fields are matched by the
        // bare option name.
        if (invest_calculator_takes(c, "present-value"))
            app->add_option("--present-value", o.present_value, "The present value, dollars")
                ->type_name("AMOUNT");
        if (invest_calculator_takes(c, "future-value"))
            app->add_option("--future-value", o.future_value, "The future value, dollars")
                ->type_name("AMOUNT");
        if (invest_calculator_takes(c, "contribution"))
            app->add_option("--contribution", o.contribution, "The monthly amount, dollars")
                ->type_name("AMOUNT");
        if (invest_calculator_takes(c, "rate"))
            app->add_option("--rate", o.rate, "The interest rate, per cent a year, as typed")
                ->type_name("PERCENT");
        app->add_option("--months", o.months, "The period, months")->type_name("MONTHS");
        app->add_option("--investment", o.investment,
                        "Take the inputs from investment N (1-20) of invest.mrv")
            ->type_name("N");
        app->add_option("--invest", o.invest_file,
                        "Read the investments from FILE instead of invest.mrv")
            ->type_name("FILE");
        add_common_options(app, o);
        app->footer(blank_rule);
        // The calculator is captured by value, and the inputs are again filled by position:
        // present value, future value, contribution, rate, months, record, source.
        apps.push_back({app, [c](const explain_options& given) {
                            return explain_investment(
                                c, {given.present_value,
                                    given.future_value,
                                    given.contribution,
                                    given.rate,
                                    months_of(given),
                                    record_of(given.investment, "--investment", investment_count),
                                    {given.dir, given.invest_file}});
                        }});
    }
    return apps;
}

// The calculators' ids in the order of their rows, "a, b, c", for the list in the help.
template <class Rows>
std::string ids_of(const Rows& rows) {
    // The separator goes before an id unless the list is still empty, so two rows give "payment,
    // duration" with no comma left at the end.
    std::string ids;
    for (const auto& row : rows)
        ids += (ids.empty() ? "" : ", ") + std::string(row.id);
    return ids;
}

}  // namespace

// Builds the command with its subcommands and returns it with the function that runs it. The
// parser holds references into the options, so they live behind a shared pointer that the returned
// function keeps alive after this call ends.
cli_command add_explain_command(CLI::App& marvo) {
    auto options = std::make_shared<explain_options>();
    CLI::App* explain =
        marvo.add_subcommand("explain", "Show how a calculator gets its answer, step by step");
    // Exactly one calculator must be named; without one the parser reports an error and the run
    // function has nothing to choose from.
    explain->require_subcommand(1);
    // Its own words for what it chooses from, in its usage line and its list.
    auto words = std::make_shared<CLI::Formatter>(
        *std::dynamic_pointer_cast<CLI::Formatter>(marvo.get_formatter()));
    // The formatter is a copy of the parent's, so the new label changes this command's help and
    // leaves the other commands' wording alone.
    words->label("SUBCOMMAND", "CALCULATOR");
    explain->formatter(words);
    // One paragraph: the footers are wrapped to the terminal's width after they are set.
    explain->footer(
        "Prints the calculator's formula, every input as the program holds it, each value "
        "on the way, the rules applied and the result, in full and as the screen shows it. "
        "Loans: " +
        ids_of(loan_calculator_rows) + ". Investments: " + ids_of(invest_calculator_rows) +
        ". An input its form would refuse ends with the form's error text and status 2. "
        "'marvo explain CALCULATOR --help' lists a calculator's inputs.");
    // Also behind a shared pointer: the run function reads the list long after this function has
    // returned.
    auto apps =
        std::make_shared<std::vector<calculator_app>>(add_loan_calculators(*explain, *options));
    for (calculator_app& app : add_invest_calculators(*explain, *options))
        apps->push_back(std::move(app));
    return {explain, [options, apps] {
                for (const calculator_app& app : *apps) {
                    // The parser marks the subcommand the user named, so just that one gets past
                    // this test.
                    if (!app.app->parsed())
                        continue;
                    const output_format format = output_format_named(options->format);
                    // Refused before the calculation, so a wrong format is reported even when the
                    // inputs are wrong too.
                    if (format == output_format::csv)
                        throw usage_failure("--format csv: explain prints text or json");
                    // The whole explanation is built before anything is written, so an input that
                    // throws leaves standard output empty.
                    const explanation steps = app.explain(*options);
                    const std::string text =
                        format == output_format::json ? steps.json() : steps.text();
                    // Written by length and not as a format string, because the text itself holds
                    // per cent signs from the screens' formats.
                    std::fwrite(text.data(), 1, text.size(), stdout);
                }
                return cli_ok;
            }};
}
