// `marvo statement`: each chosen loan's amortization as its lender prints it, in whole
// cents, and how that differs from the calculators' unrounded arithmetic.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "amort/lender_statement.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/json_writer.hpp"
#include "cli/frame/output_format.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/register_text/register_files.hpp"
#include "cli/schedules/csv_fields.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"
#include "cli/schedules/run_options.hpp"
#include "loans/debt_file.hpp"
#include "loans/loan_math.hpp"

namespace {

// Registers a subcommand that prints, for each chosen loan, a month-by-month statement in whole
// cents beside the unrounded figures of the schedule and the calculators. Parsing fills one shared
// options object; the callback then reads the schedule request, works out every loan's statement,
// and only afterwards hands the whole list to the text, CSV or JSON printer. The statement's
// amounts are integer cents while the schedule's and calculators' are dollars in doubles, and the
// two are compared only after the doubles are brought to cents. A loan may come back with no
// months at all, so each printer tests for that before it reads the last month.
struct statement_options {
    std::string format = "text";
    run_options run;
};

// A loan's statement with the calculators' figures for the same payments: as many as the
// statement has, each of the loan's own payment.
struct stated_loan {
    std::string name;
    // Holds the loan's amount, rate and payment as the request gave them, in doubles. The
    // calculator methods below read these and not the statement's cents, which is what makes their
    // results the unrounded side of the comparison.
    amort_debt loan;
    lender_statement statement;
    int payments() const { return static_cast<int>(statement.months.size()); }
    // The cost calculator: that many payments less the amount.
    double cost() const { return loan_cost(payments(), loan.payment, loan.amount); }
    // The payoff calculator: what that many payments pay off (it takes no rate of 0).
    double payoff() const { return loan_payoff(loan.payment, loan.rate, payments()); }
    // Callers must test this before payoff(). A rate of exactly 0 fails the test, and the printers
    // then give a sentence or a JSON null in place of a figure.
    bool has_payoff() const { return loan.rate > 0.0; }
};

// Integer arithmetic throughout, so no cent is lost on the way to text: 1800000 gives "18000.00".
std::string cents_text(std::int64_t cents) {
    const std::int64_t whole = cents / 100;
    const std::int64_t part = cents % 100;
    char text[32];
    // The sign is taken from the whole amount because division truncates toward zero: -5 splits
    // into 0 and -5, and the 0 alone would lose the minus. Both parts are then printed without
    // their signs, so -5 gives "-0.05" and -1234 gives "-12.34".
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>(whole < 0 ? -whole : whole),
                  static_cast<long long>(part < 0 ? -part : part));
    return text;
}

// Used for JSON numbers only: 36411 becomes 364.11, as near as a double holds it. Sums and
// comparisons stay in cents.
double dollars(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

// "($0.03 more)", "($0.03 less)" or "(the same)", to the cent, of a figure against the
// statement's.
std::string against(double unrounded, std::int64_t stated, std::string_view than = "") {
    // The double is rounded before the subtraction, so differences under a cent can vanish. An
    // unrounded 3846.604 against a stated 384657 gives 384660 - 384657 = 3, told as "$0.03 more";
    // "more" means the unrounded figure is the larger.
    const std::int64_t diff = rounded_cents(unrounded) - stated;
    // A caller that passes a suffix such as " than owed" gets its own wording for equality, since
    // "the same than owed" would not read.
    if (diff == 0)
        return than.empty() ? "the same" : "exactly what is owed";
    return "$" + cents_text(diff < 0 ? -diff : diff) + (diff > 0 ? " more" : " less") +
           std::string(than);
}

// "1 month", "37 months".
std::string counted(int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Why a loan has no statement, or why it ends before it is paid off; empty when it is.
std::string end_note(const stated_loan& s) {
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added ending. Until it has a case, such a value falls through to the last return.
    switch (s.statement.end) {
        case statement_end::paid_off:
            return {};
        case statement_end::not_within:
            return "not paid off within 9999 months";
        case statement_end::owes_nothing:
            return "owes nothing";
        case statement_end::never_covers:
            return "its payment never pays more than its first month's interest";
        case statement_end::grows_too_large:
            return "its unpaid interest grows its balance past what a statement holds to the "
                   "cent";
        case statement_end::beyond_any_loan:
            break;
    }
    return "its amount, rate or payment is beyond any loan's";
}

std::string percent_of(const lender_statement& st) {
    char text[32];
    return percent_text(st.percent, text);
}

// Said when the register's rate is no per cent the forms could have been typed with.
std::string percent_note(const stated_loan& s) {
    if (s.statement.percent.as_typed)
        return {};
    return "no yearly per cent of at most 6 decimals over 1200 gives its rate; the statement "
           "reckons at " +
           percent_of(s.statement) + " %, the rate rounded to 6 decimals";
}

// Why the statement ends where it does and what rate it reckons at, where either needs
// saying; empty otherwise.
std::string notes_of(const stated_loan& s) {
    const std::string end = end_note(s);
    const std::string percent = percent_note(s);
    // The separator appears only when both halves have text, so a loan that is paid off at a rate
    // as typed yields an empty string, which the CSV printer tests for.
    return end + (end.empty() || percent.empty() ? "" : "; ") + percent;
}

// "Car loan: $18000.00 at 7.9 % a year, $364.11 a month for 60 months."
std::string heading(const stated_loan& s) {
    const lender_statement& st = s.statement;
    // The amount and payment are the statement's cents, not the loan's doubles, so the heading
    // agrees with the rows below it. A term of 0 means the loan has none.
    return shown_name(s.name) + ": $" + cents_text(st.amount) + " at " + percent_of(st) +
           " % a year, $" + cents_text(st.payment) + " a month " +
           (st.term > 0 ? "for " + counted(st.term, "month") : "until paid off") + ".";
}

bool has_months(const stated_loan& s) {
    // Guards every use of months.back(), which is undefined on an empty vector, and the comparison
    // lines, which have nothing to compare over no payments.
    return !s.statement.months.empty();
}

// What the debt schedule and the calculators make of the same loan, unrounded, over the
// statement's own months, each against the statement's figure.
std::vector<std::string> comparison_lines(const stated_loan& s) {
    const lender_statement& st = s.statement;
    const int n = s.payments();
    const std::string months = counted(n, "month");
    std::vector<std::string> lines;
    // A schedule_month of 0 means that the unrounded schedule still owes after the statement's
    // last month, so the other branch tells the remaining balance instead of a payoff month.
    if (st.schedule_month > 0)
        lines.push_back("Debt schedule, unrounded, over the same " + months +
                        ": paid off in month " + std::to_string(st.schedule_month) + ", interest " +
                        money(st.schedule_interest) + " (" +
                        against(st.schedule_interest, st.total_interest) + ").");
    else
        lines.push_back("Debt schedule, unrounded, over the same " + months + ": interest " +
                        money(st.schedule_interest) + " (" +
                        against(st.schedule_interest, st.total_interest) + "), " +
                        money(st.schedule_balance) + " still owed after month " +
                        std::to_string(n) + ".");
    // The calculators take n equal payments, while the statement's last one may differ. With
    // $18000.00 borrowed and 60 payments of $364.11, the cost is 21846.60 - 18000 = $3846.60; if
    // the statement's final payment were $363.80, its interest would be $3846.29 and the line
    // would say "$0.31 more".
    const std::string payments = counted(n, "payment") + " of " + money(s.loan.payment);
    lines.push_back("Cost calculator, " + payments + " less the amount: " + money(s.cost()) + " (" +
                    against(s.cost(), st.total_interest) + ").");
    if (s.has_payoff())
        lines.push_back("Payoff calculator, " + payments + ": " + money(s.payoff()) + " (" +
                        against(s.payoff(), st.amount, " than owed") + ").");
    else
        lines.push_back("Payoff calculator: it takes no rate of 0.");
    return lines;
}

// The plan's events of the month, as the schedules' notes join them.
std::string events_of_month(const stated_loan& s, int month) {
    std::string note;
    for (const auto& [when, text] : s.statement.events)
        if (when == month)
            note += (note.empty() ? "" : "; ") + shown_name(text);
    return note;
}

void put(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
}

void print_text(const std::vector<stated_loan>& loans) {
    bool first = true;
    for (const stated_loan& s : loans) {
        if (!has_months(s)) {
            put_prose(shown_name(s.name) + ": " + end_note(s) + "; there is no statement.");
            continue;
        }
        // The blank line goes between printed statements only. Loans without one take the continue
        // above and leave the flag alone, so the first table never starts with an empty line.
        if (!first)
            put("");
        first = false;
        const lender_statement& st = s.statement;
        put_prose(heading(s));
        if (!st.percent.as_typed)
            put_prose("Note: " + percent_note(s) + ".");
        // Spaced by hand to the widths in the row format below (6, 11, 11, 11 and 13, with single
        // spaces between), so the two must change together.
        put(" Month     Payment    Interest   Principal       Balance");
        auto event = st.events.begin();
        for (const statement_month& m : st.months) {
            // One cursor moves through the events alongside the months, printing each event above
            // the first row whose month has reached it. This relies on the events being in month
            // order; those after the last month are not printed.
            for (; event != st.events.end() && event->first <= m.month; ++event)
                put("  " + shown_name(event->second));
            char line[96];
            // The widths are minimums, so a longer amount pushes its row out of line but is not
            // cut by them. The temporary strings behind c_str() live until the call ends.
            std::snprintf(line, sizeof line, "%6d %11s %11s %11s %13s", m.month,
                          cents_text(m.payment).c_str(), cents_text(m.interest).c_str(),
                          cents_text(m.principal).c_str(), cents_text(m.balance).c_str());
            put(line);
        }
        if (st.end == statement_end::not_within)
            put_prose("Not paid off within 9999 months: $" + cents_text(st.months.back().balance) +
                      " still owed.");
        // A statement stopped at the month limit has no final payment to name, so only the count
        // is given. A single payment is told by its amount alone, and otherwise the text reads
        // like "60 payments, the final one $363.80".
        const std::string payments =
            st.end == statement_end::not_within ? counted(s.payments(), "payment")
            : s.payments() == 1 ? "1 payment of $" + cents_text(st.months.back().payment)
                                : counted(s.payments(), "payment") + ", the final one $" +
                                      cents_text(st.months.back().payment);
        put_prose(payments + "; total interest $" + cents_text(st.total_interest) + ".");
        for (const std::string& line : comparison_lines(s))
            put_prose(line);
    }
}

void print_csv(const std::vector<stated_loan>& loans) {
    put("loan,kind,month,payment,interest,principal,balance,note");
    for (const stated_loan& s : loans) {
        const std::string loan = csv_field(shown_name(s.name));
        for (const statement_month& m : s.statement.months)
            put(loan + ",month," + std::to_string(m.month) + "," + cents_text(m.payment) + "," +
                cents_text(m.interest) + "," + cents_text(m.principal) + "," +
                cents_text(m.balance) + "," + csv_field(events_of_month(s, m.month)));
        if (!has_months(s)) {
            // The five commas after the 0 leave payment, interest, principal and balance empty, so
            // the reason lands in the note column.
            put(loan + ",none,0,,,,," + csv_field(end_note(s)));
            continue;
        }
        const lender_statement& st = s.statement;
        std::string note = notes_of(s);
        if (!note.empty())
            note += ".";
        for (const std::string& line : comparison_lines(s))
            note += (note.empty() ? "" : " ") + line;
        // The total row reuses the month column for the number of payments. Its principal is the
        // amount less the last balance, so it turns negative if the balance has grown.
        put(loan + ",total," + std::to_string(s.payments()) + "," + cents_text(st.total_paid) +
            "," + cents_text(st.total_interest) + "," +
            cents_text(st.amount - st.months.back().balance) + "," +
            cents_text(st.months.back().balance) + "," + csv_field(note));
    }
}

void print_json(const std::vector<stated_loan>& loans) {
    json_writer out;
    out.begin_object();
    out.key("statements");
    out.begin_array();
    for (const stated_loan& s : loans) {
        const lender_statement& st = s.statement;
        out.begin_object();
        out.key("loan");
        out.string(s.name);
        // For a loan beyond what a statement takes, percent and term are left out altogether,
        // whereas a null term means a loan that simply has none.
        if (st.end != statement_end::beyond_any_loan) {
            out.key("percent");
            out.number(static_cast<double>(st.percent.millionths) / 1e6);
            out.key("percent_as_typed");
            out.boolean(st.percent.as_typed);
            out.key("term");
            if (st.term > 0)
                out.integer(st.term);
            else
                out.null();
        }
        out.key("months");
        out.begin_array();
        for (const statement_month& m : st.months) {
            out.begin_object(true);
            out.key("month");
            out.integer(m.month);
            out.key("payment");
            out.number(dollars(m.payment));
            out.key("interest");
            out.number(dollars(m.interest));
            out.key("principal");
            out.number(dollars(m.principal));
            out.key("balance");
            out.number(dollars(m.balance));
            if (const std::string note = events_of_month(s, m.month); !note.empty()) {
                out.key("note");
                out.string(note);
            }
            out.end_object();
        }
        out.end_array();
        if (has_months(s)) {
            out.key("payments");
            out.integer(s.payments());
            out.key("final_payment");
            out.number(dollars(st.months.back().payment));
            out.key("total_interest");
            out.number(dollars(st.total_interest));
            out.key("balance");
            out.number(dollars(st.months.back().balance));
            out.key("schedule_month");
            if (st.schedule_month > 0)
                out.integer(st.schedule_month);
            else
                out.null();  // still owing after the statement's months
            out.key("schedule_interest");
            // From here on the schedule's and calculators' figures go out unrounded, unlike the
            // cent-based ones above, so a reader can make the comparison itself.
            out.number(st.schedule_interest);
            out.key("schedule_balance");
            out.number(st.schedule_balance);
            out.key("cost_calculator");
            out.number(s.cost());
            out.key("payoff_calculator");
            if (s.has_payoff())
                out.number(s.payoff());
            else
                out.null();
        }
        out.key("note");
        // The text is chosen by the same test as the fields above: without months, only the reason
        // is given and nothing about the rate.
        out.string(has_months(s) ? notes_of(s) : end_note(s));
        out.end_object();
    }
    out.end_array();
    out.end_object();
    std::fputs(out.text().c_str(), stdout);
}

int run_statement(const statement_options& options) {
    const output_format format = output_format_named(options.format);
    const schedule_request request = read_schedule_request(schedule_kind::debt, options.run);
    const schedule_input& input = request.input;
    // last_debt is the index of the last loan, not a count, so a negative value means none and the
    // loop below includes it.
    if (input.last_debt < 0)
        throw cli_failure{
            cli_could_not,
            "no loan to state: " +
                source_file_told({options.run.dir, options.run.debt_file}, debt_file_name) +
                " holds none that owes; choose with --loans"};
    std::vector<stated_loan> loans;
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& loan = input.debts[static_cast<std::size_t>(e)];
        // The plan's events on this loan: a statement is the loan's alone.
        loans.push_back({entry_name(loan.name), loan,
                         state_loan(loan, request.loan_terms[static_cast<std::size_t>(e)],
                                    events_of_loan(input.events, e))});
    }
    switch (format) {
        case output_format::text:
            print_text(loans);
            break;
        case output_format::csv:
            print_csv(loans);
            break;
        case output_format::json:
            print_json(loans);
            break;
    }
    return cli_ok;
}

}  // namespace

cli_command add_statement_command(CLI::App& marvo) {
    // The options are bound to these fields now but written when the command line is parsed, after
    // this function has returned, so they must live on the heap.
    auto options = std::make_shared<statement_options>();
    CLI::App* statement =
        marvo.add_subcommand("statement", "Each loan's amortization as its lender prints it");
    // By the rule told here, $18000.00 at 7.9 % bears 1800000 × 7.9 / 1200 = 11850 cents of
    // interest in its first month; a payment of $364.11 then leaves $245.61 for principal and a
    // balance of $17754.39.
    statement->footer(
        "In whole cents, from the loan's own payment. The yearly per cent is the shortest "
        "decimal (at most 6 decimals) that divided by 1200 gives the register's rate, as the "
        "form took it. Each month's interest is the balance in cents times the per cent over "
        "1200, rounded half away from zero; the payment pays it and the rest goes to "
        "principal. With a term (the loan's duration), the last month of the term pays the "
        "balance and its interest, and nothing is paid after it; without one, the payments "
        "go on until paid off. Each statement ends with the number of payments, the final "
        "payment, the total interest, and what the debt schedule and the cost and payoff "
        "calculators make of the same loan unrounded over the same months.\n"
        "\n"
        "--plan FILE applies each loan's own events from the plan, in cents.\n"
        "\n"
        "Examples:\n"
        "  marvo statement --loans 1 --format csv\n"
        "  marvo statement --plan plan.txt --loans 'Car loan'");
    add_loan_choice_options(*statement, options->run);
    add_start_and_plan_options(*statement, options->run);
    statement->add_option("--format", options->format, output_format_help)
        ->type_name("FORMAT")
        ->capture_default_str();
    // Capturing the shared pointer by value keeps the options alive for as long as the returned
    // command holds its callback; capturing by reference would leave it dangling.
    return {statement, [options] { return run_statement(*options); }};
}
