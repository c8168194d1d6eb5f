// A schedule's output window as an observer of its walk: a page a year, the header in the
// heading colour, the pause at each year's end (Q stops the run) and the closing totals.
#pragma once

#include "amort/schedule_walk.hpp"
#include "amort/window_printer.hpp"

class schedule_window : public schedule_observer {
  public:
    // The rows are printed in the page colour, the header and year lines in the heading's.
    schedule_window(window* w, int heading_attr, int page_attr);

    walk_step start(const schedule_record& r) override;
    void new_page(schedule_kind kind) override;
    walk_step row(const schedule_record& r) override;
    walk_step year(const schedule_record& r) override;
    // In the window's current attribute: the heading colour after a year line.
    void totals(const schedule_record& r) override;

  protected:
    window* w_;
    int page_attr_;

  private:
    window_printer out_;
    int heading_attr_;
};
