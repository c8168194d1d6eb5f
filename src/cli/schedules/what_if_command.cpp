// `marvo what-if deferral`: what each taxable holding and each after-tax contribution would
// give if it were switched to tax deferral, one at a time and all together.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/frame/cli_commands.hpp"
#include "cli/frame/json_writer.hpp"
#include "cli/frame/output_format.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/csv_fields.hpp"
#include "cli/schedules/deferral_runs.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"
#include "cli/schedules/run_options.hpp"

namespace {

struct what_if_options {
    std::string format = "text";
    run_options run;
};

// These names head the CSV and are also the JSON keys. The first two are texts and the other five
// are figures, so a change of order has to be repeated in the arguments of print_csv and in the
// figures array of print_json.
constexpr std::array<const char*, 7> csv_columns{
    "Holding",   "Switched", "Net Worth", "Tax Defer", "Switched Net Worth", "Switched Tax Defer",
    "Difference"};

// "stops at month 1: Net Worth now over 1 billion.", when the schedule stopped before its
// period ended; empty otherwise.
std::string stop_text(const schedule_horizon& h) {
    if (h.stopped.empty())
        return {};
    return "stops at month " + std::to_string(h.month) + ": " + h.stopped;
}

// A row's note: where the schedule as it is, and the switched one, stopped early.
std::string stop_note(const schedule_horizon& as_is, const schedule_horizon& switched) {
    // Either half may be missing. When both schedules stopped, the second half starts with a
    // capital because the stop text before it ends its own sentence: "as it is, stops at month 9:
    // ... Switched, stops at month 7: ...".
    std::string note;
    if (!as_is.stopped.empty())
        note = "as it is, " + stop_text(as_is);
    if (!switched.stopped.empty())
        note += (note.empty() ? "switched, " : " Switched, ") + stop_text(switched);
    return note;
}

void print_text(const schedule_horizon& as_is, const std::vector<switched_run>& runs) {
    put_prose("At month " + std::to_string(as_is.month) + ", as it is: Net Worth " +
              money(as_is.net_worth) + ", Tax Defer " + money(as_is.tax_defer) + "." +
              (as_is.stopped.empty() ? "" : " The schedule " + stop_text(as_is)));
    std::printf("%-22s%-14s%14s%14s%14s\n", "Holding", "Switched to", "Net Worth", "Tax Defer",
                "Difference");
    // Each figure is 13 wide with a blank before it, which fills the 14 columns of its heading.
    // The difference is switched less as it is, so 112,500 against 100,000 gives 12,500, and a
    // switch that ends lower gives a negative figure.
    for (const switched_run& r : runs)
        std::printf("%s%-14s %s %s %s\n", padded(shown_name(r.holding), 22).c_str(),
                    r.switched.c_str(), figure_in(r.horizon.net_worth, 13).c_str(),
                    figure_in(r.horizon.tax_defer, 13).c_str(),
                    figure_in(r.horizon.net_worth - as_is.net_worth, 13).c_str());
    // A switched run that ends at another month is compared at its own.
    for (const switched_run& r : runs)
        if (r.horizon.month != as_is.month)
            put_prose(shown_name(r.holding) + ", " + r.switched + ": the schedule " +
                      stop_text(r.horizon));
}

void print_csv(const schedule_horizon& as_is, const std::vector<switched_run>& runs) {
    std::string header;
    // The comma goes in front of each name but the first, which is recognized by the header still
    // being empty.
    for (const char* column : csv_columns)
        header += std::string(header.empty() ? "" : ",") + column;
    std::printf("%s,note\n", header.c_str());
    // The figures of the schedule as it is are the same in each row. Repeating them lets a row be
    // read without the others.
    for (const switched_run& r : runs)
        std::printf("%s,%s,%s,%s,%s,%s,%s,%s\n", csv_field(shown_name(r.holding)).c_str(),
                    csv_field(r.switched).c_str(), csv_number(as_is.net_worth).c_str(),
                    csv_number(as_is.tax_defer).c_str(), csv_number(r.horizon.net_worth).c_str(),
                    csv_number(r.horizon.tax_defer).c_str(),
                    csv_number(r.horizon.net_worth - as_is.net_worth).c_str(),
                    csv_field(stop_note(as_is, r.horizon)).c_str());
}

void print_json(const schedule_horizon& as_is, const std::vector<switched_run>& runs) {
    json_writer out;
    out.begin_object();
    out.key("month");
    out.integer(as_is.month);
    out.key("rows");
    out.begin_array();
    for (const switched_run& r : runs) {
        // The order follows csv_columns from its third name on, which is why the loop below adds 2
        // to the index: figure 0 is "Net Worth" and figure 4 is "Difference".
        const std::array<double, 5> figures{as_is.net_worth, as_is.tax_defer, r.horizon.net_worth,
                                            r.horizon.tax_defer,
                                            r.horizon.net_worth - as_is.net_worth};
        out.begin_object(true);
        out.key(csv_columns[0]);
        out.string(r.holding);
        out.key(csv_columns[1]);
        out.string(r.switched);
        std::string note = stop_note(as_is, r.horizon);
        for (std::size_t f = 0; f < figures.size(); ++f) {
            out.key(csv_columns[f + 2]);
            out.number(figures[f]);
            // A figure may have a remark of its own. These are added to the row's single note
            // after any early stop, parted by semicolons, so one note can explain several figures.
            const std::string why = json_figure_note(csv_columns[f + 2], figures[f]);
            if (!why.empty())
                note += (note.empty() ? "" : "; ") + why;
        }
        out.key("note");
        out.string(note);
        out.end_object();
    }
    out.end_array();
    out.end_object();
    std::fputs(out.text().c_str(), stdout);
}

int run_what_if(const what_if_options& options) {
    const output_format format = output_format_named(options.format);
    const schedule_input input = read_schedule_request(schedule_kind::invest, options.run).input;
    const deferral_runs what_if = run_deferral_what_if(input);
    // Having nothing to switch is a failure and not an empty table, so the printers below can
    // count on at least one run.
    if (what_if.runs.empty())
        throw cli_failure{cli_could_not,
                          "nothing to switch: no chosen investment is taxable or has an "
                          "after-tax contribution; choose with --investments"};
    // Both references point into the local what_if, so they hold only until this function returns.
    const schedule_horizon& as_is = what_if.as_is;
    const std::vector<switched_run>& runs = what_if.runs;
    switch (format) {
        case output_format::text:
            print_text(as_is, runs);
            break;
        case output_format::csv:
            print_csv(as_is, runs);
            break;
        case output_format::json:
            print_json(as_is, runs);
            break;
    }
    return cli_ok;
}

}  // namespace

cli_command add_what_if_command(CLI::App& marvo) {
    // The callback shares ownership of the options because parsing fills them in after this
    // function has returned.
    auto options = std::make_shared<what_if_options>();
    CLI::App* what_if = marvo.add_subcommand("what-if", "Run a schedule again with a change");
    // CLI11 then rejects a bare "marvo what-if", so the callback is not reached without a change
    // having been named.
    what_if->require_subcommand(1);
    what_if->footer("Changes: deferral. 'marvo what-if deferral --help' tells what it runs.");
    CLI::App* deferral =
        what_if->add_subcommand("deferral", "What switching holdings to tax deferral would give");
    deferral->footer(
        "Runs the investment schedule again for each chosen investment that is taxable with "
        "its tax status \"d\" (deferred), for each that has an after-tax contribution with the "
        "contribution before tax (\"y\"), and once with all of them switched together, and "
        "tables Net Worth and Tax Defer at the last month, as it is and switched, with the "
        "difference in Net Worth. A schedule that stops early (its Net Worth over 1 billion) "
        "is taken at the month it stops, and the note says so.\n"
        "\n"
        "Example:\n"
        "  marvo what-if deferral --months 240 --tax-rate 28");
    add_investment_options(*deferral, options->run);
    deferral->add_option("--format", options->format, output_format_help)
        ->type_name("FORMAT")
        ->capture_default_str();
    // The command returned is the parent, and its callback runs the deferral without asking which
    // change was given. That holds while deferral is the only subcommand; with a second one the
    // callback would have to tell them apart.
    return {what_if, [options] { return run_what_if(*options); }};
}
