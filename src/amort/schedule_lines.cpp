/*
 * Turns the callbacks of a schedule walk into lines for a sink. Records and the header go through
 * lines_, which holds text until a line break or end_line and cuts it at the width. Event texts go
 * straight to the sink, so end_line runs first to keep them in order.
 */
#include "amort/schedule_lines.hpp"

schedule_lines::schedule_lines(const schedule_input& input, schedule_line_sink& sink)
    : sink_(sink),
      lines_(sink, input.start.given() || input.inflation ? terminal_width : window_width),
      dated_(input.start.given()) {}

walk_step schedule_lines::start(const schedule_record& r) {
    const walk_step next = print(r);
    started_ = true;
    // A notice about the run is its first line after the starting one.
    for (const std::string& text : notices_) {
        lines_.end_line();
        sink_.event_line("  " + text);
    }
    notices_.clear();
    return next;
}

void schedule_lines::new_page(schedule_kind kind) {
    // A year's line has no line break and is still held when the next page starts.
    lines_.end_line();
    if (!header_shown_)
        print_schedule_header(lines_, kind, dated_);
    header_shown_ = true;
}

void schedule_lines::event(const schedule_event& e) {
    if (e.kind == event_kind::guard)
        return;  // its text is printed before the row, as the window prints it
    if (e.kind == event_kind::notice || !started_) {
        notices_.push_back(e.text);
        return;
    }
    lines_.end_line();
    sink_.event_line("  " + e.text);
}

walk_step schedule_lines::row(const schedule_record& r) {
    return print(r);
}

walk_step schedule_lines::year(const schedule_record& r) {
    return print(r);
}

void schedule_lines::totals(const schedule_record& r) {
    print(r);
    lines_.end_line();
}

walk_step schedule_lines::print(const schedule_record& r) {
    print_schedule_record(lines_, r);
    return walk_step::go_on;
}

void schedule_lines::cut_lines::print(std::string_view text) {
    for (;;) {
        const std::size_t line_break = text.find('\n');
        const std::string_view part = text.substr(0, line_break);
        // Dropped text still counts: at width 72 and column 70, five characters append two and
        // leave column 75. The next part then appends nothing, and the unsigned subtraction cannot
        // wrap.
        if (column_ < width_)
            line_.append(part.substr(0, width_ - column_));
        column_ += part.size();
        if (line_break == std::string_view::npos)
            return;
        end_line();
        text.remove_prefix(line_break + 1);
    }
}

void schedule_lines::cut_lines::end_line() {
    // Nothing is held after a line break, so a further call sends no blank line.
    if (!line_.empty())
        sink_.line(line_);
    line_.clear();
    column_ = 0;
}
