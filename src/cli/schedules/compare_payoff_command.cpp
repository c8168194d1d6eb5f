// `marvo compare-payoff`: the debt schedule's own rollover beside the avalanche and the
// snowball orders, over the chosen loans, in one table.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/json_writer.hpp"
#include "cli/frame/output_format.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/payoff_verdict.hpp"
#include "cli/schedules/plan_options.hpp"
#include "cli/schedules/report_text.hpp"
#include "cli/schedules/run_options.hpp"

namespace {

// The extra and the format stay as text here and are checked in run_compare, so their errors come
// from there and not from the parser.
struct compare_options {
    std::string extra = "0";
    std::string format = "text";
    run_options run;
};

// Twelve columns, the width of a cell in print_table's heading; months_text pads to the same
// width.
std::string figure(double value) {
    return figure_in(value, 12);
}

// A count of 0 stands for a debt not paid off within the 9999 months an order is followed, not for
// one already paid.
std::string months_text(int months) {
    char text[32];
    if (months == 0)
        std::snprintf(text, sizeof text, "%12s", "over 9999");
    else
        std::snprintf(text, sizeof text, "%12d", months);
    return text;
}

// The cells must come already padded to 12 columns, since none is aligned here. A row is then 34 +
// 3 * 12 = 70 columns wide.
void print_row(std::string_view label, const std::array<std::string, 3>& cells) {
    std::printf("%s%s%s%s\n", padded(label, 34).c_str(), cells[0].c_str(), cells[1].c_str(),
                cells[2].c_str());
}

void print_table(const payoff_comparison& c) {
    // Applies one formatter to the three outcomes in the order of way_names, so that each cell
    // falls under its own heading.
    const auto cells = [&](auto cell) {
        return std::array<std::string, 3>{cell(c.ways[0]), cell(c.ways[1]), cell(c.ways[2])};
    };
    std::printf("%-34s%12s%12s%12s\n", "", way_names[0], way_names[1], way_names[2]);
    print_row("Months until free of debt",
              cells([](const payoff_outcome& o) { return months_text(o.months); }));
    print_row("Total interest", cells([](const payoff_outcome& o) { return figure(o.interest); }));
    print_row("Tax saving", cells([](const payoff_outcome& o) { return figure(o.tax_saving); }));
    print_row("After-tax interest",
              cells([](const payoff_outcome& o) { return figure(o.after_tax_interest()); }));
    std::printf("Paid off in month\n");
    for (std::size_t i = 0; i < c.loans.size(); ++i) {
        const std::string label = "  " + shown_name(entry_name(c.loans[i].name));
        // paid_off_month runs parallel to c.loans, so i picks the same loan in each order. A loan
        // an order never pays off gets a dash after 11 spaces, which fills the 12 columns and
        // lines up with the right-aligned months.
        print_row(label, cells([&](const payoff_outcome& o) {
                      return o.paid_off_month[i] == 0 ? std::string(11, ' ') + "-"
                                                      : months_text(o.paid_off_month[i]);
                  }));
    }
}

// Names go out as entry_name gives them, without the shown_name step that the text output applies.
// The document is built whole in the writer and printed at the end.
void print_json(const std::vector<std::pair<std::string, std::string>>& left_out,
                const payoff_comparison& c, const std::string& verdict_text) {
    json_writer out;
    out.begin_object();
    out.key("left_out");
    out.begin_array();
    for (const auto& [name, why] : left_out) {
        out.begin_object(true);
        out.key("loan");
        out.string(name);
        out.key("why");
        out.string(why);
        out.end_object();
    }
    out.end_array();
    out.key("orders");
    out.begin_array();
    // The index is needed as well as the outcome, because the order's name is found in way_names
    // at the same position.
    for (std::size_t w = 0; w < c.ways.size(); ++w) {
        const payoff_outcome& o = c.ways[w];
        out.begin_object(true);
        out.key("order");
        out.string(way_names[w]);
        out.key("months");
        // The 0 that means "not within the limit" becomes null, as a reader of the JSON would take
        // 0 for a debt that is already paid. The month of each loan below follows the same rule.
        if (o.months > 0)
            out.integer(o.months);
        else
            out.null();
        out.key("interest");
        out.number(o.interest);
        out.key("tax_saving");
        out.number(o.tax_saving);
        out.key("after_tax_interest");
        out.number(o.after_tax_interest());
        out.key("paid_off");
        out.begin_array();
        for (std::size_t i = 0; i < c.loans.size(); ++i) {
            out.begin_object();
            out.key("loan");
            out.string(entry_name(c.loans[i].name));
            out.key("month");
            if (o.paid_off_month[i] > 0)
                out.integer(o.paid_off_month[i]);
            else
                out.null();
            out.end_object();
        }
        out.end_array();
        out.end_object();
    }
    out.end_array();
    out.key("verdict");
    out.string(verdict_text);
    out.end_object();
    // Written with fputs and not as a printf format, so a percent sign in a loan's name or the
    // verdict is printed as it is.
    std::fputs(out.text().c_str(), stdout);
}

// The extra and the format are checked before the request is read and the orders are run, so a
// wrong option ends the command before any of that work and before any output.
int run_compare(const compare_options& options) {
    const double extra = checked_extra(options.extra);
    const output_format format = output_format_named(options.format);
    // The shared format parser also knows csv, which has no table here, so it is refused by name.
    if (format == output_format::csv)
        throw usage_failure("--format csv: compare-payoff prints text or json");
    // Only the input is kept: the payoff answers in the request play no part in this comparison.
    const schedule_input input = read_schedule_request(schedule_kind::debt, options.run).input;

    // c and left_out refer into this object, so it has to live until the last line is printed.
    const compared_payoffs compared = compare_payoffs(input, extra);
    const payoff_comparison& c = compared.comparison;
    const auto& left_out = compared.left_out;
    // Text output names the loans left out before the empty check below, so they are listed even
    // when the command then fails. With json nothing has been printed by then, and the error
    // message carries the first of them.
    if (format == output_format::text)
        for (const auto& [name, why] : left_out)
            put_prose(shown_name(name) + " is left out: " + why + ".");
    // Two different cases end here: no loan was left out, so the choice itself held nothing to
    // compare, or every chosen loan was left out. In the second the message gives the first loan
    // with its reason, and "; and others" when there are more.
    if (c.loans.empty())
        throw cli_failure{cli_could_not,
                          left_out.empty()
                              ? "no loan to compare: choose loans that owe something with --loans"
                              : "no loan to compare: every loan chosen is left out (" +
                                    shown_name(left_out.front().first) + ": " +
                                    left_out.front().second +
                                    (left_out.size() > 1 ? "; and others" : "") + ")"};
    // Made once for both formats, so the JSON verdict and the printed one are the same sentence.
    const std::string verdict_text = verdict(c);
    if (format == output_format::json) {
        print_json(left_out, c, verdict_text);
        return cli_ok;
    }
    print_table(c);
    put_prose(verdict_text);
    return cli_ok;
}

}  // namespace

// As the options are bound by reference and read only when the command runs, the returned callback
// shares ownership of them.
cli_command add_compare_payoff_command(CLI::App& marvo) {
    auto options = std::make_shared<compare_options>();
    CLI::App* compare = marvo.add_subcommand(
        "compare-payoff", "The list order beside the avalanche and snowball orders");
    compare->footer(
        "Every order spends the same budget each month, as 'marvo schedule debt' does: each "
        "loan's own payment plus the extra, until all are paid. Each loan pays its own "
        "payment (or what it owes, when less), and the extra, every payment a paid-off loan "
        "frees and what a final payment does not need go to the first loan of the order that "
        "still owes, in the same month. The list order is 'marvo schedule debt' over the same "
        "loans and extra, to the cent. The list order pays the loans as they "
        "are listed, avalanche the highest after-tax rate first, snowball the smallest "
        "balance first. A loan whose payment does not cover its interest takes part when the "
        "rest of the budget pays it off; one that no order pays off within 9999 months is left "
        "out, named.\n"
        "\n"
        "--plan FILE applies the plan's loan events (lump sums, rates, payments) in every "
        "order.\n"
        "\n"
        "Examples:\n"
        "  marvo compare-payoff --extra 200 --tax-rate 25 --format json\n"
        "  marvo compare-payoff --plan plan.txt");
    add_loan_options(*compare, options->run);
    add_start_and_plan_options(*compare, options->run);
    // The default is the text "0", which the help shows and which passes through checked_extra
    // like a typed amount.
    compare
        ->add_option("--extra", options->extra,
                     "Added to each month's budget, 0 to 999999.99 in cents")
        ->type_name("AMOUNT")
        ->capture_default_str();
    compare->add_option("--format", options->format, "text or json")
        ->type_name("FORMAT")
        ->capture_default_str();
    return {compare, [options] { return run_compare(*options); }};
}
