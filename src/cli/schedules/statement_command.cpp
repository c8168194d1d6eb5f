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
#include "cli/frame/register_files.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/csv_fields.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"
#include "cli/schedules/run_options.hpp"
#include "loans/debt_file.hpp"
#include "loans/loan_math.hpp"

namespace {

struct statement_options {
    std::string format = "text";
    run_options run;
};

// A loan's statement with the calculators' figures for the same payments.
struct stated_loan {
    std::string name;
    amort_debt loan;
    lender_statement statement;
    int payments() const { return static_cast<int>(statement.months.size()); }
    // The cost calculator over the statement's payments: every payment less the amount.
    double cost() const { return loan_cost(payments(), loan.payment, loan.amount); }
    // The payoff calculator: what that many payments pay off (it takes no rate of 0).
    double payoff() const { return loan_payoff(loan.payment, loan.rate, payments()); }
    bool has_payoff() const { return loan.rate > 0.0; }
};

std::string cents_text(std::int64_t cents) {
    const std::int64_t whole = cents / 100;
    const std::int64_t part = cents % 100;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>(whole < 0 ? -whole : whole),
                  static_cast<long long>(part < 0 ? -part : part));
    return text;
}

double dollars(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

// "($0.03 more)", "($0.03 less)" or "(the same)", to the cent, of a figure against the
// statement's.
std::string against(double unrounded, std::int64_t stated, std::string_view than = "") {
    const std::int64_t diff = rounded_cents(unrounded) - stated;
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
    switch (s.statement.end) {
        case statement_end::paid_off:
            return {};
        case statement_end::not_within:
            return "not paid off within 9999 months";
        case statement_end::owes_nothing:
            return "owes nothing";
        case statement_end::never_covers:
            return "its payment never pays more than its first month's interest";
        case statement_end::beyond_any_loan:
            break;
    }
    return "its amount, rate or payment is beyond any loan's";
}

bool has_months(const stated_loan& s) {
    return !s.statement.months.empty();
}

// What the calculators and the debt schedule make of the same loan, unrounded.
std::vector<std::string> comparison_lines(const stated_loan& s) {
    const lender_statement& st = s.statement;
    const int n = s.payments();
    std::vector<std::string> lines;
    if (st.schedule_month > 0)
        lines.push_back("Debt schedule, unrounded: month " + std::to_string(st.schedule_month) +
                        ", interest " + money(st.schedule_interest) + " (" +
                        against(st.schedule_interest, st.total_interest) + ").");
    else
        lines.push_back("Debt schedule, unrounded: not paid off within 9999 months.");
    lines.push_back("Cost calculator, " + counted(n, "month") + ": " + money(s.cost()) + " (" +
                    against(s.cost(), st.total_interest) + ").");
    if (s.has_payoff())
        lines.push_back("Payoff calculator, " + counted(n, "payment") + " of " +
                        money(s.loan.payment) + ": " + money(s.payoff()) + " (" +
                        against(s.payoff(), st.amount, " than owed") + ").");
    else
        lines.push_back("Payoff calculator: it takes no rate of 0.");
    return lines;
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
        if (!first)
            put("");
        first = false;
        const lender_statement& st = s.statement;
        put(shown_name(s.name));
        put(" Month     Payment    Interest   Principal       Balance");
        for (const statement_month& m : st.months) {
            char line[96];
            std::snprintf(line, sizeof line, "%6d %11s %11s %11s %13s", m.month,
                          cents_text(m.payment).c_str(), cents_text(m.interest).c_str(),
                          cents_text(m.principal).c_str(), cents_text(m.balance).c_str());
            put(line);
        }
        if (st.end == statement_end::not_within)
            put_prose("Not paid off within 9999 months: $" + cents_text(st.months.back().balance) +
                      " still owed.");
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
                cents_text(m.balance) + ",");
        if (!has_months(s)) {
            put(loan + ",none,0,,,,," + csv_field(end_note(s)));
            continue;
        }
        const lender_statement& st = s.statement;
        std::string note = end_note(s);
        if (!note.empty())
            note += ".";
        for (const std::string& line : comparison_lines(s))
            note += (note.empty() ? "" : " ") + line;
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
                out.null();  // not paid off within 9999 months
            out.key("schedule_interest");
            out.number(st.schedule_interest);
            out.key("cost_calculator");
            out.number(s.cost());
            out.key("payoff_calculator");
            if (s.has_payoff())
                out.number(s.payoff());
            else
                out.null();
        }
        out.key("note");
        out.string(end_note(s));
        out.end_object();
    }
    out.end_array();
    out.end_object();
    std::fputs(out.text().c_str(), stdout);
}

int run_statement(const statement_options& options) {
    const output_format format = output_format_named(options.format);
    const schedule_input input = read_schedule_request(schedule_kind::debt, options.run).input;
    if (input.last_debt < 0)
        throw cli_failure{
            cli_could_not,
            "no loan to state: " +
                source_file_told({options.run.dir, options.run.debt_file}, debt_file_name) +
                " holds none that owes; choose with --loans"};
    std::vector<stated_loan> loans;
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& loan = input.debts[static_cast<std::size_t>(e)];
        loans.push_back({entry_name(loan.name), loan, state_loan(loan)});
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
    auto options = std::make_shared<statement_options>();
    CLI::App* statement =
        marvo.add_subcommand("statement", "Each loan's amortization as its lender prints it");
    statement->footer(
        "In whole cents: the balance starts at the amount rounded to the cent, each month's "
        "interest is the balance times the monthly rate rounded half away from zero, the "
        "payment pays it and the rest goes to principal; the last payment is only the "
        "balance and its interest. Each statement ends with the number of payments, the final "
        "payment, the total interest, and what the debt schedule and the cost and payoff "
        "calculators make of the same loan unrounded.\n"
        "\n"
        "Example:\n"
        "  marvo statement --loans 1 --format csv");
    add_loan_choice_options(*statement, options->run);
    statement->add_option("--format", options->format, output_format_help)
        ->type_name("FORMAT")
        ->capture_default_str();
    return {statement, [options] { return run_statement(*options); }};
}
