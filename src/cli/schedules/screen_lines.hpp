// The lines an output window would show for a schedule's texts, without the window: a line
// break starts a line, and what passes the window's 72 columns is dropped (or a terminal's
// 80, for lines the window never shows: rows with their dates).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "amort/schedule_text.hpp"

class screen_lines final : public schedule_printer {
  public:
    static constexpr std::size_t window_width = 72;
    static constexpr std::size_t terminal_width = 80;

    // Each line that holds anything goes to `line`; blank lines are left out.
    explicit screen_lines(std::function<void(std::string_view)> line,
                          std::size_t width = window_width)
        : line_out_(std::move(line)), width_(width) {}

    void print(std::string_view text) override;
    // Ends the line being printed, as a cleared window does.
    void end_line();

  private:
    std::function<void(std::string_view)> line_out_;
    std::size_t width_;
    std::string line_;
    std::size_t column_ = 0;  // counts what was printed, also past the edge
};
