// `marvo report`: the schedules of one run, their charts and the portfolio they ran on, as
// one HTML page for the screen and the printer.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "cli/frame/cli_commands.hpp"
#include "cli/frame/output_guard.hpp"
#include "cli/frame/version.hpp"
#include "cli/report/report_html.hpp"
#include "cli/report/report_sections.hpp"
#include "cli/report/simulation_section.hpp"
#include "cli/schedules/deferral_runs.hpp"
#include "cli/schedules/run_options.hpp"
#include "shell/file_io.hpp"

namespace {

struct report_options {
    std::string output;
    std::string title;
    CLI::Option* output_option = nullptr;
    CLI::Option* title_option = nullptr;
    double withdrawal_percent = 0.0;
    CLI::Option* withdrawal_option = nullptr;
    run_options run;
    std::string simulate;  // a returns source; empty: no simulation
};

// Today as the reader's clock has it; SOURCE_DATE_EPOCH, where it is set, fixes the date
// so that the same run makes the same page.
std::string date_made() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0')
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// The text as one word of a POSIX shell, so the command can be typed again as shown.
std::string shell_word(const std::string& text) {
    std::string word = "'";
    for (const char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string list_option(const char* name, const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ",") + item;
    return std::string(" ") + name + " " + shell_word(text);
}

// The folder's own name, never its path: a page handed over tells nothing of where it was
// made ("/home/ann/plans" is "plans"; "." stays ".").
std::string folder_name(const std::string& dir) {
    std::filesystem::path path(dir);
    while (path.has_relative_path() && path.filename().empty())
        path = path.parent_path();
    const std::string name = path.filename().string();
    return name.empty() ? dir : name;
}

// The plan's name: --title, else the name of the folder it was made from.
std::string plan_title(const report_options& options) {
    if (options.title_option->count() > 0)
        return options.title;
    std::error_code failed;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(options.run.dir), failed);
    const std::string name = failed ? std::string() : folder.filename().string();
    return name.empty() ? "Marvo report" : name;
}

// The command with every option that shaped the figures, defaults included.
std::string command_text(const report_options& options) {
    const run_options& run = options.run;
    char tax[64];
    std::snprintf(tax, sizeof tax, "%g", run.tax_percent);
    std::string text = "marvo report --dir " + shell_word(folder_name(run.dir)) + " --months " +
                       std::to_string(run.months) + " --tax-rate " + tax;
    if (run.loans_option->count() > 0)
        text += list_option("--loans", run.loans);
    if (run.investments_option->count() > 0)
        text += list_option("--investments", run.investments);
    for (const std::string& answer : run.paid_off)
        text += " --paid-off " + shell_word(answer);
    // An extra of 0 is no extra: the page is the one without it, to the byte.
    if (!run.plan.extra.empty() && checked_extra(run.plan.extra) > 0.0)
        text += " --extra " + shell_word(run.plan.extra);
    if (!run.plan.start.empty())
        text += " --start " + shell_word(run.plan.start);
    if (!run.plan.inflation.empty())
        text += " --inflation " + shell_word(run.plan.inflation);
    if (!run.plan_file.empty())
        text += " --plan " + shell_word(run.plan_file);
    if (options.withdrawal_option->count() > 0) {
        std::snprintf(tax, sizeof tax, "%g", options.withdrawal_percent);
        text += std::string(" --withdrawal-tax-rate ") + tax;
    }
    if (options.title_option->count() > 0)
        text += " --title " + shell_word(options.title);
    if (!options.simulate.empty())
        text += " --simulate " + shell_word(options.simulate);
    return text;
}

int run_report(const report_options& options) {
    if (options.output_option->count() > 0 && options.output.empty())
        throw usage_failure("-o needs a file name (- for the standard output)");
    // The what-if's rate is checked with the other options, before anything is read.
    const double withdrawal_rate = options.withdrawal_option->count() > 0
                                       ? checked_withdrawal_rate(options.withdrawal_percent)
                                       : -1.0;
    refuse_writing_over_inputs(options.output,
                               {{options.run.debt_file, "the file --debt reads"},
                                {options.run.invest_file, "the file --invest reads"}},
                               options.run.dir);
    // --extra is paid in the debt schedule only; the loans are read as the net worth
    // schedule reads them, and the extra is given to all three inputs, which only the debt
    // walk pays.
    run_options loans_and_investments = options.run;
    loans_and_investments.plan.extra.clear();
    schedule_request request =
        read_schedule_request(schedule_kind::net_worth, loans_and_investments);
    if (!options.run.plan.extra.empty())
        request.input.extra = checked_extra(options.run.plan.extra);
    report_run run;
    run.title = plan_title(options);
    run.version = marvo_version;
    run.input = request.input;
    run.plan_left_out = request.before_the_start;
    run.loan_terms = request.loan_terms;
    run.made = date_made();
    run.command = command_text(options);
    schedule_request each = request;
    each.input.kind = schedule_kind::debt;
    run.debt = walk_year_figures(each);
    each.input.kind = schedule_kind::invest;
    run.invest = walk_year_figures(each);
    run.deferral = run_deferral_what_if(
        each.input, withdrawal_rate >= 0.0 ? withdrawal_rate : each.input.tax_rate);
    run.net_worth = walk_year_figures(request);
    run.payoffs = compare_payoffs(request.input, request.input.extra);
    if (!options.simulate.empty())
        run.simulation = simulate_for_report(options.simulate, request);

    const std::string html = report_html(report_of(run));
    if (options.output.empty() || options.output == "-") {
        std::fwrite(html.data(), 1, html.size(), stdout);
        return cli_ok;
    }
    errno = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(html.data());
    if (!write_output_file(options.output, std::span(bytes, html.size()))) {
        // A save says why itself (a link it would not follow, a folder it cannot write).
        const std::string& save_failure = last_save_failure();
        throw cli_failure{cli_could_not,
                          (save_failure.empty() ? "cannot write " + options.output + ": " +
                                                      (errno != 0 ? std::strerror(errno) : "failed")
                                                : save_failure) +
                              "; give -o a file in a folder you can write to"};
    }
    return cli_ok;
}

}  // namespace

cli_command add_report_command(CLI::App& marvo) {
    auto options = std::make_shared<report_options>();
    CLI::App* report =
        marvo.add_subcommand("report", "Write the schedules as one HTML page with charts");
    report->footer(
        "Runs the debt, investment and net worth schedules over the register files, as\n"
        "'marvo schedule' runs them, and writes one self-contained HTML page for a person\n"
        "to read or bring to the bank. Page one answers: the month free of debt, the\n"
        "interest paid before and after tax, Net Worth at the end, the cheapest payoff\n"
        "order and what the deferral what-if adds. Then the charts, the portfolio, each\n"
        "loan's own statement (as 'marvo statement'), the payoff orders compared (as\n"
        "compare-payoff), the deferral what-if (as what-if deferral), the year lines and\n"
        "totals of each schedule, and the assumptions. Money reads $1,234.56; --start names\n"
        "the months (Dec 2029); --inflation adds today's dollars; --extra is paid in the\n"
        "debt schedule and the comparison; --withdrawal-tax-rate prices the what-if's\n"
        "deferred tax as 'marvo what-if deferral' does (default: the --tax-rate). The page\n"
        "is headed by --title NAME, or else by the folder's own name (never its path); it\n"
        "needs nothing else (no script, nothing fetched) and prints on A4 or Letter with\n"
        "page numbers. Without -o, or with -o -, it goes to the standard output; a FILE\n"
        "that is a terminal, a pipe or a device is written into, not replaced. A FILE the\n"
        "run reads, or one of marvo's own files (debt.mrv, marvo.hlp...), is refused.\n"
        "--simulate adds a fan chart of Net Worth over 10000 paths (seed 1) of returns\n"
        "from SOURCE, as 'marvo simulate networth' draws them.\n"
        "\n"
        "Examples over 'marvo init --example': thirty years at a 28% tax rate, the car\n"
        "loan's payment moved on at 250; then from January 2027 with 3% inflation:\n"
        "  marvo report --months 360 --tax-rate 28 --paid-off 'Car loan=250' -o a.html\n"
        "  marvo report --start 2027-01 --inflation 3 --extra 200 --title Ours -o b.html\n"
        "  marvo report --simulate lognormal:15 -o c.html\n"
        "and with the deferred tax paid at 15% on withdrawal:\n"
        "  marvo report --tax-rate 28 --withdrawal-tax-rate 15 -o d.html");
    add_schedule_options(*report, options->run);
    options->output_option =
        report
            ->add_option("-o,--output", options->output,
                         "Write the page to FILE (replaced whole, or not at all)")
            ->type_name("FILE");
    options->withdrawal_option =
        report
            ->add_option("--withdrawal-tax-rate", options->withdrawal_percent,
                         "Tax on withdrawal, per cent (default: --tax-rate)")
            ->type_name("PERCENT");
    options->title_option = report
                                ->add_option("--title", options->title,
                                             "Name the plan NAME (default: its folder's own name)")
                                ->type_name("NAME");
    report
        ->add_option("--simulate", options->simulate,
                     "Add a fan chart of Net Worth, returns from SOURCE")
        ->type_name("SOURCE");
    return {report, [options] { return run_report(*options); }};
}
