// `marvo what-if deferral`: what each taxable holding and each after-tax contribution would
// give if it were switched to tax deferral, one at a time and all together.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/frame/cli_commands.hpp"
#include "cli/frame/exact_number.hpp"
#include "cli/frame/json_writer.hpp"
#include "cli/frame/output_format.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/csv_fields.hpp"
#include "cli/schedules/deferral_runs.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"
#include "cli/schedules/run_options.hpp"

namespace {

// Compares the investment schedule as it stands with runs whose holdings are switched to tax
// deferral, and prints the result as text, CSV or JSON. add_what_if_command binds the command line
// to one shared options object; after the parse, run_what_if reads the request, settles the
// withdrawal tax rate, gets a deferral_runs and hands it to one printer. CSV and JSON take their
// figures from row_figures, in the order of csv_columns, while the text table shows fewer columns.
// withdrawal_option has to be set before run_what_if, which dereferences it without a check.
struct what_if_options {
    std::string format = "text";
    double withdrawal_percent = 0.0;
    // Owned by the CLI::App. Its count tells a typed 0 from an option not given, which
    // withdrawal_percent alone cannot.
    const CLI::Option* withdrawal_option = nullptr;
    run_options run;
};

// The first two names belong to the holding and its switch, the other eight to row_figures.
// print_json pairs figure f with column f + 2, so a column added, dropped or moved here needs the
// same change in row_figures and in its array size.
constexpr std::array<const char*, 10> csv_columns{"Holding",
                                                  "Switched",
                                                  "Net Worth",
                                                  "Tax Defer",
                                                  "Switched Net Worth",
                                                  "Switched Tax Defer",
                                                  "Difference",
                                                  "After-tax Net Worth",
                                                  "Switched After-tax Net Worth",
                                                  "After-tax Difference"};

// A row's figures, in the order of csv_columns from Net Worth on.
std::array<double, 8> row_figures(const deferral_runs& what_if, const switched_run& r) {
    const double w = what_if.withdrawal_rate;
    // The as-is figures are the same in every row, so that each row can be read without the
    // others. The differences are passed on as computed, without cents_or_zero.
    return {what_if.as_is.net_worth,
            what_if.as_is.tax_defer,
            r.horizon.net_worth,
            r.horizon.tax_defer,
            what_if.difference(r),
            after_tax_net_worth(what_if.as_is, w),
            after_tax_net_worth(r.horizon, w),
            what_if.after_tax_difference(r)};
}

// The verdict with names as the terminal shows them, or as JSON writes them.
std::string shown_verdict(const deferral_runs& what_if) {
    return deferral_verdict(what_if, shown_name);
}
std::string raw_verdict(const deferral_runs& what_if) {
    // The name arrives as a view and is copied unchanged, so the JSON verdict names a holding just
    // as the row's Holding does.
    return deferral_verdict(what_if, [](std::string_view name) { return std::string(name); });
}

// "stops at month 1: Net Worth now over 1 billion.", when the schedule stopped before its
// period ended; empty otherwise.
std::string stop_text(const schedule_horizon& h) {
    if (h.stopped.empty())
        return {};
    return "stops at month " + std::to_string(h.month) + ": " + h.stopped;
}

// A row's note: where the schedule as it is, and the switched one, stopped early.
std::string stop_note(const schedule_horizon& as_is, const schedule_horizon& switched) {
    // Either half may be missing. With both, the second starts with a capital after a space,
    // because the stop text before it ends its own sentence; with neither, the note is empty.
    std::string note;
    if (!as_is.stopped.empty())
        note = "as it is, " + stop_text(as_is);
    if (!switched.stopped.empty())
        note += (note.empty() ? "switched, " : " Switched, ") + stop_text(switched);
    return note;
}

// A difference of less than half a cent is 0.00, not the -0.00 of the rounding in the sums.
double cents_or_zero(double dollars) {
    // For example, -0.004 becomes 0.0, which prints without a minus sign, while -0.02 passes
    // through unchanged.
    return std::fabs(dollars) < 0.005 ? 0.0 : dollars;
}

void print_text(const deferral_runs& what_if) {
    const schedule_horizon& as_is = what_if.as_is;
    // Months are stated because a schedule that stops early is taken at the month it stopped, not
    // at the month asked for.
    put_prose("At month " + std::to_string(as_is.month) + ", as it is: Net Worth " +
              money(as_is.net_worth) + ", Tax Defer " + money(as_is.tax_defer) + "." +
              (as_is.stopped.empty() ? "" : " The schedule " + stop_text(as_is)));
    put_prose(
        "Difference: in Net Worth as the schedule counts it. After tax: the same once "
        "the tax still owed on the untaxed money of both runs is paid at withdrawal at " +
        per_cent_text(what_if.withdrawal_rate) + ".");
    std::printf("%-18s%-13s%12s%12s%12s%12s\n", "Holding", "Switched to", "Net Worth", "Tax Defer",
                "Difference", "After tax");
    // Each figure is asked for at width 11 and follows a space, which lines it up under the
    // headings of width 12; the name is padded to the 18 of its heading by padded, not by printf.
    for (const switched_run& r : what_if.runs)
        std::printf("%s%-13s %s %s %s %s\n", padded(shown_name(r.holding), 18).c_str(),
                    r.switched.c_str(), figure_in(r.horizon.net_worth, 11).c_str(),
                    figure_in(r.horizon.tax_defer, 11).c_str(),
                    figure_in(what_if.difference(r), 11).c_str(),
                    figure_in(cents_or_zero(what_if.after_tax_difference(r)), 11).c_str());
    // A switched run that ends at another month is compared at its own.
    for (const switched_run& r : what_if.runs)
        if (r.horizon.month != as_is.month)
            put_prose(shown_name(r.holding) + ", " + r.switched + ": the schedule " +
                      stop_text(r.horizon));
    // The verdict comes last, after the remarks on runs that ended at another month than the
    // schedule as it is.
    put_prose(shown_verdict(what_if));
}

void print_csv(const deferral_runs& what_if) {
    // The header is joined from csv_columns, with a comma before each name but the first. The note
    // is no figure and has no place in that array, so its heading is added when the line is
    // printed.
    std::string header;
    for (const char* column : csv_columns)
        header += std::string(header.empty() ? "" : ",") + column;
    std::printf("%s,note\n", header.c_str());
    for (const switched_run& r : what_if.runs) {
        // Names and notes are text that may hold a comma or a quote, so they go through csv_field;
        // figures go through csv_number.
        std::string line = csv_field(shown_name(r.holding)) + "," + csv_field(r.switched);
        for (const double figure : row_figures(what_if, r))
            line += "," + csv_number(figure);
        std::printf("%s,%s\n", line.c_str(),
                    csv_field(stop_note(what_if.as_is, r.horizon)).c_str());
    }
}

// The per cent is passed beside what_if, which carries the rate used in the sums, so that the
// output can state the number in the unit of the option.
void print_json(const deferral_runs& what_if, double withdrawal_percent) {
    json_writer out;
    out.begin_object();
    out.key("month");
    out.integer(what_if.as_is.month);
    out.key("withdrawal_tax_rate");
    out.number(withdrawal_percent);
    out.key("rows");
    out.begin_array();
    for (const switched_run& r : what_if.runs) {
        const std::array<double, 8> figures = row_figures(what_if, r);
        out.begin_object(true);
        out.key(csv_columns[0]);
        // JSON gets the holding's name as stored, where the text and CSV printers pass it through
        // shown_name.
        out.string(r.holding);
        out.key(csv_columns[1]);
        out.string(r.switched);
        // The note starts with the early stops and grows while the figures are written, which is
        // why its key comes after theirs. Reasons given by json_figure_note are joined with "; ".
        std::string note = stop_note(what_if.as_is, r.horizon);
        for (std::size_t f = 0; f < figures.size(); ++f) {
            out.key(csv_columns[f + 2]);
            out.number(figures[f]);
            const std::string why = json_figure_note(csv_columns[f + 2], figures[f]);
            if (!why.empty())
                note += (note.empty() ? "" : "; ") + why;
        }
        out.key("note");
        out.string(note);
        out.end_object();
    }
    out.end_array();
    out.key("verdict");
    out.string(raw_verdict(what_if));
    out.end_object();
    std::fputs(out.text().c_str(), stdout);
}

int run_what_if(const what_if_options& options) {
    const output_format format = output_format_named(options.format);
    const schedule_input input = read_schedule_request(schedule_kind::invest, options.run).input;
    // Without the option the withdrawal rate is the schedule's own tax rate. Testing the count
    // rather than the value lets --withdrawal-tax-rate 0 mean an untaxed withdrawal instead of
    // falling back to --tax-rate.
    const double withdrawal_rate = options.withdrawal_option->count() > 0
                                       ? checked_withdrawal_rate(options.withdrawal_percent)
                                       : input.tax_rate;
    const deferral_runs what_if = run_deferral_what_if(input, withdrawal_rate);
    // Checked before the printers, so they have at least one row to show.
    if (what_if.runs.empty())
        throw cli_failure{cli_could_not,
                          "nothing to switch: no chosen investment is taxable or has an "
                          "after-tax contribution; choose with --investments"};
    switch (format) {
        case output_format::text:
            print_text(what_if);
            break;
        case output_format::csv:
            print_csv(what_if);
            break;
        case output_format::json:
            // This repeats the choice made for withdrawal_rate, in per cent; the two must change
            // together or the JSON would state another rate than the one used.
            print_json(what_if, options.withdrawal_option->count() > 0 ? options.withdrawal_percent
                                                                       : options.run.tax_percent);
            break;
    }
    return cli_ok;
}

}  // namespace

cli_command add_what_if_command(CLI::App& marvo) {
    // The parser writes into these fields after this function has returned, so they live on the
    // heap, and the handler's copy of the shared pointer keeps them alive until it runs.
    auto options = std::make_shared<what_if_options>();
    CLI::App* what_if = marvo.add_subcommand("what-if", "Run a schedule again with a change");
    // Exactly one change must be named, so a bare `marvo what-if` is refused by the parser.
    what_if->require_subcommand(1);
    what_if->footer("Changes: deferral. 'marvo what-if deferral --help' tells what it runs.");
    CLI::App* deferral =
        what_if->add_subcommand("deferral", "What switching holdings to tax deferral would give");
    deferral->footer(
        "Runs the investment schedule again for each chosen investment that is taxable with "
        "its tax status \"d\" (deferred), for each that has an after-tax contribution with the "
        "contribution before tax (\"y\"), and once with all of them switched together, and "
        "tables Net Worth and Tax Defer at the last month, as it is and switched, with the "
        "difference in Net Worth as the schedule counts it and the difference after the "
        "deferred tax is paid at withdrawal: after-tax Net Worth is Net Worth less the "
        "withdrawal tax rate times the untaxed money (the interest of holdings with tax status "
        "\"d\", before-tax contributions and what the matching funds add; the interest of "
        "\"n\" holdings is never owed). At equal rates deferral buys nothing in this model. A "
        "schedule that stops early (its Net Worth over 1 billion) is taken at the month it "
        "stops, and the note says so.\n"
        "\n"
        "--plan FILE applies the plan's contribution and withdraw events in every run.\n"
        "\n"
        "Examples:\n"
        "  marvo what-if deferral --months 240 --tax-rate 28 --withdrawal-tax-rate 15\n"
        "  marvo what-if deferral --plan plan.txt --tax-rate 28");
    add_investment_options(*deferral, options->run);
    add_start_and_plan_options(*deferral, options->run);
    // Kept so that run_what_if can ask after the parse whether the option was given.
    options->withdrawal_option =
        deferral
            ->add_option("--withdrawal-tax-rate", options->withdrawal_percent,
                         "Tax on withdrawal, per cent (default: --tax-rate)")
            ->type_name("PERCENT");
    deferral->add_option("--format", options->format, output_format_help)
        ->type_name("FORMAT")
        ->capture_default_str();
    // The handler is tied to the outer what-if command. It can run deferral without asking which
    // change was named, since that is the one subcommand and it is required; a second change would
    // need a choice here.
    return {what_if, [options] { return run_what_if(*options); }};
}
