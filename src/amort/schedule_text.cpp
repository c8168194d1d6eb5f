/*
 * Turns the records of a schedule walk into lines of text and hands them to a schedule_printer.
 * print_schedule_record picks a printer by the record's kind, and that printer then picks the
 * layout by schedule. Month rows are built in a fixed_text first and fall back to printf, so each
 * row_format describes one layout twice; the other figures go through print_formatted. Nothing is
 * kept between calls: the caller decides the order of lines and asks for page headers itself.
 */
#include "amort/schedule_text.hpp"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "amort/fixed_text.hpp"

namespace {

using figure_array = std::array<double, most_figures>;

// Formats as the output window does: into 256 bytes, so a text that runs longer (a figure
// with hundreds of digits) is cut where the window would cut it.
[[gnu::format(printf, 2, 3)]] void print_formatted(schedule_printer& out, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, or a negative number on failure,
    // which prints nothing. A text of 300 characters gives n = 300, but the buffer holds 255 and
    // the terminator, so 255 are passed on.
    if (n < 0)
        return;
    out.print(std::string_view(buffer, n < 255 ? static_cast<std::size_t>(n) : 255));
}

void print_start(schedule_printer& out, const schedule_record& r) {
    if (r.schedule == schedule_kind::debt)
        print_formatted(out, "\n starting Debt is: $%10.2f\n", r.figures[0]);
    else
        print_formatted(out, "\n starting Net Worth is: $%10.2f\n", r.figures[0]);
}

// Investment and net worth rows carry the pointer even when no guard fired, and a count of 0 then
// prints nothing. Each text is passed as an argument to "%s", so a percent sign in it is not read
// as a format.
void print_guards(schedule_printer& out, const schedule_guards* guards) {
    if (guards == nullptr)
        return;
    for (int g = 0; g < guards->count; ++g)
        print_formatted(out, "%s", guards->texts[static_cast<std::size_t>(g)]);
}

// A month's row as fixed_text builds it: the month in 3 places (or its date), then six
// figures, each after its gap of blanks; and the same by printf, for a row with a figure
// too large for fixed_text.
struct row_format {
    // A gap may be at most 2, since print_row_as cuts it from a literal of two blanks. Gaps and
    // widths must agree with the format string in by_printf, or a row would shift when it takes
    // the other path.
    std::array<std::size_t, 6> gaps;
    std::array<int, 6> widths;
    void (*by_printf)(schedule_printer& out, const char* month, const figure_array& f);
};

constexpr row_format debt_row{
    {1, 1, 1, 1, 1, 2},
    {10, 10, 10, 10, 10, 8},
    [](schedule_printer& out, const char* m, const figure_array& f) {
        // The widths are minimums: 1234567.89 just fills 10 places, and a longer figure pushes the
        // rest of the row to the right.
        print_formatted(out, " %s %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#8.2lf\n", m, f[0],
                        f[1], f[2], f[3], f[4], f[5]);
    }};
constexpr row_format invest_row{
    {1, 1, 1, 1, 2, 1},
    {10, 10, 10, 10, 10, 10},
    [](schedule_printer& out, const char* m, const figure_array& f) {
        print_formatted(out, " %s %#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#10.2lf %#10.2lf\n", m,
                        f[0], f[1], f[2], f[3], f[4], f[5]);
    }};
constexpr row_format net_worth_row{
    {1, 1, 1, 1, 1, 1},
    {10, 10, 10, 10, 10, 10},
    [](schedule_printer& out, const char* m, const figure_array& f) {
        print_formatted(out, " %s %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf %#10.2lf\n", m, f[0],
                        f[1], f[2], f[3], f[4], f[5]);
    }};

// The month as the window shows it ("%3d"), or the row's date ("YYYY-MM") when it has one.
std::array<char, 16> month_text(const schedule_record& r) {
    std::array<char, 16> text{};
    if (r.date.given())
        std::snprintf(text.data(), text.size(), "%04d-%02d", r.date.year, r.date.month);
    else
        std::snprintf(text.data(), text.size(), "%3d", r.month);
    // Returned by value, so a pointer taken from a temporary result holds only to the end of that
    // statement.
    return text;
}

void print_row_as(schedule_printer& out, const row_format& row, const schedule_record& r) {
    const auto& f = r.figures;
    fixed_text text;
    text.text(" ");
    if (r.date.given())
        text.text(month_text(r).data());
    else
        text.integer(3, r.month);
    // Only the first six of a record's figures belong to a row; the later ones are filled for the
    // totals.
    for (std::size_t c = 0; c < row.widths.size(); ++c) {
        text.text(std::string_view("  ", row.gaps[c]));
        text.money(row.widths[c], f[c]);
    }
    text.text("\n");
    // Nothing has reached the printer yet, so an inexact text is dropped whole and the row is made
    // again from the record.
    if (text.exact())
        out.print(text.view());
    else
        row.by_printf(out, month_text(r).data(), f);
}

void print_row(schedule_printer& out, const schedule_record& r) {
    switch (r.schedule) {
        case schedule_kind::debt:
            print_row_as(out, debt_row, r);
            return;
        case schedule_kind::invest:
            print_guards(out, r.guards);
            print_row_as(out, invest_row, r);
            return;
        case schedule_kind::net_worth:
            print_guards(out, r.guards);
            print_row_as(out, net_worth_row, r);
            return;
    }
}

// The balances in today's dollars ("Real", as CSV names them), on a line of their own below
// a year line or the totals: within 80 columns up to the guards' billion.
void print_real(schedule_printer& out, const schedule_record& r) {
    if (r.real_shown == 0)
        return;
    const std::vector<std::string_view> names = schedule_columns(r.schedule);
    const std::vector<std::size_t> columns = real_columns(r.schedule);
    out.print("\n  Real:");
    const char* separator = " ";
    for (std::size_t k = 0; k < columns.size(); ++k) {
        // k counts balances while columns[k] is the figure's column: for the investment schedule k
        // = 2 is column 4, Matching. A balance can be absent, as on totals reached before any
        // month ran, and then leaves no comma behind.
        if (const std::optional<double> real = r.real_figure(k)) {
            // The names are string_views, which need not end in a null, so the length goes along
            // as the precision.
            print_formatted(out, "%s%.*s %.2lf", separator,
                            static_cast<int>(names[columns[k]].size()), names[columns[k]].data(),
                            *real);
            separator = ", ";
        }
    }
}

void print_year(schedule_printer& out, const schedule_record& r) {
    // Only the debt schedule's year records carry figures. The month is a multiple of 12 here, so
    // month 24 gives year 2.
    if (r.schedule != schedule_kind::debt) {
        print_formatted(out, " YEAR %3d", r.month / 12);
    } else {
        const auto& f = r.figures;
        print_formatted(out, " YEAR %2d Totals ", r.month / 12);
        print_formatted(out, "%#10.2lf %#10.2lf %#10.2lf %#10.2lf  %#8.2lf", f[1], f[2], f[3], f[4],
                        f[5]);
    }
    print_real(out, r);
}

void print_totals(schedule_printer& out, const schedule_record& r) {
    const auto& f = r.figures;
    switch (r.schedule) {
        case schedule_kind::debt:
            print_formatted(out, "\n Grand Totals  $%#10.2lf %#10.2lf %#10.2lf %#10.2lf\n", f[1],
                            f[2], f[3], f[4]);
            // print_real ends without a line break, so one is added to let the debt totals end in
            // a line break with or without balances.
            if (r.real_shown != 0) {
                print_real(out, r);
                out.print("\n");
            }
            return;
        case schedule_kind::invest:
            print_formatted(out, "\n Total Contribution $%.2lf, Matching $%.2lf\n", f[6], f[7]);
            break;
        case schedule_kind::net_worth:
            print_formatted(out, "\n Total Contribution $%.2lf, Matching $%.2lf, Payment $%.2lf \n",
                            f[6], f[7], f[8]);
            break;
    }
    // Net worth totals have Total Payment in column 8, which moves Total Paid to 9 and Net Return
    // to 10; investment totals have them in 8 and 9.
    const std::size_t paid = r.schedule == schedule_kind::invest ? 8 : 9;
    print_formatted(out, " Net Worth $%.2lf - Total Paid $%.2lf = Net Return $%.2lf", f[0], f[paid],
                    f[paid + 1]);
    print_real(out, r);
}

}  // namespace

// The caller must pass dated to match the records, because each row decides by its own date
// whether to show one. The titles are spaced by hand to fit the gaps and widths of the row
// formats.
void print_schedule_header(schedule_printer& out, schedule_kind kind, bool dated) {
    // A date takes four places more than a month number.
    out.print(dated ? "\n  Month  " : "\n  Mo.");
    switch (kind) {
        case schedule_kind::debt:
            out.print("   Debt       Payment  Principle   Interest Tax Saving");
            out.print("  AAT Rate\n");
            return;
        case schedule_kind::invest:
            out.print("  Net Worth   Capital    Contrib   Interest");
            out.print("    Matching  Tax Defer\n");
            return;
        case schedule_kind::net_worth:
            out.print("  Net Worth   Capital   Matching");
            out.print("  Tax Defer    Debt    Tax Saving\n");
            return;
    }
}

void print_schedule_record(schedule_printer& out, const schedule_record& record) {
    switch (record.kind) {
        case record_kind::start:
            print_start(out, record);
            return;
        case record_kind::month:
            print_row(out, record);
            return;
        case record_kind::year:
            print_year(out, record);
            return;
        case record_kind::total:
            print_totals(out, record);
            return;
    }
}
