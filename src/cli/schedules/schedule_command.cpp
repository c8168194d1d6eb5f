// `marvo schedule debt|invest|networth`: a schedule's lines, or its figures as CSV or JSON,
// from the register files, without the screen and without its pauses.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "amort/schedule_lines.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/json_writer.hpp"
#include "cli/frame/output_format.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/answered_walk.hpp"
#include "cli/schedules/csv_fields.hpp"
#include "cli/schedules/run_options.hpp"
#include "cli/schedules/schedule_fields.hpp"

namespace {

// What the parser fills for one run of the command. The schedule and format stay as typed until
// run_schedule turns them into their enums.
struct schedule_options {
    std::string schedule;
    std::string format = "text";
    run_options run;
};

// Writes by length, because a string_view need not end in a NUL.
void put_line(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// The schedule's lines on standard output, a name read from a file shown escaped.
class text_output final : public schedule_line_sink {
  public:
    void line(std::string_view text) override { put_line(text); }
    // Event texts can carry names out of a register file, so control characters in them must not
    // reach the terminal raw.
    void event_line(std::string_view text) override { put_line(shown_name(text)); }
};

// The rows of the CSV and of the JSON: one per month, year line and the totals, with the
// month's events in the note.
class row_output : public schedule_observer {
  public:
    // `raw_names`: the names in the events' notes are left as the register holds them, for
    // a writer that escapes them itself (JSON's \uXXXX), not as the terminal shows them.
    row_output(const schedule_input& input, bool raw_names)
        : fields_(schedule_fields(input)), dated_(input.start.given()), raw_names_(raw_names) {}

    // A loan's or investment's name in an event: in CSV as the text lines show it (\xHH).
    void event(const schedule_event& e) override {
        add_note(raw_names_ ? e.text : shown_name(e.text));
    }
    // What the screen shows before the first month: the starting Debt, or Net Worth.
    walk_step start(const schedule_record& r) override { return put("start", r); }
    walk_step row(const schedule_record& r) override { return put("month", r); }
    walk_step year(const schedule_record& r) override { return put("year", r); }
    void totals(const schedule_record& r) override { put("total", r); }

  protected:
    // The format's own part: it receives the finished note and must write exactly one row.
    virtual void put_row(const char* kind, const schedule_record& r, const std::string& note) = 0;

    const std::vector<schedule_field> fields_;
    const bool dated_;
    const bool raw_names_;

  private:
    // Several events before one row are joined, as "first; second".
    void add_note(const std::string& text) { note_ += (note_.empty() ? "" : "; ") + text; }
    // Clears the note after writing, so an event shows in one row and not in the following ones.
    // The answer is always go_on: the output never stops the walk.
    walk_step put(const char* kind, const schedule_record& r) {
        put_row(kind, r, note_);
        note_.clear();
        return walk_step::go_on;
    }

    std::string note_;
};

class csv_output final : public row_output {
  public:
    explicit csv_output(const schedule_input& input) : row_output(input, false) {
        std::string line = dated_ ? "kind,month,date" : "kind,month";
        for (const schedule_field& field : fields_)
            line += "," + csv_field(field.name);
        put_line(line + ",note");
    }

  private:
    void put_row(const char* kind, const schedule_record& r, const std::string& note) override {
        std::string line = kind;
        line += "," + std::to_string(r.month);
        if (dated_)
            line += "," + (r.date.given() ? date_text(r.date) : std::string());
        // A figure that is not finite is an empty field, as JSON's null, and the note says
        // why: a spreadsheet would take "inf" for text or for a number it is not.
        std::string full_note = note;
        for (const schedule_field& field : fields_) {
            const std::optional<double> value = field_value(field, r);
            const std::string why = json_figure_note(field.name, value);
            line += "," + (why.empty() ? csv_number(value) : std::string());
            if (!why.empty())
                full_note += (full_note.empty() ? "" : "; ") + why;
        }
        put_line(line + "," + csv_field(full_note));
    }
};

// One array of row objects with the CSV's fields; a figure the row does not show is left
// out, one that is not finite is null and the note says why.
class json_output final : public row_output {
  public:
    explicit json_output(const schedule_input& input) : row_output(input, true) {
        out_.begin_array();
    }
    void finish() {
        out_.end_array();
        std::fputs(out_.text().c_str(), stdout);
    }

  private:
    void put_row(const char* kind, const schedule_record& r, const std::string& note) override {
        out_.begin_object(true);
        out_.key("kind");
        out_.string(kind);
        out_.key("month");
        out_.integer(r.month);
        // Unlike the CSV, an object can simply lack the key, so a row without a date gets none.
        if (dated_ && r.date.given()) {
            out_.key("date");
            out_.string(date_text(r.date));
        }
        // A copy, since the loop below appends the reasons for single figures to the events. This
        // is also why the note is written last.
        std::string full_note = note;
        for (const schedule_field& field : fields_) {
            const std::optional<double> value = field_value(field, r);
            if (!value)
                continue;
            out_.key(field.name);
            out_.number(*value);
            // Empty when there is nothing to explain; otherwise it joins the note with the
            // separator the events use.
            const std::string why = json_figure_note(field.name, value);
            if (!why.empty())
                full_note += (full_note.empty() ? "" : "; ") + why;
        }
        out_.key("note");
        out_.string(full_note);
        out_.end_object();
    }

    json_writer out_;
};

// Both words are checked before the registers are read, so a misspelt schedule or format fails
// without touching a file.
int run_schedule(const schedule_options& options) {
    const schedule_kind kind = schedule_kind_named(options.schedule);
    const output_format format = output_format_named(options.format);
    const schedule_request request = read_schedule_request(kind, options.run);
    switch (format) {
        case output_format::text: {
            text_output out;
            // Text takes one stage more than the others: schedule_lines observes the walk and
            // passes finished lines to the sink, while the CSV and JSON outputs observe the walk
            // themselves.
            schedule_lines lines(request.input, out);
            walk_answered(request, lines);
            break;
        }
        case output_format::csv: {
            // Made after the request has been read, so a failure there leaves no lone header on
            // standard output.
            csv_output out(request.input);
            walk_answered(request, out);
            break;
        }
        case output_format::json: {
            json_output out(request.input);
            walk_answered(request, out);
            // Without this call the JSON run would print nothing.
            out.finish();
            break;
        }
    }
    return cli_ok;
}

}  // namespace

cli_command add_schedule_command(CLI::App& marvo) {
    auto options = std::make_shared<schedule_options>();
    CLI::App* schedule =
        marvo.add_subcommand("schedule", "Print a schedule's lines, or its figures as CSV or JSON");
    schedule->footer(
        "Runs the debt, investment or net worth schedule over the register files with the\n"
        "screens' arithmetic, without pauses; every advisory is told on a line of its own.\n"
        "By default every loan and investment that holds something takes part.\n"
        "The loans are paid from one monthly budget: their payments plus --extra. Each loan "
        "owing pays its own payment (or what it owes, when less), and the rest pays the first "
        "loan still owing in list order, in the same month. --paid-off answers each paid-off "
        "loan: keep leaves its payment in the budget, an AMOUNT changes the budget by AMOUNT "
        "less its payment from the next month on. A run the screens' Amortize would figure "
        "otherwise says so in one line. --start names the calendar month of "
        "month 1: rows show their dates, and CSV gains a date column. --inflation adds each "
        "balance in today's dollars (month m's figure divided by (1 + PERCENT/1200)^m): CSV "
        "gains a Real column after it, year lines and the closing lines a Real line. --plan FILE "
        "applies dated events (lump sums, rates, payments, contributions, withdrawals) at the "
        "start of their month, each shown where it takes effect (man marvo: PLAN FILES).\n"
        "\n"
        "Examples:\n"
        "  marvo schedule debt --extra 200 --start 2027-01 --format csv\n"
        "  marvo schedule networth --months 120 --inflation 3 --format json\n"
        "  marvo schedule networth --plan plan.txt --format csv");
    schedule->add_option("SCHEDULE", options->schedule, "debt, invest or networth")
        ->type_name("")
        ->required();
    add_schedule_options(*schedule, options->run);
    schedule->add_option("--format", options->format, "text (the screen's lines), csv or json")
        ->type_name("FORMAT")
        ->capture_default_str();
    return {schedule, [options] { return run_schedule(*options); }};
}
