/*
 * Prints a schedule into a window it neither opens nor closes, so that window has to outlive the
 * observer. A year line leaves the heading colour set, and new_page or start puts the page colour
 * back before more rows are printed. Of the steps that return a walk_step, only year can ask for a
 * stop.
 */
#include "amort/schedule_window.hpp"

#include "amort/schedule_text.hpp"
#include "screen/prompts.hpp"

schedule_window::schedule_window(window* w, int heading_attr, int page_attr)
    : w_(w), page_attr_(page_attr), out_(w), heading_attr_(heading_attr) {}

walk_step schedule_window::start(const schedule_record& r) {
    wn_color(w_, page_attr_);
    print_schedule_record(out_, r);
    // The answer is dropped, so Q does not end the run here; it does at a year line.
    key_prompt('C');
    return walk_step::go_on;
}

void schedule_window::new_page(schedule_kind kind) {
    // The clearing comes first, or it would wipe the header printed below.
    wn_clr(w_);
    wn_color(w_, heading_attr_);
    print_schedule_header(out_, kind);
    wn_color(w_, page_attr_);
}

walk_step schedule_window::row(const schedule_record& r) {
    print_schedule_record(out_, r);
    return walk_step::go_on;
}

walk_step schedule_window::year(const schedule_record& r) {
    wn_color(w_, heading_attr_);
    print_schedule_record(out_, r);
    const int answer = key_prompt('Q');
    return answer == 'q' || answer == 'Q' ? walk_step::stop : walk_step::go_on;
}

void schedule_window::totals(const schedule_record& r) {
    print_schedule_record(out_, r);
    key_prompt('C');
}
