#include "amort/schedule_text.hpp"

#include <cstdarg>
#include <cstdio>

namespace {

// Formats as the output window does: into 256 bytes, so a text that runs longer (a figure
// with hundreds of digits) is cut where the window would cut it.
[[gnu::format(printf, 2, 3)]] void print_formatted(schedule_printer& out, const char* format, ...) {
    if (!out.takes_text())
        return;
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return;
    out.print(std::string_view(buffer, n < 255 ? static_cast<std::size_t>(n) : 255));
}

}  // namespace

void print_debt_start(schedule_printer& out, const debt_run& run) {
    print_formatted(out, "\n starting Debt is: $%10.2f\n", run.debt);
}

void print_debt_header(schedule_printer& out) {
    out.print("\n  Mo.   Debt       Payment  Principle   Interest Tax Saving");
    out.print("  AAT Rate\n");
}

void print_debt_row(schedule_printer& out, int month, const debt_month_row& row) {
    print_formatted(out, " %3d %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#8.2lf\n", month,
                    row.debt, row.month.payment, row.month.principal, row.month.interest,
                    row.month.tax_saving, row.aat_rate);
}

void print_debt_year(schedule_printer& out, int month, const debt_run& run) {
    print_formatted(out, " YEAR %2d Totals ", month / 12);
    print_formatted(out, "%#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#8.2lf", run.year.payment,
                    run.year.principal, run.year.interest, run.year.tax_saving,
                    aat_rate(run.year, run.debt));
}

void print_debt_totals(schedule_printer& out, const debt_run& run) {
    print_formatted(out, "\n Grand Totals  $%#10.2lf %#10.2lf %#10.2lf %#10.2lf\n", run.run.payment,
                    run.run.principal, run.run.interest, run.run.tax_saving);
}

void print_starting_net_worth(schedule_printer& out, double net_worth) {
    print_formatted(out, "\n starting Net Worth is: $%10.2f\n", net_worth);
}

void print_year_mark(schedule_printer& out, int month) {
    print_formatted(out, " YEAR %3d", month / 12);
}

void print_invest_header(schedule_printer& out) {
    out.print("\n  Mo.  Net Worth   Capital    Contrib   Interest");
    out.print("    Matching  Tax Defer\n");
}

void print_invest_row(schedule_printer& out, int month, const invest_month_row& row) {
    print_formatted(out, " %3d %#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#10.2lf %#10.2lf\n", month,
                    row.net_worth, row.capital_total, row.month_contribution, row.month_interest,
                    row.matching_total, row.tax_deferral);
}

void print_invest_totals(schedule_printer& out, const invest_run& run) {
    print_formatted(out, "\n Total Contribution $%.2lf, Matching $%.2lf\n", run.total_contribution,
                    run.total_matching);
    print_formatted(out, " Net Worth $%.2lf - Total Paid $%.2lf = Net Return $%.2lf", run.net_worth,
                    run.total_contribution, run.net_worth - run.total_contribution);
}

void print_net_worth_header(schedule_printer& out) {
    out.print("\n  Mo.  Net Worth   Capital   Matching");
    out.print("  Tax Defer    Debt    Tax Saving\n");
}

void print_net_worth_row(schedule_printer& out, int month, const net_worth_row& row) {
    print_formatted(out, " %3d %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf\n", month,
                    row.net_worth, row.capital, row.matching, row.tax_defer, row.debt,
                    row.tax_saving);
}

void print_net_worth_totals(schedule_printer& out, const net_worth_run& run) {
    print_formatted(out, "\n Total Contribution $%.2lf, Matching $%.2lf, Payment $%.2lf \n",
                    run.total_contribution, run.total_matching, run.total_payment);
    print_formatted(out, " Net Worth $%.2lf - Total Paid $%.2lf = Net Return $%.2lf", run.net_worth,
                    run.total_contribution + run.total_payment,
                    run.net_worth - run.total_contribution - run.total_payment);
}

void print_guards(schedule_printer& out, const schedule_guards& guards) {
    for (int g = 0; g < guards.count; ++g)
        print_formatted(out, "%s", guards.texts[static_cast<std::size_t>(g)]);
}
