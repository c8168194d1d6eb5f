// `marvo compare-payoff`: the debt schedule's own rollover beside the avalanche and the
// snowball orders, over the chosen loans, in one table.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/run_options.hpp"

namespace {

constexpr int longest_period = 9999;  // the longest the parameters form allows

struct compare_options {
    std::string extra = "0";
    run_options run;
};

// Every paid-off window answered as Enter answers it: with the payment it shows.
class keep_payment final : public debt_payoff_handler {
  public:
    void paid_off(amort_debt& entry) override {
        const std::optional<double> shown = payment_as_shown(entry.payment);
        if (!shown)
            throw cli_failure{cli_could_not, "the paid-off window of " +
                                                 shown_name(entry_name(entry.name)) +
                                                 " cannot show its payment; the rollover "
                                                 "cannot be run"};
        entry.payment = *shown;
    }
};

struct compared {
    const char* name;
    payoff_outcome outcome;
};

std::string figure(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%12.2f", value);
    return text;
}

std::string months_text(int months) {
    char text[32];
    if (months == 0)
        std::snprintf(text, sizeof text, "%12s", "over 9999");
    else
        std::snprintf(text, sizeof text, "%12d", months);
    return text;
}

void print_row(std::string_view label, const std::array<std::string, 3>& cells) {
    std::printf("%s%s%s%s\n", padded(label, 34).c_str(), cells[0].c_str(), cells[1].c_str(),
                cells[2].c_str());
}

void print_table(const std::vector<amort_debt>& loans, const std::array<compared, 3>& ways) {
    const auto cells = [&](auto cell) {
        return std::array<std::string, 3>{cell(ways[0].outcome), cell(ways[1].outcome),
                                          cell(ways[2].outcome)};
    };
    std::printf("%-34s%12s%12s%12s\n", "", ways[0].name, ways[1].name, ways[2].name);
    print_row("Months until free of debt",
              cells([](const payoff_outcome& o) { return months_text(o.months); }));
    print_row("Total interest", cells([](const payoff_outcome& o) { return figure(o.interest); }));
    print_row("Tax saving", cells([](const payoff_outcome& o) { return figure(o.tax_saving); }));
    print_row("After-tax interest",
              cells([](const payoff_outcome& o) { return figure(o.after_tax_interest()); }));
    std::printf("Paid off in month\n");
    for (std::size_t i = 0; i < loans.size(); ++i) {
        const std::string label = "  " + shown_name(entry_name(loans[i].name));
        print_row(label, cells([&](const payoff_outcome& o) {
                      return o.paid_off_month[i] == 0 ? std::string(11, ' ') + "-"
                                                      : months_text(o.paid_off_month[i]);
                  }));
    }
}

// The way that costs least after tax among those free of debt within the period, against
// the next cheapest.
void print_verdict(const std::array<compared, 3>& ways) {
    std::vector<const compared*> finished;
    for (const compared& way : ways)
        if (way.outcome.months > 0)
            finished.push_back(&way);
    if (finished.empty()) {
        std::printf("No way is free of debt within %d months.\n", longest_period);
        return;
    }
    std::stable_sort(finished.begin(), finished.end(), [](const compared* a, const compared* b) {
        return a->outcome.after_tax_interest() < b->outcome.after_tax_interest();
    });
    if (finished.size() == 1) {
        std::printf("%s costs least after tax: it alone is free of debt within %d months.\n",
                    finished[0]->name, longest_period);
        return;
    }
    std::printf(
        "%s costs least after tax: $%.2f less than %s.\n", finished[0]->name,
        finished[1]->outcome.after_tax_interest() - finished[0]->outcome.after_tax_interest(),
        finished[1]->name);
}

int run_compare(const compare_options& options) {
    const std::optional<double> extra = payment_amount(options.extra);
    if (!extra)
        throw usage_failure("--extra " + options.extra +
                            " is out of range: give a payment from 0 to 999999.99 a month");
    const schedule_input input = read_schedule_input(schedule_kind::debt, options.run);

    std::vector<amort_debt> loans;
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& loan = input.debts[static_cast<std::size_t>(e)];
        const std::string name = shown_name(entry_name(loan.name));
        if (loan.amount <= 0.0)
            std::printf("%s owes nothing and is left out.\n", name.c_str());
        else if (!covers_interest(loan))
            std::printf("%s is left out: its payment never covers its interest.\n", name.c_str());
        else
            loans.push_back(loan);
    }
    if (loans.empty())
        throw cli_failure{cli_could_not,
                          "no loan to compare: choose loans that owe something with --loans"};

    keep_payment keep;
    const std::vector<int> avalanche = avalanche_order(loans, input.tax_rate);
    const std::vector<int> snowball = snowball_order(loans);
    const std::array<compared, 3> ways{
        compared{"Rollover", run_rollover(loans, *extra, input.tax_rate, longest_period, keep)},
        compared{"Avalanche",
                 run_payoff_order(loans, avalanche, *extra, input.tax_rate, longest_period)},
        compared{"Snowball",
                 run_payoff_order(loans, snowball, *extra, input.tax_rate, longest_period)}};
    print_table(loans, ways);
    print_verdict(ways);
    return cli_ok;
}

}  // namespace

cli_command add_compare_payoff_command(CLI::App& marvo) {
    auto options = std::make_shared<compare_options>();
    CLI::App* compare = marvo.add_subcommand(
        "compare-payoff", "The rollover beside the avalanche and snowball orders");
    compare->footer(
        "Rollover runs the debt schedule with the extra added to the first loan's payment and\n"
        "every paid-off window answered with the payment it shows. Avalanche pays the highest\n"
        "after-tax rate first, snowball the smallest balance first: each loan pays its own\n"
        "payment, and the extra and every payment a paid-off loan frees go to the first loan\n"
        "of the order that still owes.");
    add_loan_options(*compare, options->run);
    compare->add_option("--extra", options->extra, "Paid each month besides the loans' payments")
        ->type_name("AMOUNT")
        ->capture_default_str();
    return {compare, [options] { return run_compare(*options); }};
}
