// `marvo solve GOAL`: the amount in whole cents that meets a goal over the registers and
// the plan (the extra that makes the loans debt-free by a month, the contribution that
// reaches a net worth, the withdrawal that lasts, the payment that pays a loan off), found
// by running the one walk as a function of the amount.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/frame/cli_commands.hpp"
#include "cli/frame/json_writer.hpp"
#include "cli/frame/output_format.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/answered_walk.hpp"
#include "cli/schedules/cents_search.hpp"
#include "cli/schedules/csv_fields.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/plan_options.hpp"
#include "cli/schedules/report_text.hpp"
#include "cli/schedules/run_options.hpp"
#include "cli/schedules/schedule_fields.hpp"

namespace {

// The latest month of the run month_of_run accepts, and the horizon over which solve dates the
// amounts it shows. The messages below spell out 9999 by hand, so they have to change with it.
constexpr int longest_run = 9999;

// Each goal varies one thing: the extra budget, a contribution, the withdrawals or one loan's
// payment. For lasts_until the event watched is the failure, a shortfall, and so the code below
// turns its results round.
enum class goal_kind { debt_free_by, networth, lasts_until, payment_for };

// What the parser fills in. The target is a month for debt-free-by and lasts-until, an amount for
// networth and a loan for payment-for. by and to serve networth alone, withdraw_from lasts-until
// alone.
struct solve_options {
    std::string goal;
    std::string target;
    std::string by;
    std::string to;
    std::string withdraw_from;
    std::string format = "text";
    run_options run;
    // Needed because months defaults to 360, so its value cannot tell whether --months was given.
    const CLI::Option* months_option = nullptr;
};

// What one run of the walk at an amount reached.
struct goal_point {
    // Integers keep neighbouring amounts exactly one cent apart, which steps of 0.01 in a double
    // would not.
    std::int64_t cents = 0;
    int month = 0;  // debt-free, the net worth reached, the first shortfall; 0 when never
};

// Follows a walk to the month the goal's event happens, and stops there.
class goal_watch final : public schedule_observer {
  public:
    goal_watch(goal_kind kind, double amount) : kind_(kind), amount_(amount) {}

    // A shortfall is only noted here; the next row, which carries the month, turns it into the
    // stop.
    void event(const schedule_event& e) override {
        if (e.kind == event_kind::shortfall)
            short_ = true;
    }
    // The two loan goals want the first figure under paid_off_below, so a leftover smaller than
    // that counts as paid; networth also accepts the exact amount. Stopping at the first match
    // makes month the earliest one.
    walk_step row(const schedule_record& r) override {
        bool reached = false;
        switch (kind_) {
            case goal_kind::debt_free_by:
            case goal_kind::payment_for:
                reached = r.figures[0] < paid_off_below;
                break;
            case goal_kind::networth:
                reached = r.figures[0] >= amount_;
                break;
            case goal_kind::lasts_until:
                reached = short_;
                break;
        }
        if (!reached)
            return walk_step::go_on;
        month = r.month;
        return walk_step::stop;
    }

    // Stays 0 when the walk ends without the event. Months of a run count from 1, so 0 cannot be
    // mistaken for one.
    int month = 0;

  private:
    goal_kind kind_;
    double amount_;
    bool short_ = false;
};

// Whole cents as the command line's text writes money (the searches never pass 999999.99,
// whose double prints back to the same cents).
std::string cents_text(std::int64_t cents) {
    return amount(static_cast<double>(cents) / 100.0);
}

goal_kind goal_named(const std::string& name) {
    if (name == "debt-free-by")
        return goal_kind::debt_free_by;
    if (name == "networth")
        return goal_kind::networth;
    if (name == "lasts-until")
        return goal_kind::lasts_until;
    if (name == "payment-for")
        return goal_kind::payment_for;
    throw usage_failure("'" + shown_name(name) +
                        "' is not a goal: give debt-free-by, networth, lasts-until or "
                        "payment-for");
}

// A goal with its base run: what it varies, and by when it must be met.
class goal {
  public:
    // The two switches stand on either side of read_schedule_request. The first settles what the
    // reading needs, the schedule kind and the sole loan, and refuses mistakes that need no
    // register. The second needs the request: months are counted from its start, which the plan
    // may supply, and names are looked up among its entries. Each failed check throws, so a goal
    // that exists is ready to run.
    explicit goal(const solve_options& o) : kind_(goal_named(o.goal)) {
        run_options run = o.run;
        schedule_kind schedule = schedule_kind::debt;
        switch (kind_) {
            case goal_kind::debt_free_by:
                // reached overwrites input.extra with each amount tried, so a given --extra would
                // have no effect.
                if (!run.plan.extra.empty())
                    throw usage_failure("solve debt-free-by finds --extra: give no --extra");
                break;
            case goal_kind::networth:
                schedule = schedule_kind::net_worth;
                amount_ = networth_amount(o.target);
                break;
            case goal_kind::lasts_until:
                schedule = schedule_kind::invest;
                break;
            case goal_kind::payment_for:
                // Narrows the run to the target, so that the loan sits in entry 0, where reached
                // sets the payment.
                run.only_loan = o.target;
                break;
        }
        base_ = read_schedule_request(schedule, run);
        schedule_input& input = base_.input;
        switch (kind_) {
            case goal_kind::debt_free_by:
                by_ = month_of_run(o.target, "debt-free-by");
                break;
            case goal_kind::networth:
                if (o.by.empty())
                    throw usage_failure("solve networth AMOUNT needs --by YYYY-MM");
                by_ = month_of_run(o.by, "--by");
                to_ = investment_named(o.to);
                break;
            case goal_kind::lasts_until:
                by_ = month_of_run(o.target, "lasts-until");
                // The event starts in month 1 with an amount of 0.0, which reached replaces in
                // each run. It joins the plan's own withdraw events, and each of them then takes
                // the full amount tried.
                if (!o.withdraw_from.empty())
                    input.events.insert(
                        input.events.begin(),
                        plan_event{1, plan_event_kind::withdraw, investment_named(o.withdraw_from),
                                   0.0, false, 0, ""});
                // Scans after the insertion, so --withdraw-from alone is enough. Without a
                // withdraw event the amount tried would change nothing.
                for (const plan_event& e : input.events)
                    if (e.kind == plan_event_kind::withdraw)
                        withdrawing_ = true;
                if (!withdrawing_)
                    throw usage_failure(
                        "solve lasts-until varies a withdrawal: give --withdraw-from NAME, or a "
                        "plan with withdraw events");
                break;
            case goal_kind::payment_for:
                // last_debt is -1 without a loan, 0 for exactly one, and above 0 when the name
                // fits several, of which only entry 0 would be varied.
                if (input.last_debt < 0)
                    throw usage_failure("no loan is named '" + shown_name(o.target) + "'");
                if (input.last_debt > 0)
                    throw usage_failure("'" + shown_name(o.target) +
                                        "' names more than one loan: give its list position");
                if (o.months_option->count() == 0)
                    throw usage_failure(
                        "solve payment-for LOAN needs --months N: the months "
                        "to pay it off in");
                // checked_months lets 0 through, but the earliest month a goal can be met in is 1.
                if (input.months < 1)
                    throw usage_failure("solve payment-for: give --months from 1 to 9999");
                // A plain count of months, so this goal alone works without a start date.
                by_ = input.months;
                break;
        }
    }

    goal_kind kind() const { return kind_; }
    int by() const { return by_; }
    const schedule_input& input() const { return base_.input; }

    // The month the goal's event happens at the amount, within `months`.
    int reached(std::int64_t cents, int months) const {
        schedule_request request = base_;
        request.input.months = months;
        const double amount = static_cast<double>(cents) / 100.0;
        schedule_input& input = request.input;
        switch (kind_) {
            case goal_kind::debt_free_by:
                input.extra = amount;
                break;
            case goal_kind::networth: {
                // Added to the contribution, also where the plan sets it anew.
                input.invests[static_cast<std::size_t>(to_)].contribution += amount;
                // A contribution event sets a new figure, so the amount is added there too or it
                // would be lost from that month on: with 50 tried, a contribution of 200 that the
                // plan raises to 300 runs as 250 and then 350.
                for (plan_event& e : input.events)
                    if (e.kind == plan_event_kind::contribution && e.entry == to_)
                        e.amount += amount;
                break;
            }
            case goal_kind::lasts_until:
                // The plan's amounts are replaced, not added to: events that withdraw 500 and
                // later 800 both run with the amount tried.
                for (plan_event& e : input.events)
                    if (e.kind == plan_event_kind::withdraw)
                        e.amount = amount;
                break;
            case goal_kind::payment_for:
                input.debts[0].payment = amount;
                break;
        }
        goal_watch watch(kind_, amount_);
        walk_quietly(request, watch);
        return watch.month;
    }

    // Whether the goal's event happens by its month at the amount: for the search, which
    // looks for the least amount it happens at (for a withdrawal, the first that runs short).
    bool meets(std::int64_t cents) const {
        // by_ is horizon enough, since later months cannot change the answer, and short runs keep
        // the search quick.
        const int month = reached(cents, by_);
        // 0 is excluded by name, or an event that never happens would count as an early one.
        return month != 0 && month <= by_;
    }

    double amount() const { return amount_; }
    int to() const { return to_; }

  private:
    // Turns a calendar month into a month of the run, the start being month 1: from 2027-01,
    // 2030-06 is (2030*12+6) - (2027*12+1) + 1 = 42, and 2026-12 is 0, which is refused. It reads
    // the start from base_, so the request has to be there first.
    int month_of_run(const std::string& text, const char* what) const {
        const std::optional<calendar_month> date = calendar_month_of(text);
        if (!date)
            throw usage_failure(std::string(what) + " " + shown_name(text) +
                                ": give a month YYYY-MM, the year 1900 to 2200");
        const calendar_month start = base_.input.start;
        if (!start.given())
            throw usage_failure(std::string(what) +
                                " names a month: give --start YYYY-MM, or "
                                "a plan with a start line");
        const int month = (date->year * 12 + date->month) - (start.year * 12 + start.month) + 1;
        if (month < 1 || month > longest_run)
            throw usage_failure(std::string(what) + " " + text +
                                " is out of range: give a month "
                                "from the start on, within 9999 "
                                "months");
        return month;
    }
    // Static, as the constructor calls it before base_ is filled; a bad amount thus fails before a
    // register is read.
    static double networth_amount(const std::string& text) {
        const std::optional<double> value = decimal_in_range(text, 1e12);
        if (!value)
            throw usage_failure("solve networth " + shown_name(text) +
                                ": give the net worth to reach, an amount from 0 on");
        return *value;
    }
    // Returns a working entry, not a register position: the names are collected from this run's
    // entries in order, so an index found among them fits input.invests and the entry of an event.
    // An empty name means the first entry, and of several matches the first is taken.
    int investment_named(const std::string& name) const {
        const schedule_input& input = base_.input;
        if (input.last_invest < 0)
            throw usage_failure("no investment takes part: give --investments");
        if (name.empty())
            return 0;
        std::vector<std::string> names;
        for (int e = 0; e <= input.last_invest; ++e)
            names.push_back(entry_name(input.invests[static_cast<std::size_t>(e)].name));
        const std::vector<int> found = records_named(name, names);
        if (found.empty())
            throw usage_failure("no investment of this run is named '" + shown_name(name) +
                                "' (give a name as it is shown)");
        return found.front();
    }

    goal_kind kind_;
    // The run before an amount is put in; the constructor completes it and reached only copies it.
    schedule_request base_;
    int by_ = 0;
    // A working entry, used by networth only, as is amount_.
    int to_ = 0;
    double amount_ = 0.0;
    bool withdrawing_ = false;
};

// What solve answers: how the search ended and the amounts it shows, each with the month
// its goal's event happens.
struct solved {
    search_end end = search_end::found;
    // Two points for found and not_monotone, one for the other ends. It is filled for each end,
    // which answer_line relies on when it takes the first.
    std::vector<goal_point> shown;  // the answer first
    bool met = false;               // the status: 0 when the goal is met
};

solved solve(const goal& g) {
    const bool withdrawal = g.kind() == goal_kind::lasts_until;
    // A withdrawal lasts less the more it is: the search finds the first amount that runs
    // short, and the answer is one cent less.
    const search_answer a = search_cents([&](std::int64_t cents) { return g.meets(cents); });
    solved s{a.end, {}, false};
    // Runs again over 9999 months because the search looked no further than by_: an amount one
    // cent short may still get there a month late, and that month is shown.
    const auto point = [&](std::int64_t cents) {
        return goal_point{cents, g.reached(cents, longest_run)};
    };
    switch (a.end) {
        case search_end::found:
            s.met = true;
            // If 1500.01 is the first withdrawal to run short, 1500.00 is shown first as the
            // answer and 1500.01 after it. The other goals show the amount found, then the cent
            // less that misses.
            if (withdrawal)
                s.shown = {point(a.cents - 1), point(a.cents)};
            else
                s.shown = {point(a.cents), point(a.cents - 1)};
            break;
        case search_end::already_met:
            s.met = !withdrawal;  // a withdrawal of nothing that runs short cannot last
            s.shown = {point(0)};
            break;
        case search_end::unreachable:
            s.met = withdrawal;  // lasts even at the largest amount
            s.shown = {point(largest_cents)};
            break;
        case search_end::not_monotone:
            // The order matters: answer_line words the first amount as meeting the goal and the
            // second as not, and the CSV and JSON mark them likewise.
            s.shown = {point(a.cents), point(a.other)};
            break;
    }
    return s;
}

// Takes a month from 1 on. The start is month 1, hence month - 1: from 2027-01, month 42 lies 41
// months on and gives 2030-06 (month 42).
std::string date_of(const goal& g, int month) {
    if (!g.input().start.given())
        return "month " + std::to_string(month);
    return date_text(months_after(g.input().start, month - 1)) + " (month " +
           std::to_string(month) + ")";
}

// What happens at the amount, in words: "debt-free in 2030-06 (month 42)".
std::string what_happens(const goal& g, const goal_point& p) {
    // Each goal returns from this switch, so month 0 does not get to date_of, which would place it
    // before the start.
    if (p.month == 0) {
        switch (g.kind()) {
            case goal_kind::debt_free_by:
                return "not debt-free within 9999 months";
            case goal_kind::payment_for:
                return "not paid off within 9999 months";
            case goal_kind::networth:
                return "never reaches it within 9999 months";
            case goal_kind::lasts_until:
                return "never runs short within 9999 months";
        }
    }
    const std::string when = date_of(g, p.month);
    switch (g.kind()) {
        case goal_kind::debt_free_by:
            return "debt-free in " + when;
        case goal_kind::payment_for:
            return "paid off in " + when;
        case goal_kind::networth:
            return "reaches it in " + when;
        case goal_kind::lasts_until:
            break;
    }
    return "runs short in " + when;
}

// The goal in words, as the first line names it.
std::string goal_words(const goal& g, const solve_options& o) {
    // Month and amount targets are shown as typed, the constructor having accepted them.
    // payment-for gives only its months and leaves the loan's name to entry_line.
    switch (g.kind()) {
        case goal_kind::debt_free_by:
            return "Debt-free by " + o.target;
        case goal_kind::networth:
            return "Net Worth " + o.target + " by " + o.by;
        case goal_kind::lasts_until:
            return "Withdrawals lasting until " + o.target;
        case goal_kind::payment_for:
            break;
    }
    return "Paid off within " + std::to_string(g.by()) + " months";
}

// What the amount is, in words: "an extra 412.37 a month".
std::string amount_words(const goal& g, std::int64_t cents) {
    switch (g.kind()) {
        case goal_kind::debt_free_by:
            return "an extra " + cents_text(cents) + " a month";
        case goal_kind::networth:
            return cents_text(cents) + " a month more";
        case goal_kind::lasts_until:
            return "withdrawing " + cents_text(cents) + " a month";
        case goal_kind::payment_for:
            break;
    }
    return "a payment of " + cents_text(cents) + " a month";
}

std::string result_name(search_end end) {
    switch (end) {
        case search_end::found:
            return "found";
        case search_end::already_met:
            return "already met";
        case search_end::unreachable:
            return "not reachable";
        case search_end::not_monotone:
            break;
    }
    return "not monotone";
}

// The answer's first line, the one that says what was found.
std::string answer_line(const goal& g, const solve_options& o, const solved& s) {
    const std::string what = goal_words(g, o);
    const bool withdrawal = g.kind() == goal_kind::lasts_until;
    const goal_point& p = s.shown.front();
    switch (s.end) {
        case search_end::found:
            return what + ": " + amount_words(g, p.cents) + (withdrawal ? " at most" : "") + ".";
        case search_end::already_met:
            // The search tests a withdrawal for running short, so met at 0 means that it fails
            // with nothing taken.
            if (withdrawal)
                return what + ": not reachable even withdrawing nothing; " + what_happens(g, p) +
                       ".";
            return what + ": already met with nothing added; " + what_happens(g, p) + ".";
        case search_end::unreachable:
            // The same reversal: no shortfall by the goal's month even at the largest amount means
            // that the withdrawal lasts.
            if (withdrawal)
                return what + ": met even " + amount_words(g, p.cents) + ", the largest amount; " +
                       what_happens(g, p) + ".";
            return what + ": not reachable even at " + amount_words(g, p.cents) +
                   ", the largest amount; " + what_happens(g, p) + ".";
        case search_end::not_monotone:
            break;
    }
    return what + ": not monotone: " + cents_text(p.cents) + " meets it and " +
           cents_text(s.shown[1].cents) + " does not; no single amount answers it.";
}

// The entry the amount goes to, on a line of its own so that no name pushes a line past
// 80 columns; none for a goal over every loan or every withdrawal.
std::string entry_line(const goal& g) {
    const schedule_input& input = g.input();
    // The entry exists, since investment_named throws when no investment takes part.
    if (g.kind() == goal_kind::networth)
        return "  added to the contribution of " +
               shown_name(entry_name(input.invests[static_cast<std::size_t>(g.to())].name));
    if (g.kind() == goal_kind::payment_for)
        return "  the loan: " + shown_name(entry_name(input.debts[0].name));
    return "";
}

void print_text(const goal& g, const solve_options& o, const solved& s) {
    std::printf("%s\n", answer_line(g, o, s).c_str());
    if (const std::string entry = entry_line(g); !entry.empty())
        std::printf("%s\n", entry.c_str());
    // The other ends have already told their amounts in the first line.
    if (s.end != search_end::found)
        return;
    for (const goal_point& p : s.shown)
        std::printf("  %s: %s\n", cents_text(p.cents).c_str(), what_happens(g, p).c_str());
}

// One row for each amount shown. Month and date are empty when the event never happens, and date
// also when the run has no start.
void print_csv(const goal& g, const solve_options& o, const solved& s) {
    std::printf("result,amount,meets,month,date,note\n");
    for (std::size_t k = 0; k < s.shown.size(); ++k) {
        const goal_point& p = s.shown[k];
        // Of two rows the first meets the goal and the second does not; a single row goes by
        // s.met. A withdrawal that lasts is a yes even when its month is filled in: that is the
        // later month in which it first runs short.
        const bool meets = s.end == search_end::found
                               ? k == 0
                               : (s.end == search_end::not_monotone ? k == 0 : s.met);
        const std::string date = p.month > 0 && g.input().start.given()
                                     ? date_text(months_after(g.input().start, p.month - 1))
                                     : std::string();
        // The note is free text that can hold commas, so it goes through csv_field; it stands on
        // the first row only. The temporary strings live until printf returns, which keeps their
        // c_str pointers valid.
        std::printf("%s,%s,%s,%s,%s,%s\n", result_name(s.end).c_str(), cents_text(p.cents).c_str(),
                    meets ? "yes" : "no", p.month > 0 ? std::to_string(p.month).c_str() : "",
                    date.c_str(), csv_field(k == 0 ? answer_line(g, o, s) : "").c_str());
    }
}

// Tells what the CSV tells, with the note once for the whole answer. month is null when the event
// never happens, while date is then left out.
void print_json(const goal& g, const solve_options& o, const solved& s) {
    json_writer out;
    out.begin_object();
    out.key("goal");
    out.string(o.goal);
    out.key("result");
    out.string(result_name(s.end));
    out.key("amounts");
    out.begin_array();
    for (std::size_t k = 0; k < s.shown.size(); ++k) {
        const goal_point& p = s.shown[k];
        out.begin_object(true);
        out.key("amount");
        out.number(static_cast<double>(p.cents) / 100.0);
        out.key("meets");
        // ?: binds more weakly than ||, so both tests together choose: two amounts go by position,
        // a single one by s.met.
        out.boolean(s.end == search_end::found || s.end == search_end::not_monotone ? k == 0
                                                                                    : s.met);
        out.key("month");
        if (p.month > 0)
            out.integer(p.month);
        else
            out.null();
        if (p.month > 0 && g.input().start.given()) {
            out.key("date");
            out.string(date_text(months_after(g.input().start, p.month - 1)));
        }
        out.end_object();
    }
    out.end_array();
    out.key("note");
    out.string(answer_line(g, o, s));
    out.end_object();
    std::fputs(out.text().c_str(), stdout);
}

int run_solve(const solve_options& o) {
    // Comes before the goal is built, so a misspelt format fails at once and not after the
    // registers are read and the search has run.
    const output_format format = output_format_named(o.format);
    const goal g(o);
    const solved s = solve(g);
    switch (format) {
        case output_format::text:
            print_text(g, o, s);
            break;
        case output_format::csv:
            print_csv(g, o, s);
            break;
        case output_format::json:
            print_json(g, o, s);
            break;
    }
    // The status follows the goal and not the search's end: a withdrawal that lasts even at the
    // largest amount ends as unreachable and still returns cli_ok.
    return s.met ? cli_ok : cli_could_not;
}

}  // namespace

cli_command add_solve_command(CLI::App& marvo) {
    // CLI11 writes into these fields during the parse and the returned action reads them
    // afterwards, both once this function is done; the pointer copied into the action keeps them
    // alive.
    auto options = std::make_shared<solve_options>();
    CLI::App* solve_app =
        marvo.add_subcommand("solve", "Find the amount, in whole cents, that meets a goal");
    solve_app->footer(
        "Goals:\n"
        "  debt-free-by YYYY-MM        the --extra that pays every loan by then\n"
        "  networth AMOUNT --by YYYY-MM  the monthly contribution more into --to NAME\n"
        "                              (default the first investment) that reaches AMOUNT\n"
        "  lasts-until YYYY-MM         the most a month the plan's withdraw events (or\n"
        "                              --withdraw-from NAME from the start) can take\n"
        "                              without running short through that month\n"
        "  payment-for LOAN --months N the payment that pays LOAN off within N months\n"
        "The answer meets the goal and one cent less does not (for a withdrawal, one cent\n"
        "more runs short); both are shown with the month each reaches. The search doubles\n"
        "from 1.00 to bracket the answer, up to 999999.99, then halves the bracket to the\n"
        "cent. Status 0 when the goal is met, 1 when it is not reachable or not monotone.\n"
        "\n"
        "Examples:\n"
        "  marvo solve debt-free-by 2035-01 --start 2027-01\n"
        "  marvo solve networth 1000000 --by 2050-01 --plan plan.txt\n"
        "  marvo solve lasts-until 2060-01 --plan plan.txt --investments 1\n"
        "  marvo solve payment-for 'Car loan' --months 36 --format json");
    solve_app
        ->add_option("GOAL", options->goal,
                     "debt-free-by, networth, lasts-until or "
                     "payment-for")
        ->type_name("")
        ->required();
    solve_app->add_option("TARGET", options->target, "The goal's month, amount or loan")
        ->type_name("")
        ->required();
    add_schedule_options(*solve_app, options->run);
    // Has to follow add_schedule_options, which registers --months: get_option throws for a name
    // it does not find.
    options->months_option = solve_app->get_option("--months");
    solve_app->add_option("--by", options->by, "networth: the month to reach it by")
        ->type_name("YYYY-MM");
    solve_app->add_option("--to", options->to, "networth: the investment the money goes into")
        ->type_name("NAME");
    solve_app
        ->add_option("--withdraw-from", options->withdraw_from,
                     "lasts-until: withdraw from NAME from the start")
        ->type_name("NAME");
    solve_app->add_option("--format", options->format, "text, csv or json")
        ->type_name("FORMAT")
        ->capture_default_str();
    return {solve_app, [options] { return run_solve(*options); }};
}
