/*
 * Steps a debt, investment or net worth run month by month and gives the observer each month both
 * as printed text and as a record of figures. A handler passed into each step answers what comes
 * up during it, so those events reach the observer before that month's row does. Each run opens
 * with a record for month 0 and, unless a failure cuts it short, closes with a total record.
 * Figures are placed in a record by position, so the walks and schedule_columns must keep the same
 * order.
 */
#include "cli/schedules/schedule_walk.hpp"

#include <cstdio>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

std::string money(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Answers the paid-off window and the advisories from the options, and tells the observer.
class cli_handler final : public debt_payoff_handler, public net_worth_handler {
  public:
    cli_handler(const schedule_input& input, const amort_debt* first_entry,
                schedule_observer& observer)
        : input_(input), first_entry_(first_entry), observer_(observer) {}

    // The entry's distance from first_entry_ is its index into the answers and loan positions, so
    // the entry must lie in the array the handler was built over, in the same order as the
    // input's. The payment is changed in place, which is how the answer gets back into the run.
    void paid_off(amort_debt& entry) override {
        const auto index = static_cast<std::size_t>(&entry - first_entry_);
        const payoff_answer& answer = input_.answers[index];
        const std::string name = shown_name(entry_name(entry.name));
        // Keeping the payment still rewrites it: the entry takes the value the window would show,
        // not the one it had before. Where there is no such value the run ends here, with the
        // records already sent left as they are.
        if (answer.keep) {
            const std::optional<double> shown = payment_as_shown(entry.payment);
            if (!shown)
                throw cli_failure{
                    cli_could_not,
                    "the paid-off window of " +
                        (name.empty() ? "loan " + std::to_string(input_.loan_positions[index])
                                      : name) +
                        " shows a payment of " + money(entry.payment) +
                        ", which it cannot accept; answer it with --paid-off " +
                        paid_off_item_for(index, name)};
            entry.payment = *shown;
        } else {
            entry.payment = answer.payment;
        }
        observer_.event({event_kind::paid_off,
                         "Loan Paid Off: " + name + ", new payment " + money(entry.payment)});
    }
    void capital_advisory(const amort_invest& entry) override {
        observer_.event(
            {event_kind::advisory,
             "Tax Deferral Advisory: " + shown_name(entry_name(entry.name)) + " (interest)"});
    }
    void contribution_advisory(const amort_invest& entry) override {
        observer_.event(
            {event_kind::advisory,
             "Tax Deferral Advisory: " + shown_name(entry_name(entry.name)) + " (contribution)"});
    }

  private:
    // LOAN=AMOUNT as the user can type it: by name, or by position where the name is blank
    // or cannot stand in single quotes.
    std::string paid_off_item_for(std::size_t index, const std::string& name) const {
        // The item is printed inside single quotes for a shell, so a quote in the name would end
        // it early. A blank name at position 3 gives 3=AMOUNT, and so does a name with an
        // apostrophe; others give 'Car=AMOUNT'.
        if (name.empty() || name.find('\'') != std::string::npos)
            return std::to_string(input_.loan_positions[index]) + "=AMOUNT";
        return "'" + name + "=AMOUNT'";
    }

    const schedule_input& input_;
    const amort_debt* first_entry_;
    schedule_observer& observer_;
};

// What the screen shows before the first month: the starting Debt, or Net Worth, in the
// first column.
schedule_record starting(double first_figure) {
    // Only the first figure is set. The others stay empty, which a reader can tell from a figure
    // of zero.
    schedule_record r{record_kind::start, 0, {}};
    r.figures[0] = first_figure;
    return r;
}

void tell_guards(schedule_observer& observer, const schedule_guards& guards) {
    for (int g = 0; g < guards.count; ++g) {
        std::string text = guards.texts[static_cast<std::size_t>(g)];
        // Leading line breaks and blanks go, but only blanks at the end, so "\n  text  " becomes
        // "text". A text of nothing but blanks is safe to trim: the first erase empties it, and
        // the second then starts at npos + 1, which is 0.
        text.erase(0, text.find_first_not_of("\n "));
        text.erase(text.find_last_not_of(' ') + 1);
        observer.event({event_kind::guard, text});
    }
}

void walk_debt(const schedule_input& input, schedule_observer& observer) {
    debt_run run = start_debt_run(input.debts, input.last_debt, input.tax_rate);
    // The handler keeps a pointer into the run's own entries, not the input's, so that vector must
    // not be reallocated while the months are stepped.
    cli_handler handler(input, run.entries.data(), observer);
    print_debt_start(observer, run);
    observer.record(starting(run.debt));
    int last_month = 0;
    for (int m = 1; m <= input.months; ++m) {
        // Zero means that a page is due. The counter is set back to 0 below once the twelfth
        // month's year line is out, so the next page opens only if another month follows.
        if (run.month_of_year == 0) {
            observer.new_page();
            print_debt_header(observer.header());
        }
        const debt_month_row row = step_debt_month(run, handler);
        print_debt_row(observer, m, row);
        observer.record({record_kind::month,
                         m,
                         {row.debt, row.month.payment, row.month.principal, row.month.interest,
                          row.month.tax_saving, row.aat_rate}});
        last_month = m;
        if (run.month_of_year == 12) {
            print_debt_year(observer, m, run);
            // The year's figures are read from the run after the twelfth step and before the next
            // one, with the rate worked out over the whole year instead of taken from the last
            // month's row.
            observer.record({record_kind::year,
                             m,
                             {run.debt, run.year.payment, run.year.principal, run.year.interest,
                              run.year.tax_saving, aat_rate(run.year, run.debt)}});
            run.month_of_year = 0;
        }
    }
    print_debt_totals(observer, run);
    // The debt column is left empty and the rate is not given, so only figures 1 to 4 are filled.
    // With no months to run, the month stays 0.
    observer.record(
        {record_kind::total,
         last_month,
         {std::nullopt, run.run.payment, run.run.principal, run.run.interest, run.run.tax_saving}});
}

void walk_invest(const schedule_input& input, schedule_observer& observer) {
    invest_run run = start_invest_run(input.invests, input.last_invest, input.tax_rate);
    // The advisories never use the first entry; only paid_off does, and it counts from the input's
    // debts here.
    cli_handler handler(input, input.debts.data(), observer);
    print_starting_net_worth(observer, run.net_worth);
    observer.record(starting(run.net_worth));
    int last_month = 0;
    for (int m = 1; m <= input.months; ++m) {
        if (run.line_counter == 0) {
            observer.new_page();
            print_invest_header(observer.header());
        }
        const invest_month_row row = step_invest_month(run, handler);
        // A guard is told as an event and printed before the row of the month it fired in. That
        // row is still recorded, and so is a year mark if one is due, because the loop is left
        // only at its end.
        tell_guards(observer, row.guards);
        print_guards(observer, row.guards);
        print_invest_row(observer, m, row);
        observer.record({record_kind::month,
                         m,
                         {row.net_worth, row.capital_total, row.month_contribution,
                          row.month_interest, row.matching_total, row.tax_deferral}});
        last_month = m;
        if (run.line_counter == 12) {
            print_year_mark(observer, m);
            observer.record({record_kind::year, m, {}});
            run.line_counter = 0;
        }
        if (row.guards.fired())
            break;
    }
    print_invest_totals(observer, run);
    schedule_record totals{record_kind::total, last_month, {}};
    // Figures 1 to 5 belong to the monthly rows and stay empty here; the closing figures start at
    // 6. Total Paid repeats the contributions, and a net worth of 15,000 on 10,000 contributed
    // gives a Net Return of 5,000.
    totals.figures[0] = run.net_worth;
    totals.figures[6] = run.total_contribution;
    totals.figures[7] = run.total_matching;
    totals.figures[8] = run.total_contribution;
    totals.figures[9] = run.net_worth - run.total_contribution;
    observer.record(totals);
}

void walk_net_worth(const schedule_input& input, schedule_observer& observer) {
    net_worth_run run = start_net_worth_run(input.invests, input.last_invest, input.debts,
                                            input.last_debt, input.tax_rate);
    cli_handler handler(input, run.debts.data(), observer);
    print_starting_net_worth(observer, run.net_worth);
    observer.record(starting(run.net_worth));
    int last_month = 0;
    for (int m = 1; m <= input.months; ++m) {
        if (run.month_of_year == 0) {
            observer.new_page();
            print_net_worth_header(observer.header());
        }
        const net_worth_row row = step_net_worth_month(run, handler);
        tell_guards(observer, row.guards);
        print_guards(observer, row.guards);
        print_net_worth_row(observer, m, row);
        observer.record(
            {record_kind::month,
             m,
             {row.net_worth, row.capital, row.matching, row.tax_defer, row.debt, row.tax_saving}});
        last_month = m;
        if (run.month_of_year == 12) {
            print_year_mark(observer, m);
            observer.record({record_kind::year, m, {}});
            run.month_of_year = 0;
        }
        if (row.guards.fired())
            break;
    }
    print_net_worth_totals(observer, run);
    schedule_record totals{record_kind::total, last_month, {}};
    totals.figures[0] = run.net_worth;
    totals.figures[6] = run.total_contribution;
    totals.figures[7] = run.total_matching;
    totals.figures[8] = run.total_payment;
    // What was paid is contributions plus loan payments, and the return is what remains of the net
    // worth after both. With 20,000 contributed, 12,000 in payments and a net worth of 50,000,
    // figure 9 is 32,000 and figure 10 is 18,000.
    totals.figures[9] = run.total_contribution + run.total_payment;
    totals.figures[10] = run.net_worth - run.total_contribution - run.total_payment;
    observer.record(totals);
}

}  // namespace

// A name's position here is its index in schedule_record::figures. The net worth schedule fills
// all 11 slots of that array, so a further column there needs a larger array, and any reordering
// must be made in the walks too.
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

void walk_schedule(const schedule_input& input, schedule_observer& observer) {
    switch (input.kind) {
        case schedule_kind::debt:
            walk_debt(input, observer);
            return;
        case schedule_kind::invest:
            walk_invest(input, observer);
            return;
        case schedule_kind::net_worth:
            walk_net_worth(input, observer);
            return;
    }
}
