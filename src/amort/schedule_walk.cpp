#include "amort/schedule_walk.hpp"

#include "amort/debt_schedule_math.hpp"
#include "amort/net_worth_math.hpp"

namespace {

// The month steps name an entry by reference into the run's working copy; the caller's
// handler is told its index there.
class indexed_handler final : public debt_payoff_handler, public net_worth_handler {
  public:
    indexed_handler(schedule_handler& handler, const amort_debt* debts, const amort_invest* invests)
        : handler_(handler), debts_(debts), invests_(invests) {}

    void paid_off(amort_debt& entry) override {
        handler_.paid_off(static_cast<int>(&entry - debts_), entry);
    }
    void capital_advisory(const amort_invest& entry) override {
        handler_.capital_advisory(static_cast<int>(&entry - invests_), entry);
    }
    void contribution_advisory(const amort_invest& entry) override {
        handler_.contribution_advisory(static_cast<int>(&entry - invests_), entry);
    }

  private:
    schedule_handler& handler_;
    const amort_debt* debts_;
    const amort_invest* invests_;
};

// A record of the given figures, in their columns from the first on.
template <typename... Figures>
schedule_record record_of(schedule_kind schedule, record_kind kind, int month, Figures... figures) {
    schedule_record r{schedule, kind, month, {figures...}, {}, nullptr};
    r.shown = static_cast<std::uint16_t>((1U << sizeof...(Figures)) - 1U);
    return r;
}

// Writes a month's figures over the last month's, in their columns from the first on.
template <typename... Figures>
void set_figures(schedule_record& r, Figures... figures) {
    std::size_t c = 0;
    ((r.figures[c++] = figures), ...);
}

void show_figure(schedule_record& r, std::size_t column, double value) {
    r.figures[column] = value;
    r.shown = static_cast<std::uint16_t>(r.shown | 1U << column);
}

// Each guard's text as an event, without the line break and blanks the screen prints.
void tell_guards(schedule_observer& observer, const schedule_guards& guards) {
    for (int g = 0; g < guards.count; ++g) {
        std::string text = guards.texts[static_cast<std::size_t>(g)];
        text.erase(0, text.find_first_not_of("\n "));
        text.erase(text.find_last_not_of(' ') + 1);
        observer.event({event_kind::guard, text});
    }
}

// Each schedule's part of the walk: its run, how a month is stepped and what its records
// show. The walk itself (pages, pauses, stops, totals) is walk_months, once for all three.
struct debt_months {
    static constexpr schedule_kind kind = schedule_kind::debt;
    debt_run run;

    explicit debt_months(const schedule_input& input)
        : run(start_debt_run(input.debts, input.last_debt, input.tax_rate)) {}
    double start_figure() const { return run.debt; }
    std::int16_t& page_rows() { return run.month_of_year; }
    indexed_handler events(schedule_handler& h) const { return {h, run.entries.data(), nullptr}; }
    void step(schedule_record& r, indexed_handler& events, schedule_observer&) {
        const debt_month_row row = step_debt_month(run, events);
        set_figures(r, row.debt, row.month.payment, row.month.principal, row.month.interest,
                    row.month.tax_saving, row.aat_rate);
    }
    schedule_record year(int m) const {
        return record_of(kind, record_kind::year, m, run.debt, run.year.payment, run.year.principal,
                         run.year.interest, run.year.tax_saving, aat_rate(run.year, run.debt));
    }
    schedule_record totals(int last_month) const {
        schedule_record r = record_of(kind, record_kind::total, last_month, 0.0, run.run.payment,
                                      run.run.principal, run.run.interest, run.run.tax_saving);
        r.shown = static_cast<std::uint16_t>(r.shown & ~1U);  // no Debt on the totals
        return r;
    }
};

struct invest_months {
    static constexpr schedule_kind kind = schedule_kind::invest;
    invest_run run;
    schedule_guards guards{};  // of the last month, once any fired

    explicit invest_months(const schedule_input& input)
        : run(start_invest_run(input.invests, input.last_invest, input.tax_rate)) {}
    double start_figure() const { return run.net_worth; }
    std::int16_t& page_rows() { return run.line_counter; }
    indexed_handler events(schedule_handler& h) const { return {h, nullptr, run.entries.data()}; }
    void step(schedule_record& r, indexed_handler& events, schedule_observer& observer) {
        const invest_month_row row = step_invest_month(run, events);
        set_figures(r, row.net_worth, row.capital_total, row.month_contribution, row.month_interest,
                    row.matching_total, row.tax_deferral);
        if (row.guards.fired()) {
            guards = row.guards;
            r.guards = &guards;
            tell_guards(observer, guards);
        }
    }
    schedule_record year(int m) const { return record_of(kind, record_kind::year, m); }
    schedule_record totals(int last_month) const {
        schedule_record r = record_of(kind, record_kind::total, last_month, run.net_worth);
        show_figure(r, 6, run.total_contribution);
        show_figure(r, 7, run.total_matching);
        show_figure(r, 8, run.total_contribution);
        show_figure(r, 9, run.net_worth - run.total_contribution);
        return r;
    }
};

struct net_worth_months {
    static constexpr schedule_kind kind = schedule_kind::net_worth;
    net_worth_run run;
    schedule_guards guards{};

    explicit net_worth_months(const schedule_input& input)
        : run(start_net_worth_run(input.invests, input.last_invest, input.debts, input.last_debt,
                                  input.tax_rate)) {}
    double start_figure() const { return run.net_worth; }
    std::int16_t& page_rows() { return run.month_of_year; }
    indexed_handler events(schedule_handler& h) const {
        return {h, run.debts.data(), run.invests.data()};
    }
    void step(schedule_record& r, indexed_handler& events, schedule_observer& observer) {
        const net_worth_row row = step_net_worth_month(run, events);
        set_figures(r, row.net_worth, row.capital, row.matching, row.tax_defer, row.debt,
                    row.tax_saving);
        if (row.guards.fired()) {
            guards = row.guards;
            r.guards = &guards;
            tell_guards(observer, guards);
        }
    }
    schedule_record year(int m) const { return record_of(kind, record_kind::year, m); }
    schedule_record totals(int last_month) const {
        schedule_record r = record_of(kind, record_kind::total, last_month, run.net_worth);
        show_figure(r, 6, run.total_contribution);
        show_figure(r, 7, run.total_matching);
        show_figure(r, 8, run.total_payment);
        show_figure(r, 9, run.total_contribution + run.total_payment);
        show_figure(r, 10, run.net_worth - run.total_contribution - run.total_payment);
        return r;
    }
};

template <typename Months>
void walk_months(Months& months, const schedule_input& input, indexed_handler& events,
                 schedule_observer& observer) {
    constexpr schedule_kind kind = Months::kind;
    int last_month = 0;
    if (observer.start(record_of(kind, record_kind::start, 0, months.start_figure())) ==
        walk_step::go_on) {
        // One record for every month, its shape set once: a month writes its figures alone.
        schedule_record row = record_of(kind, record_kind::month, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        for (int m = 1; m <= input.months; ++m) {
            if (months.page_rows() == 0)
                observer.new_page(kind);
            row.month = m;
            months.step(row, events, observer);
            last_month = m;
            walk_step next = observer.row(row);
            // A year ends with the page's twelfth row.
            if (months.page_rows() == 12) {
                if (observer.year(months.year(m)) == walk_step::stop)
                    next = walk_step::stop;
                months.page_rows() = 0;
            }
            if (next == walk_step::stop || (row.guards != nullptr && row.guards->fired()))
                break;
        }
    }
    observer.totals(months.totals(last_month));
}

template <typename Months>
void walk(const schedule_input& input, schedule_handler& handler, schedule_observer& observer) {
    Months months(input);
    indexed_handler events = months.events(handler);
    walk_months(months, input, events, observer);
}

}  // namespace

std::vector<std::string_view> schedule_columns(schedule_kind kind) {
    switch (kind) {
        case schedule_kind::debt:
            return {"Debt", "Payment", "Principle", "Interest", "Tax Saving", "AAT Rate"};
        case schedule_kind::invest:
            return {"Net Worth",          "Capital",        "Contrib",
                    "Interest",           "Matching",       "Tax Defer",
                    "Total Contribution", "Total Matching", "Total Paid",
                    "Net Return"};
        case schedule_kind::net_worth:
            break;
    }
    return {"Net Worth",     "Capital",    "Matching",           "Tax Defer",
            "Debt",          "Tax Saving", "Total Contribution", "Total Matching",
            "Total Payment", "Total Paid", "Net Return"};
}

void walk_schedule(const schedule_input& input, schedule_handler& handler,
                   schedule_observer& observer) {
    switch (input.kind) {
        case schedule_kind::debt:
            walk<debt_months>(input, handler, observer);
            return;
        case schedule_kind::invest:
            walk<invest_months>(input, handler, observer);
            return;
        case schedule_kind::net_worth:
            walk<net_worth_months>(input, handler, observer);
            return;
    }
}
