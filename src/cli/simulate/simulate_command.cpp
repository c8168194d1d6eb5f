// `marvo simulate invest|networth`: the schedule walked over many paths of returns that
// vary (lognormal draws, a bootstrap of a returns table, or its history replayed), with
// each year's pointwise percentiles, the median path and the chance the plan held.
#include <CLI/CLI.hpp>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "amort/simulation.hpp"
#include "amort/simulation_summary.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/run_options.hpp"
#include "cli/simulate/returns_option.hpp"
#include "cli/simulate/simulate_output.hpp"
#include "cli/simulate/simulated_run.hpp"

namespace {

// Runs the invest or networth schedule over many paths of returns and prints a summary.
// add_simulate_command binds the options; after the parse, run_simulate checks them, reads the
// returns source and then the schedule, and builds from both a simulation_setup for
// simulate_request. The header printed with the summary is filled from the same choice and
// options, so that it states what was run. The stock shares rely on this order, as they need the
// returns method and the schedule's investments.
constexpr const char* default_returns = "lognormal:15";

struct simulate_options {
    std::string schedule;
    std::string format = "text";
    run_options run;
    std::string returns = default_returns;
    // Left empty unless given: read_returns_choice supplies 1 for lognormal returns and refuses
    // any given value for a table.
    std::optional<double> correlation;
    std::vector<std::string> assets;
    long long paths = 10000;
    std::uint64_t seed = 1;
    int threads = 0;  // 0: every core
    // Empty means no floor at all, which is different from a floor of 0.
    std::optional<double> floor;
};

// Runs before any file is opened, so a wrong option is reported ahead of a missing table or plan.
// Options that simulate would not use are refused instead of being dropped in silence.
void check_options(const simulate_options& o, schedule_kind kind) {
    if (kind == schedule_kind::debt)
        throw usage_failure(
            "simulate runs invest or networth: the debt schedule has no returns to vary");
    if (!o.run.plan.extra.empty())
        throw usage_failure(
            "--extra is paid in the debt schedule alone, which simulate does not run");
    if (!o.run.plan.start.empty())
        throw usage_failure("--start dates no figure of simulate: its years count from month 1");
    if (o.run.months < 1)
        throw usage_failure("--months must be at least 1 for a simulation");
    if (o.paths < 1 || o.paths > 1000000)
        throw usage_failure("--paths is outside 1 to 1000000");
    // 0 passes, as it stands for every core and is replaced when the setup is filled.
    if (o.threads < 0 || o.threads > 1024)
        throw usage_failure("--threads is outside 1 to 1024");
    // A NaN compares false with every bound, so it has to be caught by isfinite.
    if (o.floor && (!std::isfinite(*o.floor) || std::fabs(*o.floor) > 999999999.99))
        throw usage_failure("--floor is outside -999999999.99 to 999999999.99");
}

int run_simulate(const simulate_options& o) {
    const schedule_kind kind = schedule_kind_named(o.schedule);
    const output_format format = output_format_named(o.format);
    check_options(o, kind);
    const returns_choice returns = read_returns_choice(o.returns, o.correlation);
    const schedule_request request = read_schedule_request(kind, o.run);
    // last_invest is the index of the last investment taking part, so a value below 0 means none,
    // and no return could vary.
    if (request.input.last_invest < 0)
        throw cli_failure{cli_could_not,
                          "no investment takes part: a simulation varies the investments' "
                          "returns; name some with --investments"};
    simulation_setup setup;
    setup.returns = returns.model;
    // Only the first last_invest + 1 positions belong to investments taking part;
    // read_stock_shares walks exactly that many.
    setup.stock_shares =
        read_stock_shares(o.assets, request.input,
                          std::span(request.invest_positions)
                              .first(static_cast<std::size_t>(request.input.last_invest + 1)),
                          returns.model.method);
    setup.paths = o.paths;
    setup.seed = o.seed;
    setup.threads = o.threads == 0 ? all_cores() : o.threads;
    setup.failure.floor = o.floor;
    // The withdrawals of the plan are a second way for a path to fail beside the floor; the header
    // repeats this value further down.
    setup.failure.withdrawals = plan_withdraws(request.input);
    // History replays whole windows only. A table shorter than the schedule offers no start row,
    // so it is refused here before any path is walked.
    if (returns.model.method == return_method::history &&
        history_cycles(returns.model.table, request.input.months) == 0)
        throw cli_failure{cli_could_not, returns.source + " is shorter than " +
                                             std::to_string(request.input.months) +
                                             " months: give a longer table or fewer --months"};

    const simulation_summary summary = simulate_request(request, setup);

    simulation_header header;
    header.schedule = o.schedule;
    header.months = request.input.months;
    header.seed = o.seed;
    header.method = returns.model.method;
    header.source = returns.source;
    header.sha256 = returns.sha256;
    // Compares the text alone, so typing lognormal:15 counts as assumed just as leaving the option
    // out does, while lognormal:15.0 does not.
    header.assumed = o.returns == default_returns;
    header.correlation = returns.model.correlation;
    // A stated --inflation takes precedence over the table's cpi in the header. Lognormal returns
    // without it leave real_from unset, as there is no source to name.
    if (!o.run.plan.inflation.empty())
        header.real_from = "--inflation " + shown_name(o.run.plan.inflation) + " % a year";
    else if (returns.model.method != return_method::lognormal)
        header.real_from = "the table's cpi";
    header.floor = o.floor;
    header.withdrawals = setup.failure.withdrawals;
    print_simulation(header, summary, format);
    return cli_ok;
}

}  // namespace

cli_command add_simulate_command(CLI::App& marvo) {
    // Shared with the handler returned below, because the parser fills these fields only after
    // this function has ended.
    auto options = std::make_shared<simulate_options>();
    CLI::App* simulate =
        marvo.add_subcommand("simulate", "Percentiles and odds over many paths of varying returns");
    simulate->footer(
        "Walks the investment or net worth schedule once a path, as `schedule` walks it\n"
        "(contributions, matching, taxes, the loans), with each investment's fixed rate\n"
        "replaced by a return of its path. lognormal:SD draws each month's return with the\n"
        "mean of the investment's own rate and SD a yearly per cent (an assumption, not a\n"
        "forecast); bootstrap:FILE samples whole rows of a returns table in blocks of N\n"
        "years; history:FILE replays the table from every start row with a whole window.\n"
        "The percentiles are pointwise: each year ranks the paths anew. With --floor, or a\n"
        "--plan that withdraws, the chance the plan held is k of N paths with its 95 %\n"
        "(Wilson) interval: a path fails once Capital falls below the floor or a\n"
        "withdrawal cannot be met in full. The same seed prints the same bytes on any\n"
        "number of threads.\n"
        "\n"
        "Examples:\n"
        "  marvo simulate invest --months 120 --paths 2000\n"
        "  marvo simulate networth --plan plan.txt --paths 2000\n"
        "  marvo simulate networth --returns lognormal:10 --correlation 0.5 --floor 1000\n"
        "  marvo simulate invest --returns history:returns.csv --asset 1=60% --format csv");
    simulate->add_option("SCHEDULE", options->schedule, "invest or networth")
        ->type_name("")
        ->required();
    // Fills options->run, the part that read_schedule_request takes; the options after it belong
    // to the simulation.
    add_schedule_options(*simulate, options->run);
    simulate
        ->add_option("--returns", options->returns,
                     "lognormal:SD, bootstrap:FILE[,block=N] or history:FILE")
        ->type_name("SOURCE")
        ->capture_default_str();
    // Bound to an optional, which the parser leaves empty when the option is absent, so the
    // default is told in the help text alone.
    simulate
        ->add_option("--correlation", options->correlation,
                     "Of two investments' lognormal draws, 0 to 1 (default 1)")
        ->type_name("R");
    simulate
        ->add_option("--asset", options->assets,
                     "NAME=stock|bond|MIX%: the table's column it follows")
        ->type_name("NAME=ASSET");
    simulate->add_option("--paths", options->paths, "Paths to run, 1 to 1000000")
        ->type_name("N")
        ->capture_default_str();
    simulate->add_option("--seed", options->seed, "The draws' seed")
        ->type_name("S")
        ->capture_default_str();
    // Unlike its neighbours this does not capture its default, which would show in the help as 0
    // rather than as all cores.
    simulate->add_option("--threads", options->threads, "Threads to run on (default all cores)")
        ->type_name("N");
    simulate->add_option("--floor", options->floor, "A path fails once Capital falls below AMOUNT")
        ->type_name("AMOUNT");
    simulate->add_option("--format", options->format, "text, csv or json")
        ->type_name("FORMAT")
        ->capture_default_str();
    // The handler's copy of the pointer keeps the options alive until the command runs, and its
    // result is the exit status.
    return {simulate, [options] { return run_simulate(*options); }};
}
