// `marvo chart debt|invest|networth`: the figure a person watches in a schedule, one bar
// for each year (or each month of a short run).
#include <langinfo.h>

#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/frame/cli_commands.hpp"
#include "cli/schedules/answered_walk.hpp"
#include "cli/schedules/chart_bars.hpp"
#include "cli/schedules/run_options.hpp"
#include "cli/schedules/schedule_fields.hpp"

namespace {

// The usage message in run_chart and the help of --monthly spell this limit out as 24, so the
// three change together.
constexpr int most_monthly = 24;

struct chart_options {
    std::string schedule;
    bool monthly = false;
    bool real = false;
    int width = 80;
    run_options run;
};

// The points of the chart: the month rows that end a year (or every month), and the last
// month run when it does not.
class chart_points final : public schedule_observer {
  public:
    chart_points(schedule_kind kind, bool monthly, bool real)
        : kind_(kind), monthly_(monthly), real_(real) {}

    // The run's notice, for the line after the title.
    void event(const schedule_event& e) override {
        // Paid-off and advisory events are dropped here, as a chart has no line to show them on.
        if (e.kind == event_kind::notice)
            notice = e.text;
    }
    // Each month's point is kept in last_ whether or not it is charted, since year and totals take
    // their figures from it and not from their own record. A year's last row must therefore arrive
    // before the year call.
    walk_step row(const schedule_record& r) override {
        last_ = point_of(r, "mo. ");
        if (monthly_)
            points.push_back(last_);
        // Without --monthly the month stays pending until year takes it. If years close at months
        // 12 and 24 and the run ends at 30, month 30 is still pending, and totals adds it under
        // its month label.
        last_taken_ = monthly_;
        return walk_step::go_on;
    }
    // Relabels the point of the latest row: month 24 without a start becomes "year 2". With
    // --monthly that month already has its bar, so nothing is added.
    walk_step year(const schedule_record& r) override {
        if (!monthly_) {
            // With a start the year is the calendar's, that of the year's last month.
            last_.label = r.date.given() ? std::to_string(r.date.year)
                                         : "year " + std::to_string(r.month / 12);
            points.push_back(last_);
            last_taken_ = true;
        }
        return walk_step::go_on;
    }
    void totals(const schedule_record& r) override {
        if (!last_taken_ && r.month > 0)
            points.push_back(last_);
    }

    std::vector<chart_point> points;
    std::string notice;

  private:
    chart_point point_of(const schedule_record& r, const char* prefix) const {
        chart_point p;
        p.label = r.date.given() ? date_text(r.date) : prefix + std::to_string(r.month);
        // The real figures are those of real_columns: Debt; Net Worth, Capital, Matching;
        // Net Worth, Debt.
        switch (kind_) {
            case schedule_kind::debt:
            case schedule_kind::net_worth:
                p.value = real_ ? r.real[0] : r.figures[0];
                break;
            case schedule_kind::invest:
                // The two arrays are laid out differently: matching is figures[4] but real[2], so
                // one index cannot serve both.
                p.value = real_ ? r.real[1] : r.figures[1];
                p.stacked = real_ ? r.real[2] : r.figures[4];
                break;
        }
        return p;
    }

    schedule_kind kind_;
    bool monthly_;
    bool real_;
    chart_point last_;
    // True at first, so that a walk which shows no month adds nothing in totals, where last_ would
    // still be an empty point.
    bool last_taken_ = true;
};

// Block eighths where the locale's characters are UTF-8.
bool utf8_locale() {
    // A program starts in the "C" locale, so the environment's must be loaded before nl_langinfo
    // can report its character set. Only LC_CTYPE is set, which leaves the decimal point of
    // printed figures alone. A null result means the environment's locale could not be set, and
    // the chart falls back to '#'.
    if (std::setlocale(LC_CTYPE, "") == nullptr)
        return false;
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

std::string chart_title(schedule_kind kind, bool unicode, bool monthly, bool real) {
    std::string title;
    switch (kind) {
        case schedule_kind::debt:
            title = "Debt";
            break;
        case schedule_kind::invest:
            // The marks named here are those right_bar draws for the value and the stacked figure,
            // so the two must change together.
            title = unicode ? "Capital (\u2588) with Matching (\u2591)"
                            : "Capital (#) with Matching (+)";
            break;
        case schedule_kind::net_worth:
            title = "Net Worth";
            break;
    }
    if (real)
        title += " in today's dollars";
    return title + (monthly ? " at the end of each month" : " at the end of each year");
}

int run_chart(const chart_options& options) {
    const schedule_kind kind = schedule_kind_named(options.schedule);
    // chart_lines spends 8 columns on the label, 14 on the figure and 2 on spaces, so a width of
    // 40 still leaves 16 for the bars.
    if (options.width < 40 || options.width > 1000)
        throw usage_failure("--width " + std::to_string(options.width) +
                            " is out of range: give 40 to 1000 columns");
    if (options.monthly && options.run.months > most_monthly)
        throw usage_failure("--monthly charts at most 24 months; give --months 24 or fewer");
    // True when just one of the two options is given; options.real then tells which one is
    // missing.
    if (options.real != !options.run.plan.inflation.empty())
        throw usage_failure(options.real ? "--real needs --inflation PERCENT to deflate by"
                                         : "--inflation on a chart draws with --real");
    const schedule_request request = read_schedule_request(kind, options.run);
    // The points are collected through the whole walk before a bar is drawn, because the scale
    // depends on the largest of them.
    chart_points points(kind, options.monthly, options.real);
    walk_answered(request, points);

    chart_style style;
    style.width = options.width;
    style.unicode = utf8_locale();
    style.axis = kind == schedule_kind::net_worth;
    style.stacked = kind == schedule_kind::invest;
    std::printf("%s\n", chart_title(kind, style.unicode, options.monthly, options.real).c_str());
    if (!points.notice.empty())
        std::printf("%s\n", points.notice.c_str());
    for (const std::string& line : chart_lines(points.points, style))
        std::printf("%s\n", line.c_str());
    return cli_ok;
}

}  // namespace

// The parser writes into these fields when it parses, after this function has returned. The
// callback's copy of the shared pointer keeps them alive until then.
cli_command add_chart_command(CLI::App& marvo) {
    auto options = std::make_shared<chart_options>();
    CLI::App* chart =
        marvo.add_subcommand("chart", "Draw a schedule's figure as bars, a year a line");
    chart->footer(
        "Draws Debt, Capital with its Matching funds, or Net Worth (negative to the left of\n"
        "an axis) at the end of every year of the schedule, or of every month with --monthly,\n"
        "in block eighths where the locale is UTF-8 and in '#' elsewhere. With --start the\n"
        "bars are labelled with calendar years (or months); --real --inflation PERCENT draws\n"
        "the figures in today's dollars; --extra pays more on the debt each month.\n"
        "\n"
        "Example:\n"
        "  marvo chart debt --extra 200 --start 2027-01 --real --inflation 3");
    chart->add_option("SCHEDULE", options->schedule, "debt, invest or networth")
        ->type_name("")
        ->required();
    add_schedule_options(*chart, options->run);
    chart->add_flag("--monthly", options->monthly, "A bar for every month (at most 24 months)");
    chart->add_flag("--real", options->real, "The figures in today's dollars (with --inflation)");
    chart->add_option("--width", options->width, "The columns of every line")
        ->type_name("N")
        ->capture_default_str();
    return {chart, [options] { return run_chart(*options); }};
}
