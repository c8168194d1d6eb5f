#include "amort/schedule_walk.hpp"

#include <cmath>
#include <cstdio>
#include <span>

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
        const int index = static_cast<int>(&entry - debts_);
        // The paid-off window shows, and carries on, the loan's own payment: the extra is
        // not the loan's, and goes on by itself to the next loan that owes.
        if (index == extra_entry) {
            entry.payment = own_payment;
            extra_entry = -1;
        }
        handler_.paid_off(index, entry);
    }
    void capital_advisory(const amort_invest& entry) override {
        handler_.capital_advisory(static_cast<int>(&entry - invests_), entry);
    }
    void contribution_advisory(const amort_invest& entry) override {
        handler_.contribution_advisory(static_cast<int>(&entry - invests_), entry);
    }

    int extra_entry = -1;  // the entry paying the extra this month, until it is paid off
    double own_payment = 0.0;

  private:
    schedule_handler& handler_;
    const amort_debt* debts_;
    const amort_invest* invests_;
};

// A record of the given figures, in their columns from the first on.
template <typename... Figures>
schedule_record record_of(schedule_kind schedule, record_kind kind, int month, Figures... figures) {
    schedule_record r{schedule, kind, month, {figures...}, {}, nullptr, {}};
    r.shown = static_cast<std::uint16_t>((1U << sizeof...(Figures)) - 1U);
    return r;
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

// Writes a month's figures, in their columns from the first on, into a record whose shown
// figures are already set.
template <typename... Figures>
void put_figures(schedule_record& r, Figures... figures) {
    std::size_t c = 0;
    ((r.figures[c++] = figures), ...);
}

// The plan's events as the walk reaches them, and the withdrawals they set going.
struct plan_cursor {
    std::span<const plan_event> events;
    calendar_month start;
    std::size_t next = 0;
    std::array<double, amort_entry_count> withdrawal{};
    bool withdrawing = false;
    withdrawal_record record{};

    // The events of month m, in the plan's order.
    std::span<const plan_event> due(int m) {
        const std::size_t first = next;
        while (next < events.size() && events[next].month <= m)
            ++next;
        return events.subspan(first, next - first);
    }
    void tell(schedule_observer& observer, std::string text) const {
        observer.event({event_kind::plan, std::move(text)});
    }
    // Sets the withdrawals an investment event starts (or changes) going.
    void take(const plan_event& e, amort_invest& holding) {
        apply_invest_event(e, holding, withdrawal);
        withdrawing = withdrawing || e.kind == plan_event_kind::withdraw;
    }
    // This month's withdrawals from the holdings, each shortfall told; what was taken.
    double withdraw(std::span<amort_invest> holdings, int m, schedule_observer& observer) {
        if (!withdrawing)
            return 0.0;
        std::vector<std::string> shortfalls;
        const double taken = take_withdrawals(holdings, withdrawal, m, record, shortfalls);
        for (std::string& text : shortfalls)
            observer.event({event_kind::shortfall, std::move(text)});
        return taken;
    }
    // What the withdrawals came to over the run, told before its totals.
    void tell_totals(schedule_observer& observer) const {
        if (!withdrawing)
            return;
        char text[160];
        std::snprintf(text, sizeof text, "Withdrawn: %.2f in all", record.withdrawn);
        std::string line = text;
        if (record.shortfall_months == 0) {
            line += ", never short";
        } else {
            std::snprintf(text, sizeof text, ", short by %.2f in %d month%s, the first month %d",
                          record.short_by, record.shortfall_months,
                          record.shortfall_months == 1 ? "" : "s", record.first_shortfall);
            line += text;
            if (start.given()) {
                const calendar_month d = months_after(start, record.first_shortfall - 1);
                std::snprintf(text, sizeof text, " (%04d-%02d)", d.year, d.month);
                line += text;
            }
        }
        tell(observer, line);
    }
};

// A loan event applied to the loan, told with what a lump sum did; whether it paid the
// loan off.
bool apply_told(const plan_cursor& plan, const plan_event& e, amort_debt& loan, int m,
                double& lump_paid, schedule_observer& observer) {
    double rest = 0.0;
    const bool owed = loan.amount > 0.0;
    lump_paid += apply_loan_event(e, loan, m, rest);
    plan.tell(observer, e.text);
    // What the event did, on a line of its own beginning as the event's does ("Plan
    // 2027-03"): with a long name and a large amount one line would pass 80 columns.
    const std::string when = e.text.substr(0, e.text.find(": "));
    char text[160];
    if (e.kind == plan_event_kind::rate && e.recast) {
        std::snprintf(text, sizeof text, ": the new payment is %.2f", loan.payment);
        plan.tell(observer, when + text);
    }
    const bool paid_off = owed && loan.amount == 0.0;
    if (e.kind == plan_event_kind::lump_sum && (paid_off || !owed)) {
        if (!owed)
            std::snprintf(text, sizeof text, ": the loan owes nothing, none of it needed");
        else if (rest >= paid_off_below)
            std::snprintf(text, sizeof text, ": it pays the loan off, %.2f of it not needed", rest);
        else
            std::snprintf(text, sizeof text, ": it pays the loan off");
        plan.tell(observer, when + text);
    }
    return paid_off;
}

// How the debt schedule's months pay: chosen once per run, so a month pays no test for an
// option that was not given.
enum class debt_paying {
    own,      // each loan its own payment
    extra,    // and the extra on the first loan owing
    ordered,  // an equal budget spent in the payoff order
};

// Each schedule's part of the walk: its run, how a month is stepped and what its records
// show. The walk itself (pages, pauses, stops, totals) is walk_months, once for all three.
// A month's record is one record the walk keeps for the whole run: step fills in its
// figures, and what every month shares (its kind, which figures show, the loans) is set once.
template <debt_paying Paying>
struct debt_months {
    static constexpr schedule_kind kind = schedule_kind::debt;
    debt_run run;

    double extra;
    std::span<const int> order;

    explicit debt_months(const schedule_input& input)
        : run(start_debt_run(input.debts, input.last_debt, input.tax_rate)),
          extra(input.extra),
          order(input.payoff_order) {}
    double start_figure() const { return run.debt; }
    std::int16_t& page_rows() { return run.month_of_year; }
    indexed_handler events(schedule_handler& h) const { return {h, run.entries.data(), nullptr}; }
    std::span<const amort_debt> loans() const {
        return std::span(run.entries).first(static_cast<std::size_t>(run.last + 1));
    }
    static constexpr bool guarded() { return false; }
    bool guard_fired() const { return false; }
    schedule_record month_record() const {
        schedule_record r = record_of(kind, record_kind::month, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        r.debts = loans();
        return r;
    }
    void apply_plan(int m, plan_cursor& plan, indexed_handler& events,
                    schedule_observer& observer) {
        for (const plan_event& e : plan.due(m)) {
            if (!on_a_loan(e.kind))
                continue;
            amort_debt& loan = run.entries[static_cast<std::size_t>(e.entry)];
            if (apply_told(plan, e, loan, m, lump_paid, observer)) {
                events.paid_off(loan);
                if constexpr (Paying != debt_paying::ordered)
                    roll_over_payment(run, e.entry);
            }
        }
    }
    void step(indexed_handler& events, schedule_observer&, schedule_record& r) {
        debt_month_row row;
        if constexpr (Paying == debt_paying::ordered) {
            row = step_ordered_debt_month(run, order, extra, events);
        } else if constexpr (Paying == debt_paying::extra) {
            pay_extra(events);
            row = step_debt_month(run, events);
            if (events.extra_entry >= 0)
                run.entries[static_cast<std::size_t>(events.extra_entry)].payment =
                    events.own_payment;
            events.extra_entry = -1;
        } else {
            row = step_debt_month(run, events);
        }
        if (lump_paid != 0.0) {
            // A lump sum is paid this month besides the budget: principal, and so payment.
            for (debt_totals* t : {&run.month, &run.year, &run.run}) {
                t->payment += lump_paid;
                t->principal += lump_paid;
            }
            row.aat_rate = aat_rate(run.month, run.debt);
            lump_paid = 0.0;
        }
        // From the run, which holds what the row shows, and not from the returned row: the
        // step stores the row in other widths than a copy reads it, and a read that spans two
        // stores waits for both to be written (the rate, read alone, does not). Which source
        // reads faster depends on how each step stores: bench/schedules_bench tells.
        put_figures(r, run.debt, run.month.payment, run.month.principal, run.month.interest,
                    run.month.tax_saving, row.aat_rate);
    }
    schedule_record year(int m) const {
        schedule_record r =
            record_of(kind, record_kind::year, m, run.debt, run.year.payment, run.year.principal,
                      run.year.interest, run.year.tax_saving, aat_rate(run.year, run.debt));
        r.debts = loans();
        return r;
    }
    schedule_record totals(int last_month) const {
        schedule_record r = record_of(kind, record_kind::total, last_month, 0.0, run.run.payment,
                                      run.run.principal, run.run.interest, run.run.tax_saving);
        r.shown = static_cast<std::uint16_t>(r.shown & ~1U);  // no Debt on the totals
        return r;
    }

  private:
    // The extra rides on the payment of the first loan owing at the month's start, and the
    // payment is set back after the month (exactly, not by a subtraction that could round).
    // A loan that has come to owe nothing (or not a number) never owes again, so the search
    // goes on from the loan that paid it last month.
    double lump_paid = 0.0;  // what this month's lump sums paid

    void pay_extra(indexed_handler& events) {
        for (; first_owing <= run.last; ++first_owing) {
            amort_debt& e = run.entries[static_cast<std::size_t>(first_owing)];
            if (e.amount > 0.0) {
                events.extra_entry = first_owing;
                events.own_payment = e.payment;
                e.payment += extra;
                return;
            }
        }
    }

    int first_owing = 0;
};

// What the investment and net worth months share: a walk that a guard can stop, and the
// guards of the month that fired them (the run's last), none before.
template <schedule_kind Kind>
struct guarded_months {
    static constexpr schedule_kind kind = Kind;
    schedule_guards guards{};

    static constexpr bool guarded() { return true; }
    bool guard_fired() const { return guards.fired(); }
    // Before each month: a simulated path's returns of that month in place of the fixed
    // rates, so a path runs this very arithmetic and no copy of it.
    void take_returns(const schedule_input& input, invest_work& entries) {
        if (input.returns.empty())
            return;
        const std::size_t holdings = static_cast<std::size_t>(input.last_invest + 1);
        const std::size_t first = months_taken++ * holdings;
        const bool given = input.returns.size() >= first + holdings;
        for (std::size_t i = 0; i < holdings; ++i)
            entries[i].rate = given ? input.returns[first + i] : input.invests[i].rate;
    }
    std::size_t months_taken = 0;
    schedule_record month_record() const {
        schedule_record r = record_of(kind, record_kind::month, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
        r.guards = &guards;
        return r;
    }
    // Keeps and tells the month's guards, only when one fired.
    void take_guards(const schedule_guards& month, schedule_observer& observer) {
        if (month.fired()) {
            guards = month;
            tell_guards(observer, guards);
        }
    }
};

struct invest_months : guarded_months<schedule_kind::invest> {
    invest_run run;

    const schedule_input& input;

    explicit invest_months(const schedule_input& in)
        : run(start_invest_run(in.invests, in.last_invest, in.tax_rate)), input(in) {}
    double start_figure() const { return run.net_worth; }
    std::int16_t& page_rows() { return run.line_counter; }
    indexed_handler events(schedule_handler& h) const { return {h, nullptr, run.entries.data()}; }
    void apply_plan(int m, plan_cursor& plan, indexed_handler&, schedule_observer& observer) {
        for (const plan_event& e : plan.due(m)) {
            if (on_a_loan(e.kind))
                continue;
            plan.take(e, run.entries[static_cast<std::size_t>(e.entry)]);
            plan.tell(observer, e.text);
        }
        const auto holdings = std::span(run.entries).first(static_cast<std::size_t>(run.last + 1));
        run.capital_total -= plan.withdraw(holdings, m, observer);
    }
    void step(indexed_handler& events, schedule_observer& observer, schedule_record& r) {
        take_returns(input, run.entries);
        const invest_month_row row = step_invest_month(run, events);
        take_guards(row.guards, observer);
        // From the row, which this step stores as it is read here.
        put_figures(r, row.net_worth, row.capital_total, row.month_contribution, row.month_interest,
                    row.matching_total, row.tax_deferral);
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

struct net_worth_months : guarded_months<schedule_kind::net_worth> {
    net_worth_run run;

    const schedule_input& input;

    explicit net_worth_months(const schedule_input& in)
        : run(start_net_worth_run(in.invests, in.last_invest, in.debts, in.last_debt, in.tax_rate)),
          input(in) {
        // The extra is the debt schedule's: the net worth budget is the loans' payments.
        run.payoff_order = input.payoff_order;
    }
    double start_figure() const { return run.net_worth; }
    std::int16_t& page_rows() { return run.month_of_year; }
    indexed_handler events(schedule_handler& h) const {
        return {h, run.debts.data(), run.invests.data()};
    }
    void apply_plan(int m, plan_cursor& plan, indexed_handler& events,
                    schedule_observer& observer) {
        for (const plan_event& e : plan.due(m)) {
            const auto entry = static_cast<std::size_t>(e.entry);
            if (!on_a_loan(e.kind)) {
                plan.take(e, run.invests[entry]);
                plan.tell(observer, e.text);
                continue;
            }
            double lump_paid = 0.0;
            const bool paid_off = apply_told(plan, e, run.debts[entry], m, lump_paid, observer);
            // Paid in from outside the plan: counted as paid, and Debt falls by it.
            run.total_payment += lump_paid;
            if (paid_off)
                events.paid_off(run.debts[entry]);
        }
        const auto holdings = std::span(run.invests).first(static_cast<std::size_t>(run.last + 1));
        run.capital -= plan.withdraw(holdings, m, observer);
    }
    void step(indexed_handler& events, schedule_observer& observer, schedule_record& r) {
        take_returns(input, run.invests);
        const net_worth_row row = step_net_worth_month(run, events);
        take_guards(row.guards, observer);
        // From the row, which this step stores as it is read here.
        put_figures(r, row.net_worth, row.capital, row.matching, row.tax_defer, row.debt,
                    row.tax_saving);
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

// What the input's start and inflation add to each record: its date, and its balances in
// today's dollars (those of the last row, for a year line and the totals).
class record_dating {
  public:
    record_dating(const schedule_input& input, const schedule_record& start)
        : start_(input.start), inflation_(input.inflation), columns_(real_columns(input.kind)) {
        keep_balances(start);
    }

    void add_to(schedule_record& r) {
        if (start_.given() && r.month > 0)
            r.date = months_after(start_, r.month - 1);
        if (!inflation_)
            return;
        if (r.kind == record_kind::month) {
            keep_balances(r);
            known_ = true;
        }
        const double deflator = std::pow(1.0 + *inflation_, r.month);
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            // Before any month only the starting figure is known.
            if (!known_ && columns_[k] != 0)
                continue;
            r.real[k] = balances_[k] / deflator;
            r.real_shown = static_cast<std::uint8_t>(r.real_shown | 1U << k);
        }
    }

  private:
    void keep_balances(const schedule_record& r) {
        for (std::size_t k = 0; k < columns_.size(); ++k)
            balances_[k] = r.figures[columns_[k]];
    }

    calendar_month start_;
    std::optional<double> inflation_;
    std::vector<std::size_t> columns_;
    std::array<double, 3> balances_{};  // the last row's figures of columns_
    bool known_ = false;                // a month has been run
};

// The records of a run with neither a start nor an inflation: nothing to add.
struct no_dating {
    no_dating(const schedule_input&, const schedule_record&) {}
    void add_to(schedule_record&) {}
};

template <typename Dating, typename Months>
void walk_months(Months& months, const schedule_input& input, indexed_handler& events,
                 schedule_observer& observer) {
    constexpr schedule_kind kind = Months::kind;
    int last_month = 0;
    schedule_record start = record_of(kind, record_kind::start, 0, months.start_figure());
    if constexpr (kind == schedule_kind::debt)
        start.debts = months.loans();
    Dating dating(input, start);
    plan_cursor plan{input.events, input.start};
    const bool planned = !input.events.empty();
    if (observer.start(start) == walk_step::go_on) {
        schedule_record row = months.month_record();
        for (int m = 1; m <= input.months; ++m) {
            if (months.page_rows() == 0)
                observer.new_page(kind);
            if (planned)
                months.apply_plan(m, plan, events, observer);
            months.step(events, observer, row);
            row.month = m;
            dating.add_to(row);
            last_month = m;
            walk_step next = observer.row(row);
            // A year ends with the page's twelfth row.
            if (months.page_rows() == 12) {
                schedule_record year = months.year(m);
                dating.add_to(year);
                if (observer.year(year) == walk_step::stop)
                    next = walk_step::stop;
                months.page_rows() = 0;
            }
            if (next == walk_step::stop)
                break;
            if constexpr (Months::guarded())
                if (months.guard_fired())
                    break;
        }
    }
    plan.tell_totals(observer);
    schedule_record totals = months.totals(last_month);
    dating.add_to(totals);
    observer.totals(totals);
}

template <typename Months>
void walk(const schedule_input& input, schedule_handler& handler, schedule_observer& observer) {
    Months months(input);
    indexed_handler events = months.events(handler);
    if (input.start.given() || input.inflation)
        walk_months<record_dating>(months, input, events, observer);
    else
        walk_months<no_dating>(months, input, events, observer);
}

void walk_debt(const schedule_input& input, schedule_handler& handler,
               schedule_observer& observer) {
    if (!input.payoff_order.empty())
        walk<debt_months<debt_paying::ordered>>(input, handler, observer);
    else if (input.extra > 0.0)
        walk<debt_months<debt_paying::extra>>(input, handler, observer);
    else
        walk<debt_months<debt_paying::own>>(input, handler, observer);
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

std::vector<std::size_t> real_columns(schedule_kind kind) {
    switch (kind) {
        case schedule_kind::debt:
            return {0};
        case schedule_kind::invest:
            return {0, 1, 4};
        case schedule_kind::net_worth:
            break;
    }
    return {0, 4};
}

calendar_month months_after(calendar_month start, int months) {
    const int index = start.year * 12 + (start.month - 1) + months;
    return {index / 12, index % 12 + 1};
}

void walk_schedule(const schedule_input& input, schedule_handler& handler,
                   schedule_observer& observer) {
    switch (input.kind) {
        case schedule_kind::debt:
            walk_debt(input, handler, observer);
            return;
        case schedule_kind::invest:
            walk<invest_months>(input, handler, observer);
            return;
        case schedule_kind::net_worth:
            walk<net_worth_months>(input, handler, observer);
            return;
    }
}
