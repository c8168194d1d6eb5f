// Each chosen loan's own statement, as `marvo statement` states it: whole cents, its own
// payment, year by year under a line a reader can open.
#include "amort/lender_statement.hpp"
#include "cli/report/money_text.hpp"
#include "cli/report/report_sections.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

// Dividing by 100.0 keeps the cents, which a whole-number division would drop: 12345 becomes
// 123.45.
std::string cents_money(std::int64_t cents) {
    return money_text(static_cast<double>(cents) / 100.0);
}

// Asked only when a statement has no months; every end not named in the switch gets the last
// reason.
const char* no_statement_why(statement_end end) {
    switch (end) {
        case statement_end::owes_nothing:
            return "it owes nothing";
        case statement_end::never_covers:
            return "its payment never pays more than its first month's interest";
        default:
            break;
    }
    return "its amount, rate or payment is beyond any loan's";
}

// A row for each twelve payments (and the last, shorter year): what was paid and where the
// balance stood after it.
report_table year_table(const lender_statement& st, calendar_month start) {
    // columns and figure_columns grow in pairs, and each row must then have as many cells as there
    // are columns.
    report_table table{"", {"Year"}, {true}, {}, {}};
    // The same test decides the "To" cell in the loop below; if the two differed, every later cell
    // would stand under the wrong heading.
    if (start.given()) {
        table.columns.emplace_back("To");
        table.figure_columns.push_back(true);
    }
    for (const char* column : {"Paid", "Interest", "Principal", "Balance"}) {
        table.columns.emplace_back(column);
        table.figure_columns.push_back(true);
    }
    // Sums are kept in whole cents, so a year's row is the exact total of its payments.
    std::int64_t paid = 0, interest = 0, principal = 0;
    for (std::size_t i = 0; i < st.months.size(); ++i) {
        const statement_month& m = st.months[i];
        paid += m.payment;
        interest += m.interest;
        principal += m.principal;
        // A row closes at each twelfth month and at the last one: 30 payments give rows at months
        // 12, 24 and 30, the last of them covering six.
        if (m.month % 12 != 0 && i + 1 != st.months.size())
            continue;
        // Adding 11 rounds up to the year the month falls in: month 12 is year 1, month 13 is year
        // 2, month 30 is year 3.
        std::vector<std::string> row{std::to_string((m.month + 11) / 12)};
        if (start.given())
            row.push_back(month_of_run(m.month, start));
        // The first three are sums over the row's months; the balance is the one left after its
        // last month.
        for (const std::int64_t cents : {paid, interest, principal, m.balance})
            row.push_back(cents_money(cents));
        table.rows.push_back(std::move(row));
        // Only the sums start again; without this each row would show totals since the first
        // payment.
        paid = interest = principal = 0;
    }
    return table;
}

}  // namespace

report_section statements_section(const report_run& run) {
    report_section section{"statements", "Each loan's own statement", {}, {}, {}};
    const schedule_input& input = run.input;
    const calendar_month start = input.start;
    section.paragraphs.push_back(
        "Each loan alone at its own payment, in whole cents as its lender states it (as marvo "
        "statement prints it). In the debt schedule a paid-off loan's payment moves on to the "
        "others, so they are paid off sooner there; the debt chart's legend gives those "
        "months.");
    // last_debt is an index, so the loop includes it, and a negative one gives no statements. The
    // same index picks the loan, its terms in run.loan_terms and its events, so those lists must
    // keep one order.
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& loan = input.debts[static_cast<std::size_t>(e)];
        const std::string name = entry_name(loan.name);
        const lender_statement st = state_loan(loan, run.loan_terms[static_cast<std::size_t>(e)],
                                               events_of_loan(input.events, e));
        // A loan without months gets a sentence in place of a table, and the rest of the loop,
        // which reads the last month, is skipped.
        if (st.months.empty()) {
            section.paragraphs.push_back(name + ": " + no_statement_why(st.end) +
                                         "; there is no statement.");
            continue;
        }
        const statement_month& last = st.months.back();
        std::string line = name + ": ";
        if (st.end == statement_end::paid_off)
            line += "paid off in " + month_of_run(last.month, start) + " after " +
                    std::to_string(st.months.size()) + " payments";
        else
            line += "not paid off within " + std::to_string(longest_statement) + " months, " +
                    cents_money(last.balance) + " still owed";
        line += "; interest " + cents_money(st.total_interest) + ".";
        report_table table = year_table(st, start);
        // The sentence becomes the line the table is folded under, so the outcome can be read
        // without opening it.
        table.folded_under = line;
        section.tables.push_back(std::move(table));
    }
    return section;
}
