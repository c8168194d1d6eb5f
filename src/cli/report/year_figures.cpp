#include "cli/report/year_figures.hpp"

void year_figures_observer::event(const schedule_event& e) {
    if (e.kind != event_kind::guard || figures.events.empty() ||
        figures.events.back().text != e.text)
        figures.events.push_back(e);
}

void year_figures_observer::record(const schedule_record& r) {
    switch (r.kind) {
        case record_kind::month:
            month_ = r;
            return;
        case record_kind::year:
            if (figures.kind == schedule_kind::debt)
                figures.years.push_back(r);
            else if (month_)
                figures.years.push_back(*month_);
            month_.reset();
            return;
        case record_kind::total:
            figures.last_month = month_;
            month_.reset();
            figures.totals = r;
            return;
    }
}

year_figures walk_year_figures(const schedule_input& input) {
    year_figures_observer observer(input.kind);
    walk_schedule(input, observer);
    return std::move(observer.figures);
}
