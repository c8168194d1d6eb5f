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
#include "cli/schedules/chart_bars.hpp"
#include "cli/schedules/run_options.hpp"
#include "cli/schedules/schedule_walk.hpp"

namespace {

// The messages in run_chart and the help of --monthly write 24 out, so they must change with it.
constexpr int most_monthly = 24;

struct chart_options {
    std::string schedule;
    bool monthly = false;
    int width = 80;
    run_options run;
};

// The points of the chart: the month rows that end a year (or every month), and the last
// month run when it does not.
class chart_points final : public schedule_observer {
  public:
    chart_points(schedule_kind kind, bool monthly) : kind_(kind), monthly_(monthly) {}

    // The chart is built from records alone, so text, pages, headers and events are dropped.
    void print(std::string_view) override {}
    bool takes_text() const override { return false; }
    void new_page() override {}
    schedule_printer& header() override { return discard_; }
    void event(const schedule_event&) override {}
    void record(const schedule_record& r) override {
        if (r.kind == record_kind::month) {
            // Each month row replaces last_, so when a year or total record arrives it holds the
            // row just before.
            last_ = point_of(r, "mo. ");
            if (monthly_)
                points.push_back(last_);
            last_taken_ = monthly_;
        } else if (r.kind == record_kind::year && !monthly_) {
            // The year record supplies just the label; the figures stay those of the last month
            // row. Month 24 gives "year 2".
            last_.label = "year " + std::to_string(r.month / 12);
            points.push_back(last_);
            last_taken_ = true;
        } else if (r.kind == record_kind::total && !last_taken_ && r.month > 0) {
            // A yearly chart of 30 months has bars for year 1 and year 2, and this adds "mo. 30";
            // a run of 24 months has its last row taken already and adds nothing.
            points.push_back(last_);
        }
    }

    std::vector<chart_point> points;

  private:
    chart_point point_of(const schedule_record& r, const char* prefix) const {
        chart_point p;
        p.label = prefix + std::to_string(r.month);
        // figures is read by position, so these indexes must follow the order in which the walk
        // fills a record of each kind; an empty figure is drawn as zero.
        switch (kind_) {
            case schedule_kind::debt:
            case schedule_kind::net_worth:
                p.value = r.figures[0].value_or(0.0);
                break;
            case schedule_kind::invest:
                p.value = r.figures[1].value_or(0.0);
                p.stacked = r.figures[4].value_or(0.0);
                break;
        }
        return p;
    }

    schedule_kind kind_;
    bool monthly_;
    discard_printer discard_;
    chart_point last_;
    // True at first, so that a run without a month row adds no empty point at its total.
    bool last_taken_ = true;
};

// Block eighths where the locale's characters are UTF-8.
bool utf8_locale() {
    // A program starts in the C locale; without this call nl_langinfo would not report the
    // character set of the user's environment.
    if (std::setlocale(LC_CTYPE, "") == nullptr)
        return false;
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The investment title doubles as the key to the two bar characters, so it has to name those that
// right_bar draws.
const char* chart_title(schedule_kind kind, bool unicode, bool monthly) {
    switch (kind) {
        case schedule_kind::debt:
            return monthly ? "Debt at the end of each month" : "Debt at the end of each year";
        case schedule_kind::invest:
            if (unicode)
                return monthly ? "Capital (\u2588) with Matching (\u2591) at the end of each month"
                               : "Capital (\u2588) with Matching (\u2591) at the end of each year";
            return monthly ? "Capital (#) with Matching (+) at the end of each month"
                           : "Capital (#) with Matching (+) at the end of each year";
        case schedule_kind::net_worth:
            break;
    }
    return monthly ? "Net Worth at the end of each month" : "Net Worth at the end of each year";
}

int run_chart(const chart_options& options) {
    const schedule_kind kind = schedule_kind_named(options.schedule);
    // Both checks come before read_schedule_input, so a wrong option is reported without reading
    // or walking anything.
    if (options.width < 40 || options.width > 1000)
        throw usage_failure("--width " + std::to_string(options.width) +
                            " is out of range: give 40 to 1000 columns");
    if (options.monthly && options.run.months > most_monthly)
        throw usage_failure("--monthly charts at most 24 months; give --months 24 or fewer");
    const schedule_input input = read_schedule_input(kind, options.run);
    chart_points points(kind, options.monthly);
    // The whole walk is finished before drawing, since the scale depends on the largest figure of
    // all points.
    walk_schedule(input, points);

    chart_style style;
    style.width = options.width;
    style.unicode = utf8_locale();
    style.axis = kind == schedule_kind::net_worth;
    style.stacked = kind == schedule_kind::invest;
    std::printf("%s\n", chart_title(kind, style.unicode, options.monthly));
    for (const std::string& line : chart_lines(points.points, style))
        std::printf("%s\n", line.c_str());
    return cli_ok;
}

}  // namespace

cli_command add_chart_command(CLI::App& marvo) {
    // CLI11 writes into these fields when it parses, after this function has returned; the
    // returned lambda shares ownership and keeps them alive until the run.
    auto options = std::make_shared<chart_options>();
    CLI::App* chart =
        marvo.add_subcommand("chart", "Draw a schedule's figure as bars, a year a line");
    chart->footer(
        "Draws Debt, Capital with its Matching funds, or Net Worth (negative to the left of\n"
        "an axis) at the end of every year of the schedule, or of every month with --monthly,\n"
        "in block eighths where the locale is UTF-8 and in '#' elsewhere.");
    chart->add_option("SCHEDULE", options->schedule, "debt, invest or networth")
        ->type_name("")
        ->required();
    add_schedule_options(*chart, options->run);
    chart->add_flag("--monthly", options->monthly, "A bar for every month (at most 24 months)");
    chart->add_option("--width", options->width, "The columns of every line")
        ->type_name("N")
        ->capture_default_str();
    return {chart, [options] { return run_chart(*options); }};
}
