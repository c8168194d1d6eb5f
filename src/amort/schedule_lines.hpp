// A schedule's lines as its output window shows them, without the window, for a text that
// has no screen (the command line's): the header once, each event's line where its window
// opens, and every text cut into lines where the window breaks them. What passes the
// window's 72 columns is dropped, or a terminal's 80 for rows the window never shows (with
// their dates, or with the balances in today's dollars below the year lines).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "amort/schedule_text.hpp"
#include "amort/schedule_walk.hpp"

// Where the lines go, each without its line break; blank lines are left out.
class schedule_line_sink {
  public:
    virtual void line(std::string_view text) = 0;
    // A paid-off or advisory event's line, never cut: it holds an entry's name as it was
    // read, for the sink to show as its output must.
    virtual void event_line(std::string_view text) = 0;
    virtual ~schedule_line_sink() = default;
};

class schedule_lines final : public schedule_observer {
  public:
    static constexpr std::size_t window_width = 72;
    static constexpr std::size_t terminal_width = 80;

    schedule_lines(const schedule_input& input, schedule_line_sink& sink);

    walk_step start(const schedule_record& r) override;
    void new_page(schedule_kind kind) override;
    void event(const schedule_event& e) override;
    walk_step row(const schedule_record& r) override;
    walk_step year(const schedule_record& r) override;
    // The closing line ends without a line break.
    void totals(const schedule_record& r) override;

  private:
    // The window's lines: a line break starts a line, a cleared window ends one.
    class cut_lines final : public schedule_printer {
      public:
        cut_lines(schedule_line_sink& sink, std::size_t width) : sink_(sink), width_(width) {}
        void print(std::string_view text) override;
        void end_line();

      private:
        schedule_line_sink& sink_;
        std::size_t width_;
        std::string line_;
        std::size_t column_ = 0;  // counts what was printed, also past the edge
    };

    walk_step print(const schedule_record& r);

    schedule_line_sink& sink_;
    cut_lines lines_;
    bool dated_;
    bool header_shown_ = false;
    bool started_ = false;
    // The notices, and whatever else is told before the start, printed after it.
    std::vector<std::string> notices_;
};
