// The report's section of the plan's dated events, and their marks on the charts.
#include <algorithm>
#include <string>

#include "cli/report/money_text.hpp"
#include "cli/report/report_sections.hpp"

namespace {

// The event's words without the "Plan YYYY-MM: " the schedules' lines start with, its
// date being the table's own column.
std::string event_words(const std::string& text) {
    const std::size_t colon = text.find(": ");
    return text.starts_with("Plan ") && colon != std::string::npos ? text.substr(colon + 2) : text;
}

const char* short_name(plan_event_kind kind) {
    switch (kind) {
        case plan_event_kind::lump_sum:
            return "lump sum";
        case plan_event_kind::rate:
            return "new rate";
        case plan_event_kind::payment:
            return "new payment";
        case plan_event_kind::contribution:
            return "new contribution";
        case plan_event_kind::withdraw:
            break;
    }
    return "withdrawals";
}

}  // namespace

report_section plan_section(const report_run& run) {
    report_section section{"plan", "The plan", {}, {}, {}};
    section.paragraphs.push_back(
        "The dated events of the plan file, each applied at the start of its month, in the "
        "file's order within a month; the schedules' tables below show what each did.");
    report_table events{"The plan's events", {"When", "Event"}, {false, false}, {}, {}};
    for (const auto& [line, text] : run.plan_left_out)
        events.rows.push_back({"before the start", event_words(text) + ", not applied"});
    for (const plan_event& e : run.input.events)
        events.rows.push_back({month_of_run(e.month, run.input.start), event_words(e.text)});
    section.tables.push_back(std::move(events));
    return section;
}

std::vector<chart_mark> plan_marks(const report_run& run, bool loans, bool investments) {
    std::vector<chart_mark> marks;
    const calendar_month start = run.input.start;
    const double origin = start.given() ? start.year + (start.month - 1) / 12.0 : 0.0;
    for (const plan_event& e : run.input.events) {
        if (on_a_loan(e.kind) ? !loans : !investments)
            continue;
        // At the start of its month: where the month before ends.
        const double year = origin + (e.month - 1) / 12.0;
        const std::string label =
            std::string(short_name(e.kind)) + " " + month_of_run(e.month, start);
        // One mark a month and kind: two loans' new rates in one month are one event here.
        if (std::none_of(marks.begin(), marks.end(),
                         [&](const chart_mark& m) { return m.label == label; }))
            marks.push_back({year, label});
    }
    return marks;
}
