// `marvo schedule debt|invest|networth`: a schedule's lines, or its figures as CSV, from
// the register files, without the screen and without its pauses.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/frame/cli_commands.hpp"
#include "cli/schedules/csv_fields.hpp"
#include "cli/schedules/run_options.hpp"
#include "cli/schedules/schedule_walk.hpp"
#include "cli/schedules/screen_lines.hpp"

namespace {

struct schedule_options {
    std::string schedule;
    std::string format = "text";
    run_options run;
};

void put_line(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// The lines the output window shows, the header once, each event where its window opens.
class text_output final : public schedule_observer {
  public:
    void print(std::string_view text) override { lines_.print(text); }
    void new_page() override { lines_.end_line(); }
    schedule_printer& header() override {
        if (header_shown_)
            return discard_;
        header_shown_ = true;
        return lines_;
    }
    void event(const schedule_event& e) override {
        if (e.kind == event_kind::guard)
            return;  // its text is printed as the screen prints it
        lines_.end_line();
        put_line("  " + e.text);
    }
    void record(const schedule_record&) override {}
    // The closing line ends without a line break.
    void finish() { lines_.end_line(); }

  private:
    screen_lines lines_{put_line};
    discard_printer discard_;
    bool header_shown_ = false;
};

// One CSV row per month, year line and the totals; the month's events in its note.
class csv_output final : public schedule_observer {
  public:
    explicit csv_output(schedule_kind kind) : columns_(schedule_columns(kind)) {
        std::string line = "kind,month";
        for (std::string_view column : columns_)
            line += "," + csv_field(column);
        put_line(line + ",note");
    }
    void print(std::string_view) override {}
    bool takes_text() const override { return false; }
    void new_page() override {}
    schedule_printer& header() override { return discard_; }
    void event(const schedule_event& e) override { note_ += (note_.empty() ? "" : "; ") + e.text; }
    void record(const schedule_record& r) override {
        static constexpr const char* kinds[] = {"month", "year", "total", "start"};
        std::string line = kinds[static_cast<int>(r.kind)];
        line += "," + std::to_string(r.month);
        for (std::size_t c = 0; c < columns_.size(); ++c)
            line += "," + csv_number(r.figures[c]);
        put_line(line + "," + csv_field(note_));
        note_.clear();
    }

  private:
    std::vector<std::string_view> columns_;
    discard_printer discard_;
    std::string note_;
};

int run_schedule(const schedule_options& options) {
    const schedule_kind kind = schedule_kind_named(options.schedule);
    if (options.format != "text" && options.format != "csv")
        throw usage_failure("--format " + options.format + ": give text or csv");
    const schedule_input input = read_schedule_input(kind, options.run);
    if (options.format == "csv") {
        csv_output out(kind);
        walk_schedule(input, out);
    } else {
        text_output out;
        walk_schedule(input, out);
        out.finish();
    }
    return cli_ok;
}

}  // namespace

cli_command add_schedule_command(CLI::App& marvo) {
    auto options = std::make_shared<schedule_options>();
    CLI::App* schedule =
        marvo.add_subcommand("schedule", "Print a schedule's lines, or its figures as CSV");
    schedule->footer(
        "Runs the debt, investment or net worth schedule over the register files as the\n"
        "screens run it, without pauses: every paid-off window is answered by --paid-off\n"
        "(keep: the payment it shows) and every advisory is told on a line of its own. By\n"
        "default every loan and investment that holds something takes part.");
    schedule->add_option("SCHEDULE", options->schedule, "debt, invest or networth")
        ->type_name("")
        ->required();
    add_schedule_options(*schedule, options->run);
    schedule->add_option("--format", options->format, "text (the screen's lines) or csv")
        ->type_name("FORMAT")
        ->capture_default_str();
    return {schedule, [options] { return run_schedule(*options); }};
}
