#include "cli/report/report_sections.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "cli/schedules/entry_selection.hpp"

namespace {

// To the cent; a figure that rounds to nothing is 0.00, never the -0.00 of a sum's rounding.
std::string fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(value) < 0.005 ? 0.0 : value);
    return text;
}

std::string flag_text(char flag) {
    if (flag >= 0x20 && flag < 0x7F)
        return std::string(1, flag);
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(flag));
    return text;
}

report_table loan_table(const schedule_input& input) {
    report_table table{"Loans",
                       {"Name", "Amount", "Rate, % a year", "Payment", "Deductible, %"},
                       {false, true, true, true, true},
                       {},
                       {}};
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& d = input.debts[static_cast<std::size_t>(e)];
        table.rows.push_back({entry_name(d.name), fixed(d.amount), fixed(d.rate * 1200),
                              fixed(d.payment), fixed(d.deductible * 100)});
    }
    return table;
}

report_table investment_table(const schedule_input& input) {
    report_table table{
        "Investments",
        {"Name", "Capital", "Rate, % a year", "Contribution", "Growth, % a year", "Matched fund",
         "Matching, %", "Matching rate, % a year", "Before tax", "Tax status"},
        {false, true, true, true, true, true, true, true, false, false},
        {},
        {}};
    for (int e = 0; e <= input.last_invest; ++e) {
        const amort_invest& v = input.invests[static_cast<std::size_t>(e)];
        table.rows.push_back({entry_name(v.name), fixed(v.capital), fixed(v.rate * 1200),
                              fixed(v.contribution), fixed(v.growth * 100), fixed(v.matched_fund),
                              fixed(v.matching * 100), fixed(v.matching_rate * 1200),
                              flag_text(v.before_tax), flag_text(v.tax_status)});
    }
    return table;
}

const char* schedule_heading(schedule_kind kind) {
    switch (kind) {
        case schedule_kind::debt:
            return "Debt schedule";
        case schedule_kind::invest:
            return "Investment schedule";
        case schedule_kind::net_worth:
            break;
    }
    return "Net worth schedule";
}

const char* schedule_id(schedule_kind kind) {
    switch (kind) {
        case schedule_kind::debt:
            return "debt";
        case schedule_kind::invest:
            return "invest";
        case schedule_kind::net_worth:
            break;
    }
    return "networth";
}

}  // namespace

std::string report_figure(std::optional<double> value) {
    return value ? fixed(*value) : std::string();
}

report_section portfolio_section(const schedule_input& input) {
    report_section section{"portfolio", "Portfolio", {}, {}, {}};
    section.paragraphs.push_back(
        "The loans and investments this report runs on, as the registers hold them, in the "
        "units the entry forms show.");
    if (input.last_debt < 0)
        section.paragraphs.push_back("The run has no loan: none in the register owes anything.");
    if (input.last_invest < 0)
        section.paragraphs.push_back(
            "The run has no investment: none in the register has capital, a contribution or a "
            "matched fund.");
    section.tables.push_back(loan_table(input));
    section.tables.push_back(investment_table(input));
    return section;
}

report_section schedule_section(const year_figures& figures) {
    report_section section{schedule_id(figures.kind), schedule_heading(figures.kind), {}, {}, {}};
    if (!figures.notice.empty())
        section.paragraphs.push_back(figures.notice);
    // A year line holds the first six figures, and their balances in today's dollars; the
    // totals hold their own.
    constexpr std::size_t year_columns = 6;
    std::vector<const schedule_field*> year_fields;
    for (const schedule_field& f : figures.fields)
        if (f.real || f.index < year_columns)
            year_fields.push_back(&f);
    report_table years{"At the end of each year", {"Year", "Month"}, {true, true}, {}, {}};
    if (figures.dated) {
        years.columns.emplace_back("Date");
        years.figure_columns.push_back(true);
    }
    for (const schedule_field* f : year_fields) {
        years.columns.push_back(f->name);
        years.figure_columns.push_back(true);
    }
    std::vector<const schedule_record*> rows;
    for (const year_point& p : figures.years)
        rows.push_back(&p.record);
    if (figures.kind != schedule_kind::debt && figures.last_month)
        rows.push_back(&figures.last_month->record);
    for (const schedule_record* r : rows) {
        std::vector<std::string> cells{r->month % 12 == 0 ? std::to_string(r->month / 12) : "",
                                       std::to_string(r->month)};
        if (figures.dated)
            cells.push_back(date_text(r->date));
        for (const schedule_field* f : year_fields)
            cells.push_back(report_figure(field_value(*f, *r)));
        years.rows.push_back(std::move(cells));
    }
    if (figures.last_month && figures.last_month->record.month % 12 != 0) {
        if (figures.kind != schedule_kind::debt) {
            section.paragraphs.push_back("The last row is the run's last month, inside a year.");
        } else if (!figures.fields.empty()) {
            // A year line sums its year, so a part of a year has none: its end is told.
            const schedule_record& last = figures.last_month->record;
            section.paragraphs.push_back(
                "The run ends in month " + std::to_string(last.month) + ", inside a year, with a " +
                figures.fields.front().name + " of " +
                report_figure(field_value(figures.fields.front(), last)) + ".");
        }
    }
    section.tables.push_back(std::move(years));

    report_table totals{"Totals of the run (" + std::to_string(figures.totals.month) + " months)",
                        {"", "Total"},
                        {false, true},
                        {},
                        {}};
    for (const schedule_field& f : figures.fields)
        if (const std::optional<double> total = field_value(f, figures.totals))
            totals.rows.push_back({f.name, report_figure(total)});
    section.tables.push_back(std::move(totals));
    report_table events{"What happened on the way", {"Month", "Event"}, {true, false}, {}, {}};
    for (const dated_event& e : figures.events) {
        events.rows.push_back({std::to_string(e.month), e.event.text});
        if (e.event.kind == event_kind::guard)
            section.paragraphs.push_back("The run stopped in month " + std::to_string(e.month) +
                                         ": " + e.event.text);
    }
    section.tables.push_back(std::move(events));
    return section;
}

report_section comparison_section(const compared_payoffs& payoffs, double extra) {
    report_section section{"compare", "Payoff comparison", {}, {}, {}};
    section.paragraphs.push_back(
        "The loans paid off in three orders on the same cash each month: each loan's own "
        "payment plus an extra of " +
        fixed(extra) +
        ", until all are paid. Each loan pays its own payment; the extra, every payment a "
        "paid-off loan frees and what a final payment does not need go to the first loan of "
        "the order that still owes. The list order pays the loans as the portfolio lists them, "
        "avalanche the highest after-tax rate first, snowball the smallest balance first.");
    for (const auto& [name, why] : payoffs.left_out)
        section.paragraphs.push_back(name + " is left out: " + why + ".");
    const payoff_comparison& c = payoffs.comparison;
    if (c.loans.empty()) {
        section.paragraphs.push_back("There is no loan to compare.");
        return section;
    }
    report_table table{"On an equal budget", {""}, {false}, {}, {}};
    for (const char* name : way_names) {
        table.columns.emplace_back(name);
        table.figure_columns.push_back(true);
    }
    const auto row = [&](std::string label, auto cell) {
        std::vector<std::string> cells{std::move(label)};
        for (const payoff_outcome& o : c.ways)
            cells.push_back(cell(o));
        table.rows.push_back(std::move(cells));
    };
    const auto month = [](int m) { return m == 0 ? std::string("over 9999") : std::to_string(m); };
    row("Months until free of debt", [&](const payoff_outcome& o) { return month(o.months); });
    row("Total interest", [](const payoff_outcome& o) { return fixed(o.interest); });
    row("Tax saving", [](const payoff_outcome& o) { return fixed(o.tax_saving); });
    row("After-tax interest",
        [](const payoff_outcome& o) { return fixed(o.after_tax_interest()); });
    for (std::size_t i = 0; i < c.loans.size(); ++i)
        row("Paid off in month: " + entry_name(c.loans[i].name), [&](const payoff_outcome& o) {
            return o.paid_off_month[i] == 0 ? std::string("-")
                                            : std::to_string(o.paid_off_month[i]);
        });
    section.tables.push_back(std::move(table));
    section.conclusions.push_back(verdict(c));
    return section;
}

report_section deferral_section(const deferral_runs& deferral) {
    report_section section{"deferral", "Deferral what-if", {}, {}, {}};
    section.paragraphs.push_back(
        "The investment schedule run again for each taxable holding with its tax deferred, for "
        "each holding with an after-tax contribution with the contribution made before tax, and "
        "once with every switch together. As it is, month " +
        std::to_string(deferral.as_is.month) + " ends with a Net Worth of " +
        fixed(deferral.as_is.net_worth) + " and a Tax Defer of " + fixed(deferral.as_is.tax_defer) +
        ". The after-tax figures take from each Net Worth the tax still owed on its untaxed "
        "money (the interest of tax-deferred holdings, before-tax contributions and what the "
        "matching funds add), paid at withdrawal at " +
        per_cent_text(deferral.withdrawal_rate) + ", the tax rate.");
    if (deferral.runs.empty()) {
        section.paragraphs.push_back(
            "Nothing to switch: no investment of the run is taxable or has an after-tax "
            "contribution.");
        return section;
    }
    report_table table{"At the last month",
                       {"Holding", "Switched to", "Net Worth", "Tax Defer", "Switched Net Worth",
                        "Switched Tax Defer", "Difference", "After-tax Net Worth",
                        "Switched After-tax Net Worth", "After-tax Difference"},
                       {false, false, true, true, true, true, true, true, true, true},
                       {},
                       {}};
    const double w = deferral.withdrawal_rate;
    for (const switched_run& r : deferral.runs)
        table.rows.push_back({r.holding, r.switched, fixed(deferral.as_is.net_worth),
                              fixed(deferral.as_is.tax_defer), fixed(r.horizon.net_worth),
                              fixed(r.horizon.tax_defer), fixed(deferral.difference(r)),
                              fixed(after_tax_net_worth(deferral.as_is, w)),
                              fixed(after_tax_net_worth(r.horizon, w)),
                              fixed(deferral.after_tax_difference(r))});
    section.tables.push_back(std::move(table));
    // The page escapes the whole sentence for HTML, names and all.
    section.conclusions.push_back(
        deferral_verdict(deferral, [](std::string_view name) { return std::string(name); }));
    return section;
}

report_section assumptions_section(const schedule_input& input) {
    report_section section{"assumptions", "Assumptions", {}, {}, {}};
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.2f", input.tax_rate * 100);
    section.paragraphs = {
        "Every figure is worked month by month over " + std::to_string(input.months) +
            " months: a yearly rate is divided by 1200 and compounded each month, for the loans, "
            "the investments and the matching funds alike; a contribution grows by its yearly "
            "growth once every twelve months.",
        std::string("The marginal tax rate is ") + rate +
            " per cent. The deductible share of a loan's interest saves tax at that rate; the "
            "interest of a taxable investment and a contribution made after tax are taxed at it, "
            "while a tax-deferred or non-taxable investment and a contribution made before tax "
            "count that tax as deferred (Tax Defer), as do the matching funds' growth and the "
            "employer's contributions.",
        "The loans are paid from one budget each month: the sum of their payments (and, in the "
        "debt schedule, the extra). Every loan owing is charged its interest, then pays its own "
        "payment, or what it owes when that is less; what is left (the extra, the payments of "
        "loans paid off, what a final payment did not need) pays the first loan still owing, in "
        "the portfolio's order, in the same month, and the next when that one is paid off. A "
        "month's Payment is what the loans took, its Principal plus its Interest. Once no loan "
        "owes, the debt schedule pays nothing, and the net worth schedule puts what the loans "
        "do not need into Capital. The report answers every paid-off loan as the options say "
        "(by default the budget keeps its payment; an amount changes the budget by that amount "
        "less the loan's payment from the next month on).",
        "The three schedules run apart, each on the same loans and investments; none of them "
        "changes the registers."};
    if (input.extra > 0.0)
        section.paragraphs.push_back(
            "The debt schedule pays " + fixed(input.extra) +
            " a month besides the loans' payments, as part of its budget. The investment and net "
            "worth schedules pay no extra.");
    if (input.start.given())
        section.paragraphs.push_back("Month 1 is " + date_text(input.start) +
                                     "; a year line carries the date of its last month.");
    if (input.inflation)
        section.paragraphs.push_back(
            "Today's dollars assume inflation of " + fixed(*input.inflation * 1200) +
            " per cent a year, taken monthly as the rates are: month m's figure is divided by "
            "(1 + the per cent / 1200) to the power m.");
    return section;
}

report_page report_of(const report_run& run) {
    report_page page{"Marvo report", run.made, run.command, {}};
    page.sections.push_back(portfolio_section(run.input));
    page.sections.push_back(charts_section(run));
    page.sections.push_back(schedule_section(run.debt));
    page.sections.push_back(schedule_section(run.invest));
    page.sections.push_back(schedule_section(run.net_worth));
    page.sections.push_back(comparison_section(run.payoffs, run.input.extra));
    page.sections.push_back(deferral_section(run.deferral));
    page.sections.push_back(assumptions_section(run.input));
    return page;
}
