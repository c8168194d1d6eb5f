/*
 * Builds the sections of a report from the figures of a finished run and puts them in order.
 * report_of looks at whether the run has loans, investments, events and a simulation, calls the
 * builders that apply and collects what they return. The builders here fill a report_section with
 * finished texts and leave escaping and layout to the page. They may add empty tables, because the
 * page leaves those out. Figures become text through money, percent and report_figure, so that
 * amounts, rates and gaps look alike from one section to the next.
 */
#include "cli/report/report_sections.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "cli/report/money_text.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

std::string money(double value) {
    return money_text(value);
}

// Takes a value that is already in per cent; the callers multiply first, a monthly rate by 1200
// and a share by 100, and write the unit themselves in a heading or a sentence.
std::string percent(double per_cent) {
    return percent_text(per_cent);
}

// Printable ASCII stands as it is and any other byte is shown as an escape, a zero byte as \x00.
// The cast keeps a negative char to two digits: the byte 0xE9 gives \xe9, where a sign-extended
// value would give \xffffffe9.
std::string flag_text(char flag) {
    if (flag >= 0x20 && flag < 0x7F)
        return std::string(1, flag);
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(flag));
    return text;
}

// last_debt is the index of the last loan, not a count: 0 means one loan, and a negative value
// leaves the table without rows, so that the page does not show it.
report_table loan_table(const schedule_input& input) {
    report_table table{"Loans",
                       {"Name", "Amount", "Rate, % a year", "Payment", "Deductible, %"},
                       {false, true, true, true, true},
                       {},
                       {}};
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& d = input.debts[static_cast<std::size_t>(e)];
        // The rate is held as a monthly fraction, so 0.005 shows as 6 per cent a year; deductible
        // is a plain fraction, 0.5 showing as 50.
        table.rows.push_back({entry_name(d.name), money(d.amount), percent(d.rate * 1200),
                              money(d.payment), percent(d.deductible * 100)});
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
        // rate and matching_rate are monthly fractions and take 1200, while growth and matching
        // take 100: a growth of 0.03 shows as 3 per cent a year. Nothing but position ties these
        // ten cells to the ten headings above, so both lists have to change together.
        table.rows.push_back({entry_name(v.name), money(v.capital), percent(v.rate * 1200),
                              money(v.contribution), percent(v.growth * 100), money(v.matched_fund),
                              percent(v.matching * 100), percent(v.matching_rate * 1200),
                              flag_text(v.before_tax), flag_text(v.tax_status)});
    }
    return table;
}

// The net worth case leaves the switch for the return below it, so that each path returns a text.
// As there is no default, a compiler can warn when a kind is added and not handled here.
std::string schedule_heading(schedule_kind kind) {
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

// The word becomes the section's anchor, so it has to differ from the ids of the other sections,
// and a link to a schedule has to use the same word.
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

// The order of the tests matters: an absent value must not be read, and an infinite value or one
// that is not a number must not reach the formatting. The rate is told from money by its terse
// field name alone. It is rounded to hundredths: 4.5678 becomes 456.78, then 457, then 4.57.
std::string report_figure(const schedule_field& field, std::optional<double> value) {
    if (!value)
        return {};
    if (!std::isfinite(*value))
        return unreckoned_figure_text;
    return field.name == "AAT Rate" ? percent_text(std::round(*value * 100.0) / 100.0) + " %"
                                    : money_text(*value);
}

// An entry matches the whole name or, when it ends in a space, a prefix, whose rest is then looked
// up in turn: "Real Tax Defer" gives "In today's dollars: Tax deferred". The rest is shorter each
// time, so the calls come to an end. A name without an entry is returned unchanged.
std::string plain_heading(const std::string& name) {
    static const std::pair<std::string_view, std::string_view> plain[]{
        {"AAT Rate", "After-tax rate"}, {"Principle", "Principal"},
        {"Tax Defer", "Tax deferred"},  {"Contrib", "Contribution"},
        {"Net Return", "Net return"},   {"Real ", "In today's dollars: "}};
    for (const auto& [terse, words] : plain) {
        if (name == terse)
            return std::string(words);
        if (terse.back() == ' ' && name.starts_with(terse))
            return std::string(words) + plain_heading(name.substr(terse.size()));
    }
    return name;
}

report_section portfolio_section(const schedule_input& input) {
    report_section section{"portfolio", "Portfolio", {}, {}, {}};
    section.paragraphs.push_back(
        "The loans and investments this report runs on, as the registers hold them, in the "
        "units the entry forms show.");
    // The two flag columns are explained only when there are investments, since the page does not
    // show their table otherwise.
    if (input.last_invest >= 0)
        section.paragraphs.push_back(
            "In the columns of the investments, as the entry form has them: Before tax is y "
            "where the contribution is paid before tax, anything else after it; Tax status d is "
            "tax deferred, n not taxed, anything else taxed each month.");
    section.tables.push_back(loan_table(input));
    section.tables.push_back(investment_table(input));
    return section;
}

namespace {

// What the terse names of the schedules' columns mean, in one line, for the names a
// schedule shows.
std::string glossary(const std::vector<schedule_field>& fields) {
    static const std::pair<std::string_view, std::string_view> meanings[]{
        {"AAT Rate",
         "after-tax rate (AAT Rate): the year's interest less its tax saving, in per "
         "cent a year of the debt"},
        {"Tax Defer",
         "tax deferred (Tax Defer): tax not paid yet, owed when the money is taken "
         "out"},
        {"Contrib", "contribution (Contrib): what is paid in that month"},
        {"Net Return", "net return (Net Return): Net Worth less everything paid in"}};
    std::string text;
    // The meanings lead the outer loop, so the text keeps their order whatever the order of the
    // fields, and the break takes a meaning once even if two fields bear its name. When none of
    // the names occurs the text stays empty, which tells the caller to add no paragraph.
    for (const auto& [name, meaning] : meanings)
        for (const schedule_field& f : fields)
            if (!f.real && f.name == name) {
                text += (text.empty() ? "" : "; ") + std::string(meaning);
                break;
            }
    return text.empty() ? text : "In the columns: " + text + ".";
}

// A field that has no value in this record counts as zero, so a gap does not keep a line from
// being folded away. The comparison is exact: the smallest remainder makes the line count as not
// empty.
bool all_zero(const std::vector<const schedule_field*>& fields, const schedule_record& r) {
    for (const schedule_field* f : fields)
        if (field_value(*f, r).value_or(0.0) != 0.0)
            return false;
    return true;
}

}  // namespace

// Months count from 1, so an unreckoned month of 0 means that no figure passed the limit.
std::string unreckoned_text(const year_figures& figures, calendar_month start) {
    if (figures.unreckoned == 0)
        return {};
    char limit[32];
    std::snprintf(limit, sizeof limit, "$%g", reckoning_limit);
    std::string heading = schedule_heading(figures.kind);
    // The heading stands in the middle of a sentence here, so "Debt schedule" becomes "debt
    // schedule". The inner cast is needed because tolower takes no negative value other than EOF.
    heading[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(heading[0])));
    return "In the " + heading + ", " + figures.unreckoned_figure + " passes " + limit + " in " +
           month_of_run(figures.unreckoned, start) +
           " and can no longer be reckoned: its tables and the charts stop there, and a total "
           "past what a figure can hold shows as " +
           unreckoned_figure_text + ".";
}

// Turns one schedule's figures into three tables: year lines, totals and events. Remarks are
// gathered along the way as paragraphs; the page puts paragraphs before tables, so a remark pushed
// late still stands above the figures it explains. The lists of fields and records hold pointers
// into figures, which has to stay unchanged until the cells are made.
report_section schedule_section(const year_figures& figures, calendar_month start) {
    report_section section{schedule_id(figures.kind), schedule_heading(figures.kind), {}, {}, {}};
    if (!figures.notice.empty())
        section.paragraphs.push_back(figures.notice);
    if (figures.unreckoned > 0)
        section.paragraphs.push_back(unreckoned_text(figures, start));
    // A year line holds the first six figures, and their balances in today's dollars; the
    // totals hold their own.
    constexpr std::size_t year_columns = 6;
    std::vector<const schedule_field*> year_fields;
    // The index counts from 0, so 0 to 5 are taken; a field marked real is taken whatever its
    // index. The order of year_fields fixes both the headings and the cells below.
    for (const schedule_field& f : figures.fields)
        if (f.real || f.index < year_columns)
            year_fields.push_back(&f);
    report_table years{"At the end of each year", {"Year", "Month"}, {true, true}, {}, {}};
    // columns and figure_columns grow together, and the Date cell is added further down under the
    // same test. One without the other would put the later figures under the wrong headings.
    if (figures.dated) {
        years.columns.emplace_back("Date");
        years.figure_columns.push_back(true);
    }
    for (const schedule_field* f : year_fields) {
        years.columns.push_back(plain_heading(f->name));
        years.figure_columns.push_back(true);
    }
    std::vector<const schedule_record*> rows;
    for (const year_point& p : figures.years)
        rows.push_back(&p.record);
    if (figures.kind != schedule_kind::debt && figures.last_month)
        rows.push_back(&figures.last_month->record);
    // Once the debt is gone its years are all nothing: one line says so.
    const bool debt_free = figures.kind == schedule_kind::debt && figures.zero_crossing > 0 &&
                           figures.totals.figures[0] == 0.0;
    for (const schedule_record* r : rows) {
        // With a zero_crossing at month 20, the line of month 24 stays as long as its year still
        // shows a figure, while an all-zero line of month 36 gives way to the closing row. Further
        // such lines set the same text again. debt_free also asks that the first figure of the
        // totals be exactly zero; otherwise no line is folded.
        if (debt_free && r->month > figures.zero_crossing && all_zero(year_fields, *r)) {
            years.closing_row = "Debt-free from " + month_of_run(figures.zero_crossing, start);
            continue;
        }
        // The year number stands only on the last month of a year: month 24 shows 2, month 30 an
        // empty cell.
        std::vector<std::string> cells{r->month % 12 == 0 ? std::to_string(r->month / 12) : "",
                                       std::to_string(r->month)};
        if (figures.dated)
            cells.push_back(month_name(r->date));
        for (const schedule_field* f : year_fields)
            cells.push_back(report_figure(*f, field_value(*f, *r)));
        years.rows.push_back(std::move(cells));
    }
    // A run of 30 months ends 6 months into a year. Outside the debt schedule the last month was
    // added as a row above, and the paragraph explains that row. The debt schedule has no such
    // row, so the closing value of its first field is told in words; the test for empty fields
    // guards the calls to front.
    if (figures.last_month && figures.last_month->record.month % 12 != 0) {
        if (figures.kind != schedule_kind::debt) {
            section.paragraphs.push_back("The last row is the run's last month, inside a year.");
        } else if (!figures.fields.empty()) {
            // A year line sums its year, so a part of a year has none: its end is told.
            const schedule_record& last = figures.last_month->record;
            section.paragraphs.push_back(
                "The run ends in month " + std::to_string(last.month) + ", inside a year, with a " +
                figures.fields.front().name + " of " +
                report_figure(figures.fields.front(), field_value(figures.fields.front(), last)) +
                ".");
        }
    }
    if (const std::string words = glossary(figures.fields); !words.empty())
        section.paragraphs.push_back(words);
    section.tables.push_back(std::move(years));

    report_table totals{"Totals of the run (" + std::to_string(figures.totals.month) + " months)",
                        {"", "Total"},
                        {false, true},
                        {},
                        {}};
    // A field without a total gets no row at all, rather than a row with an empty cell. A total
    // that is not finite keeps its row and shows the text for unreckoned figures.
    for (const schedule_field& f : figures.fields)
        if (const std::optional<double> total = field_value(f, figures.totals))
            totals.rows.push_back({plain_heading(f.name), report_figure(f, total)});
    section.tables.push_back(std::move(totals));
    report_table events{"What happened on the way", {"When", "Event"}, {true, false}, {}, {}};
    for (const dated_event& e : figures.events) {
        const std::string when = month_of_run(e.month, start);
        events.rows.push_back({when, e.event.text});
        // A guard event is told twice, in the table and as a paragraph, so that the reader learns
        // that the run stopped before reaching the tables.
        if (e.event.kind == event_kind::guard)
            section.paragraphs.push_back("The run stopped in " + when + ": " + e.event.text);
    }
    section.tables.push_back(std::move(events));
    return section;
}

// The payoffs come in already worked out. The extra serves only the wording here, so it has to be
// the amount they were run with; changing it alone changes no figure in the table.
report_section comparison_section(const compared_payoffs& payoffs, double extra,
                                  calendar_month start) {
    report_section section{"compare", "Payoff comparison", {}, {}, {}};
    section.paragraphs.push_back(
        "The loans paid off in three orders on the same cash each month: each loan's own "
        "payment plus an extra of " +
        money(extra) +
        ", until all are paid. Each loan pays its own payment; the extra, every payment a "
        "paid-off loan frees and what a final payment does not need go to the first loan of "
        "the order that still owes. The list order pays the loans as the portfolio lists them, "
        "avalanche the highest after-tax rate first, snowball the smallest balance first.");
    for (const auto& [name, why] : payoffs.left_out)
        section.paragraphs.push_back(name + " is left out: " + why + ".");
    const payoff_comparison& c = payoffs.comparison;
    // Without loans there is neither table nor verdict, but the reasons for the loans left out
    // have been given by now, so the section still tells why it is empty.
    if (c.loans.empty()) {
        section.paragraphs.push_back("There is no loan to compare.");
        return section;
    }
    report_table table{"On an equal budget", {""}, {false}, {}, {}};
    // The headings come from way_names and the cells from the comparison's ways, so the two have
    // to agree in number and order.
    for (const char* name : way_names) {
        table.columns.emplace_back(name);
        table.figure_columns.push_back(true);
    }
    // Adds one line: the label, then what the given function makes of each outcome. It writes to
    // the table by reference, so its calls have to come before the table is moved into the
    // section.
    const auto row = [&](std::string label, auto cell) {
        std::vector<std::string> cells{std::move(label)};
        for (const payoff_outcome& o : c.ways)
            cells.push_back(cell(o));
        table.rows.push_back(std::move(cells));
    };
    // A count of 0 stands for loans that were not paid off within the months reckoned, not for
    // loans paid off at once.
    const auto month = [](int m) { return m == 0 ? std::string("over 9999") : std::to_string(m); };
    row("Months until free of debt", [&](const payoff_outcome& o) { return month(o.months); });
    row("Total interest", [](const payoff_outcome& o) { return money(o.interest); });
    row("Tax saving", [](const payoff_outcome& o) { return money(o.tax_saving); });
    row("After-tax interest",
        [](const payoff_outcome& o) { return money(o.after_tax_interest()); });
    const std::string paid_off = start.given() ? "Paid off in: " : "Paid off in month: ";
    for (std::size_t i = 0; i < c.loans.size(); ++i)
        row(paid_off + entry_name(c.loans[i].name), [&](const payoff_outcome& o) {
            // paid_off_month runs parallel to the loans, by index. The test for 0 comes first
            // because 0 is no month: it marks a loan not paid off and shows as a dash. Month 14
            // shows as plain 14 without a start, and as month_of_run words it with one.
            const int m = o.paid_off_month[i];
            return m == 0          ? std::string("-")
                   : start.given() ? month_of_run(m, start)
                                   : std::to_string(m);
        });
    section.tables.push_back(std::move(table));
    section.conclusions.push_back(with_money_as_money(verdict(c)));
    return section;
}

// The rates are compared exactly, so the short wording appears only when both are the same value;
// the slightest difference brings both rates into the text.
std::string withdrawal_rate_text(const deferral_runs& deferral) {
    return per_cent_text(deferral.withdrawal_rate) +
           (deferral.withdrawal_rate == deferral.tax_rate
                ? ", the tax rate"
                : ", the tax rate on withdrawal (the tax rate while saving is " +
                      per_cent_text(deferral.tax_rate) + ")");
}

report_section deferral_section(const deferral_runs& deferral) {
    report_section section{"deferral", "Deferral what-if", {}, {}, {}};
    section.paragraphs.push_back(
        "The investment schedule run again for each taxable holding with its tax deferred, for "
        "each holding with an after-tax contribution with the contribution made before tax, and "
        "once with every switch together. As it is, month " +
        std::to_string(deferral.as_is.month) + " ends with a Net Worth of " +
        money(deferral.as_is.net_worth) + " and a Tax Defer of " + money(deferral.as_is.tax_defer) +
        ". The after-tax figures take from each Net Worth the tax still owed on its untaxed "
        "money (the interest of tax-deferred holdings, before-tax contributions and what the "
        "matching funds add), paid at withdrawal at " +
        withdrawal_rate_text(deferral) + ".");
    // With no switched run there is nothing to set against the figures as they are, so a sentence
    // takes the place of the table and the verdict.
    if (deferral.runs.empty()) {
        section.paragraphs.push_back(
            "Nothing to switch: no investment of the run is taxable or has an after-tax "
            "contribution.");
        return section;
    }
    // Ten headings, ten marks and ten cells in a row go together by position; a new column needs
    // all three.
    report_table table{"At the last month",
                       {"Holding", "Switched to", "Net Worth", "Tax Defer", "Switched Net Worth",
                        "Switched Tax Defer", "Difference", "After-tax Net Worth",
                        "Switched After-tax Net Worth", "After-tax Difference"},
                       {false, false, true, true, true, true, true, true, true, true},
                       {},
                       {}};
    const double w = deferral.withdrawal_rate;
    // The figures without a switch are repeated in each row, so that a row can be read alone.
    // Difference and After-tax Difference need not agree: the second comes from deferral_gain and
    // allows for the tax still owed at withdrawal.
    for (const switched_run& r : deferral.runs)
        table.rows.push_back({r.holding, r.switched, money(deferral.as_is.net_worth),
                              money(deferral.as_is.tax_defer), money(r.horizon.net_worth),
                              money(r.horizon.tax_defer), money(deferral.difference(r)),
                              money(after_tax_net_worth(deferral.as_is, w)),
                              money(after_tax_net_worth(r.horizon, w)),
                              money(deferral_gain(deferral, r))});
    section.tables.push_back(std::move(table));
    // The page escapes the whole sentence for HTML, names and all.
    section.conclusions.push_back(
        deferral_verdict(deferral, [](std::string_view name) { return std::string(name); }));
    return section;
}

report_section assumptions_section(const schedule_input& input) {
    report_section section{"assumptions", "Assumptions", {}, {}, {}};
    // tax_rate is a fraction, 0.28 giving 28; the sentence that uses the text adds the words "per
    // cent".
    const std::string rate = percent(input.tax_rate * 100);
    // The assignment replaces the whole list, so the paragraphs that depend on the run's options
    // have to be pushed after it.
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
            "The debt schedule pays " + money(input.extra) +
            " a month besides the loans' payments, as part of its budget. The investment and net "
            "worth schedules pay no extra.");
    if (input.start.given())
        section.paragraphs.push_back("Month 1 is " + month_name(input.start) +
                                     "; a year line carries the date of its last month.");
    // The test asks whether an inflation was given, not how large it is, so 0 per cent is told
    // too. It is held as a monthly fraction: 0.0025 reads as 3 per cent a year, and $100 in month
    // 12 is divided by 1.0025 to the power 12, about 1.0304, which leaves about $97.05.
    if (input.inflation)
        section.paragraphs.push_back(
            "Today's dollars assume inflation of " + percent(*input.inflation * 1200) +
            " per cent a year, taken monthly as the rates are: month m's figure is divided by "
            "(1 + the per cent / 1200) to the power m.");
    return section;
}

// Reads the difference after tax, not the plain one of Net Worth that the table shows beside it; a
// caller that mixed the two could contradict the table.
double deferral_gain(const deferral_runs& deferral, const switched_run& run) {
    return deferral.after_tax_difference(run);
}

// With neither loans nor investments the page still has its summary and its assumptions. Sections
// are shown in the order they are pushed here, so moving a call moves the section on the page.
report_page report_of(const report_run& run) {
    // The members are set by position and four of them are strings, so a changed order in
    // report_page would still compile and put texts in the wrong places.
    report_page page{run.title, run.made, run.command, {}, run.version};
    const schedule_input& input = run.input;
    const calendar_month start = input.start;
    // Both members are indexes of a last entry, so 0 already means that there is one.
    const bool loans = input.last_debt >= 0;
    const bool investments = input.last_invest >= 0;
    page.sections.push_back(summary_section(run));
    if (loans || investments) {
        page.sections.push_back(charts_section(run));
        page.sections.push_back(portfolio_section(input));
    }
    // A plan whose events were all left out still gets its section, so the test looks at both
    // lists.
    if (!input.events.empty() || !run.plan_left_out.empty())
        page.sections.push_back(plan_section(run));
    if (loans) {
        page.sections.push_back(statements_section(run));
        page.sections.push_back(comparison_section(run.payoffs, input.extra, start));
    }
    if (investments)
        page.sections.push_back(deferral_section(run.deferral));
    // The section is built only when the run carries a simulation, which also makes the
    // dereference valid.
    if (run.simulation)
        page.sections.push_back(simulation_section(*run.simulation));
    // The schedules follow the sections that compare and conclude. The net worth schedule needs
    // only one of the two kinds of entry, the other two schedules need their own.
    if (loans)
        page.sections.push_back(schedule_section(run.debt, start));
    if (investments)
        page.sections.push_back(schedule_section(run.invest, start));
    if (loans || investments)
        page.sections.push_back(schedule_section(run.net_worth, start));
    page.sections.push_back(assumptions_section(input));
    return page;
}
