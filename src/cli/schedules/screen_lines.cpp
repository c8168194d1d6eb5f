#include "cli/schedules/screen_lines.hpp"

void screen_lines::print(std::string_view text) {
    for (char ch : text) {
        if (ch == '\n') {
            end_line();
            continue;
        }
        if (column_++ < width_)
            line_ += ch;
    }
}

void screen_lines::end_line() {
    if (!line_.empty())
        line_out_(line_);
    line_.clear();
    column_ = 0;
}
