// What a report takes from one walk of a schedule: the figures at the end of each year and
// of the last month, and the totals, as the walk tells them to its observers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/schedules/schedule_walk.hpp"

struct year_figures {
    schedule_kind kind = schedule_kind::debt;
    // The debt schedule's year lines; for the other two, which print only a mark at a
    // year's end, the month row before the mark.
    std::vector<schedule_record> years;
    // The last month's row, when the run did not end on a year's end.
    std::optional<schedule_record> last_month;
    schedule_record totals;
    std::vector<schedule_event> events;
};

// Follows a walk and keeps its year figures; takes no text.
class year_figures_observer final : public schedule_observer {
  public:
    explicit year_figures_observer(schedule_kind kind) { figures.kind = kind; }

    void print(std::string_view) override {}
    bool takes_text() const override { return false; }
    void new_page() override {}
    schedule_printer& header() override { return discard_; }
    void event(const schedule_event& e) override;
    void record(const schedule_record& r) override;

    year_figures figures;

  private:
    discard_printer discard_;
    std::optional<schedule_record> month_;
};

year_figures walk_year_figures(const schedule_input& input);
