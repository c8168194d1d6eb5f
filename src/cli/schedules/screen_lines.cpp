/*
 * Cuts printed text into lines and clips them to the width. An unfinished line is held between
 * calls, so it may arrive in pieces, and the last one goes out only when end_line is called.
 */
#include "cli/schedules/screen_lines.hpp"

void screen_lines::print(std::string_view text) {
    for (;;) {
        const std::size_t line_break = text.find('\n');
        const std::string_view part = text.substr(0, line_break);
        if (column_ < width_)
            line_.append(part.substr(0, width_ - column_));
        column_ += part.size();
        if (line_break == std::string_view::npos)
            return;
        end_line();
        text.remove_prefix(line_break + 1);
    }
}

void screen_lines::end_line() {
    if (!line_.empty())
        line_out_(line_);
    line_.clear();
    column_ = 0;
}
