// `marvo report`: the page's figures are the schedules' own (the CSV of the same run), the
// page is written whole or not at all, and bad options are refused as the schedules refuse
// them.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/schedules/answered_walk.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

using table = std::vector<std::vector<std::string>>;

// A cell of the page as the CSV writes it: money ("$1,959,510.42", "\u2212$13.50") and rates
// ("5.14 %") as plain decimals to the cent, months by name ("Mar 2027") as "2027-03" and a
// month of the run ("month 13") as its number; any other text as it is. One parser reads
// every figure of the page.
std::string plain_cell(const std::string& cell) {
    static const std::vector<std::string> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string minus = "\xE2\x88\x92";
    std::string text = cell;
    const bool negative = text.rfind(minus, 0) == 0;
    if (negative)
        text = text.substr(minus.size());
    if (text.rfind("$", 0) == 0 && text.size() > 1) {
        std::string digits;
        for (const char c : text.substr(1))
            if (c != ',')
                digits += c;
        char plain[64];
        std::snprintf(plain, sizeof plain, "%.2f", (negative ? -1 : 1) * std::stod(digits));
        return plain;
    }
    if (text.size() > 2 && text.ends_with(" %")) {
        char plain[64];
        std::snprintf(plain, sizeof plain, "%.2f", std::stod(text));
        return plain;
    }
    if (text.rfind("month ", 0) == 0)
        return text.substr(6);
    for (std::size_t m = 0; m < months.size(); ++m)
        if (text.size() == 8 && text.rfind(months[m] + " ", 0) == 0)
            return text.substr(4) + (m < 9 ? "-0" : "-") + std::to_string(m + 1);
    return cell;
}

// The text with its money plain, as the commands' own reports write it ("$140251.36").
std::string plain_money(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '$') {
            out += text[at++];
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     text[end] == ',' || text[end] == '.'))
            ++end;
        while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == ','))
            --end;  // the sentence's own stop or comma
        out += "$" + plain_cell(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// The cells of every table row in the page's section `id`, table by table, figures plain.
std::vector<table> section_tables(const std::string& html, const std::string& id) {
    std::vector<table> tables;
    const std::size_t start = html.find("<section id=\"" + id + "\">");
    if (start == std::string::npos)
        return tables;
    const std::size_t end = html.find("</section>", start);
    for (std::size_t t = html.find("<table", start); t < end; t = html.find("<table", t + 1)) {
        const std::size_t t_end = html.find("</table>", t);
        table rows;
        for (std::size_t r = html.find("<tr>", t); r < t_end; r = html.find("<tr>", r + 1)) {
            const std::size_t r_end = html.find("</tr>", r);
            std::vector<std::string> cells;
            for (std::size_t c = html.find('<', r + 4); c < r_end; c = html.find('<', c + 1)) {
                const bool cell =
                    html.compare(c, 3, "<td") == 0 || html.compare(c, 15, "<th scope=\"row\"") == 0;
                if (!cell)
                    continue;
                const std::size_t open = html.find('>', c) + 1;
                const std::size_t close = html.find("</t", open);
                cells.push_back(plain_cell(html.substr(open, close - open)));
            }
            if (!cells.empty())
                rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

std::string cents(const std::string& csv_figure) {
    if (csv_figure.empty())
        return "";
    // As the page writes figures: a figure that rounds to nothing is 0.00, never -0.00.
    const double figure = std::stod(csv_figure);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(figure) < 0.005 ? 0.0 : figure);
    return text;
}

// The figures' columns of the CSV: after kind, month and the date (when it has one), up
// to the note.
std::size_t first_figure(const std::vector<std::string>& header) {
    return header[2] == "date" ? 3 : 2;
}

// What the page's year table must hold, from the CSV: the debt schedule's year lines; for
// the other two, the month row each year mark closes, and the last month when the run
// ends inside a year. Year, month, the date, then every figure the row holds.
table year_rows_of(const std::string& csv, bool debt) {
    const std::vector<std::string> lines = lines_of(csv);
    const std::size_t first = first_figure(csv_fields(lines.front()));
    table rows;
    std::vector<std::string> last_month;
    bool last_taken = true;
    const auto row_of = [first](const std::vector<std::string>& f) {
        const int month = std::stoi(f[1]);
        std::vector<std::string> cells{month % 12 == 0 ? std::to_string(month / 12) : "", f[1]};
        if (first == 3)
            cells.push_back(f[2]);
        for (std::size_t c = first; c + 1 < f.size(); ++c)
            if (!f[c].empty())
                cells.push_back(cents(f[c]));
        return cells;
    };
    for (const std::string& line : lines) {
        const std::vector<std::string> f = csv_fields(line);
        if (f[0] == "month") {
            last_month = f;
            last_taken = false;
        } else if (f[0] == "year") {
            rows.push_back(row_of(debt ? f : last_month));
            last_taken = true;
        } else if (f[0] == "total" && !debt && !last_taken) {
            rows.push_back(row_of(last_month));
        }
    }
    return rows;
}

// The totals as the page lists them: each figure the CSV's total row holds, by its column.
table totals_of(const std::string& csv) {
    const std::vector<std::string> lines = lines_of(csv);
    const std::vector<std::string> names = csv_fields(lines.front());
    const std::vector<std::string> totals = csv_fields(lines.back());
    table rows;
    for (std::size_t c = first_figure(names); c + 1 < names.size(); ++c)
        if (!totals[c].empty())
            rows.push_back({names[c], cents(totals[c])});
    return rows;
}

// The events as the page lists them: each of a month's notes, with its month, or its date
// when the run has a start.
// The table's texts with the page's escapes undone, as the CSV writes them.
table unescaped(table rows) {
    static const std::pair<std::string, std::string> escapes[]{
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto& row : rows)
        for (std::string& cell : row)
            for (const auto& [escape, plain] : escapes)
                for (std::size_t at = cell.find(escape); at != std::string::npos;
                     at = cell.find(escape, at + plain.size()))
                    cell.replace(at, escape.size(), plain);
    return rows;
}

table events_of(const std::string& csv) {
    table rows;
    const bool dated = first_figure(csv_fields(lines_of(csv).front())) == 3;
    for (const std::string& line : lines_of(csv)) {
        const std::vector<std::string> f = csv_fields(line);
        // The totals' note is what the run came to (the plan's withdrawals).
        if ((f[0] != "month" && f[0] != "total") || f.back().empty())
            continue;
        for (std::size_t from = 0; from <= f.back().size();) {
            std::size_t end = f.back().find("; ", from);
            if (end == std::string::npos)
                end = f.back().size();
            rows.push_back({dated ? f[2] : f[1], f.back().substr(from, end - from)});
            from = end + 2;
        }
    }
    return rows;
}

struct report_test : ::testing::Test {
    report_test() {
        // The car is paid off in the second year and its payment goes on; the fund is taxed,
        // the plan is deferred and matched, so every column moves; the fund's tax raises an
        // advisory.
        put_loan(loans, 0, "Car", 2400, 0.006, 150, 0.0);
        put_loan(loans, 1, "House & <garden>", 90000, 0.004, 700, 1.0);
        investment& fund = put_investment(invests, 0, "Fund", 40000, 0.005, 100);
        fund.tax_status = 't';
        fund.before_tax = 'n';
        investment& plan = put_investment(invests, 1, "Plan", 12000, 0.006, 300);
        plan.matching = 0.5;
        plan.matched_fund = 4000;
        plan.matching_rate = 0.005;
        plan.growth = 0.03;
        write_registers(folder, loans, invests);
    }
    marvo_run marvo(std::vector<std::string> args) const {
        return run_marvo(MARVO_BINARY, args, folder.path, {"SOURCE_DATE_EPOCH=1766534400"});
    }
    scratch_folder folder;
    debt_register loans;
    investment_register invests;
};

// The same options, as the report and each schedule take them: --paid-off is not the
// investment schedule's, --extra only the debt schedule's.
std::vector<std::string> schedule_args(const std::string& schedule,
                                       const std::vector<std::string>& options) {
    std::vector<std::string> args{"schedule", schedule, "--format", "csv"};
    for (std::size_t i = 0; i < options.size(); i += 2) {
        if (options[i] == "--paid-off" && schedule == "invest")
            continue;
        if (options[i] == "--extra" && schedule != "debt")
            continue;
        args.insert(args.end(), {options[i], options[i + 1]});
    }
    return args;
}

TEST_F(report_test, its_year_lines_and_totals_are_those_of_the_schedules_csv) {
    const std::vector<std::vector<std::string>> option_sets{
        {"--months", "40", "--tax-rate", "28", "--paid-off", "Car=120"},
        {"--months", "40", "--tax-rate", "28", "--paid-off", "Car=120", "--extra", "250", "--start",
         "2027-03", "--inflation", "3.5"},
        // A plan of every kind of event, one of them before the start.
        {"--months", "40", "--tax-rate", "28", "--plan", "plan.txt"}};
    folder.write("plan.txt",
                 "start 2027-01\n2026-01 payment loan Car 1\n2027-05 lump-sum loan Car 500\n"
                 "2027-09 rate loan 2 5.5 keep-payment\n2028-01 payment loan 2 900\n"
                 "2027-02 contribution invest Fund 50\n2028-06 withdraw invest Plan 2500\n");
    for (const std::vector<std::string>& options : option_sets) {
        std::vector<std::string> report_args{"report"};
        report_args.insert(report_args.end(), options.begin(), options.end());
        const marvo_run report = marvo(report_args);
        ASSERT_EQ(report.status, 0) << report.err;
        std::size_t notices = 0;  // the schedules whose CSV's start row notes the one budget
        for (const std::string schedule : {"debt", "invest", "networth"}) {
            const marvo_run csv = marvo(schedule_args(schedule, options));
            ASSERT_EQ(csv.status, 0) << csv.err;
            if (csv_fields(lines_of(csv.out).at(1)).back().starts_with(one_budget_notice))
                ++notices;
            const std::vector<table> tables = section_tables(report.out, schedule);
            ASSERT_EQ(tables.size(), 3u) << schedule;
            const table years = year_rows_of(csv.out, schedule == "debt");
            EXPECT_EQ(tables[0], years) << schedule << " " << options.size();
            EXPECT_EQ(years.size(), schedule == "debt" ? 3u : 4u) << schedule;
            // The totals by their figures; their names are the CSV's in plain words.
            const table totals = totals_of(csv.out);
            ASSERT_EQ(tables[1].size(), totals.size()) << schedule;
            for (std::size_t r = 0; r < totals.size(); ++r)
                EXPECT_EQ(tables[1][r][1], totals[r][1]) << schedule << " " << totals[r][0];
            EXPECT_EQ(unescaped(tables[2]), events_of(csv.out)) << schedule;
            EXPECT_FALSE(tables[2].empty()) << schedule;
            if (schedule == "debt") {
                // The debt's year lines sum whole years: the run's last month, inside a
                // year, is told with its debt as the CSV's month row has it.
                const std::vector<std::string> lines = lines_of(csv.out);
                std::vector<std::string> last;
                for (const std::string& line : lines)
                    if (csv_fields(line)[0] == "month")
                        last = csv_fields(line);
                ASSERT_FALSE(last.empty());
                const std::string told =
                    "<p>The run ends in month 40, inside a year, with a Debt of ";
                const std::size_t at = report.out.find(told);
                ASSERT_NE(at, std::string::npos) << told;
                const std::size_t from = at + told.size();
                EXPECT_EQ(
                    plain_cell(report.out.substr(from, report.out.find(".</p>", from) - from)),
                    cents(last[first_figure(csv_fields(lines.front()))]));
                EXPECT_TRUE(std::any_of(tables[1].begin(), tables[1].end(), [](const auto& row) {
                    return row[0] == "Principal";  // the CSV's "Principle"
                }));
            }
        }
        // Car's final payment frees what it did not need: both schedules with loans say so,
        // each in a sentence of its own section.
        EXPECT_EQ(notices, 2u);
        const std::string sentence = "<p>" + std::string(one_budget_notice) + "</p>";
        std::size_t told = 0;
        for (std::size_t at = report.out.find(sentence); at != std::string::npos;
             at = report.out.find(sentence, at + 1))
            ++told;
        EXPECT_EQ(told, notices);
    }
}

std::string trimmed(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    return from == std::string::npos ? ""
                                     : text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// compare-payoff's table as the page lists it: a label (34 columns), then three cells of
// 12; a loan's line under "Paid off in month" is labelled with it.
// compare-payoff's text: its table, then its verdict, one sentence wrapped at 80 columns.
std::size_t verdict_start(const std::vector<std::string>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        for (const char* order : {"List order", "Avalanche", "Snowball", "No order"})
            if (lines[i].starts_with(order))
                return i;
    return lines.size();
}

std::string verdict_of(const std::vector<std::string>& lines) {
    std::string verdict;
    for (std::size_t i = verdict_start(lines); i < lines.size(); ++i)
        verdict += (verdict.empty() ? "" : " ") + lines[i];
    return verdict;
}

table comparison_of(const std::vector<std::string>& lines) {
    table rows;
    for (std::size_t i = 1; i < verdict_start(lines); ++i) {
        if (lines[i] == "Paid off in month")
            continue;
        std::string label = trimmed(lines[i].substr(0, 34));
        if (lines[i].rfind("  ", 0) == 0)
            label = "Paid off in month: " + label;
        std::vector<std::string> cells{label};
        for (std::size_t c = 34; c < lines[i].size(); c += 12)
            cells.push_back(trimmed(lines[i].substr(c, 12)));
        rows.push_back(cells);
    }
    return rows;
}

std::string escaped(std::string text) {
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}})
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

TEST_F(report_test, a_plan_has_its_table_of_events_and_its_marks_on_the_charts) {
    folder.write("plan.txt",
                 "start 2027-01\n2026-01 payment loan Car 1\n2027-05 lump-sum loan Car 500\n"
                 "2028-06 withdraw invest Plan 250\n");
    const marvo_run report = marvo({"report", "--months", "40", "--plan", "plan.txt"});
    ASSERT_EQ(report.status, 0) << report.err;
    const std::vector<table> tables = section_tables(report.out, "plan");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(unescaped(tables[0]), (table{{"before the start",
                                            "Car's payment 1.00, not "
                                            "applied"},
                                           {"2027-05", "lump sum 500.00 on Car"},
                                           {"2028-06", "withdraw 250.00 a month from Plan"}}));
    // The loan's event on the debt chart and the net worth chart, the investment's on the
    // capital chart and the net worth chart.
    const auto count = [&](const std::string& label) {
        std::size_t n = 0;
        for (std::size_t at = report.out.find(">" + label + "<"); at != std::string::npos;
             at = report.out.find(">" + label + "<", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("lump sum May 2027"), 2u);
    EXPECT_EQ(count("withdrawals Jun 2028"), 2u);
    EXPECT_NE(report.out.find("--plan &#39;plan.txt&#39;"), std::string::npos);
}

TEST_F(report_test, its_payoff_comparison_is_compare_payoffs_of_the_same_loans) {
    // A dear card last in the list: the three orders differ.
    put_loan(loans, 2, "Card", 5000, 0.018, 120);
    write_registers(folder, loans, invests);
    for (const char* extra : {"0", "350"}) {
        const marvo_run report =
            marvo({"report", "--tax-rate", "28", "--months", "24", "--extra", extra});
        const marvo_run compared = marvo({"compare-payoff", "--tax-rate", "28", "--extra", extra});
        ASSERT_EQ(report.status, 0) << report.err;
        ASSERT_EQ(compared.status, 0) << compared.err;
        const std::vector<std::string> lines = lines_of(compared.out);
        const std::vector<table> tables = section_tables(report.out, "compare");
        ASSERT_EQ(tables.size(), 1u);
        table expected = comparison_of(lines);
        for (auto& row : expected)
            row[0] = escaped(row[0]);
        EXPECT_EQ(tables[0], expected) << extra;
        EXPECT_EQ(tables[0].size(), 7u);
        EXPECT_NE(tables[0][6][1], tables[0][6][2]);  // the card's month, list and avalanche
        const std::size_t at = report.out.find("<p class=\"conclusion\">");
        ASSERT_NE(at, std::string::npos);
        const std::size_t from = at + 22;
        EXPECT_EQ(plain_money(report.out.substr(from, report.out.find("</p>", from) - from)),
                  verdict_of(lines));
    }
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Page one's answers, by question: the answer's text and the section it links to.
std::map<std::string, std::pair<std::string, std::string>> answers_of(const std::string& html) {
    std::map<std::string, std::pair<std::string, std::string>> answers;
    const std::size_t end = html.find("</dl>");
    for (std::size_t at = html.find("<dt><a href=\"#"); at < end;
         at = html.find("<dt><a href=\"#", at + 1)) {
        const std::size_t id = at + 14;
        const std::size_t question = html.find("\">", id) + 2;
        const std::size_t answer = html.find("<dd>", question) + 4;
        answers[html.substr(question, html.find("</a>", question) - question)] = {
            html.substr(answer, html.find("</dd>", answer) - answer),
            html.substr(id, html.find('"', id) - id)};
    }
    return answers;
}

// Every sum of money in a text, plain ("$1,234.50" is "1234.50").
std::vector<std::string> money_in(const std::string& text) {
    std::vector<std::string> sums;
    const std::string plain = plain_money(text);
    for (std::size_t at = plain.find('$'); at != std::string::npos; at = plain.find('$', at + 1)) {
        std::size_t end = at + 1;
        while (end < plain.size() && (std::isdigit(static_cast<unsigned char>(plain[end])) ||
                                      plain[end] == '.' || plain[end] == '-'))
            ++end;
        if (end > 0 && plain[end - 1] == '.')
            --end;
        sums.push_back(plain.substr(at + 1, end - at - 1));
    }
    return sums;
}

// The CSV's figure named `name` in its total row.
std::string csv_total(const std::string& csv, const std::string& name) {
    const std::vector<std::string> lines = lines_of(csv);
    const std::vector<std::string> names = csv_fields(lines.front());
    const std::vector<std::string> totals = csv_fields(lines.back());
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? "no " + name
                             : cents(totals[static_cast<std::size_t>(at - names.begin())]);
}

// The date of the first month the CSV's debt is nothing.
std::string debt_free_date(const std::string& csv) {
    for (const std::string& line : lines_of(csv)) {
        const std::vector<std::string> f = csv_fields(line);
        if (f[0] == "month" && std::stod(f[3]) == 0.0)
            return f[2];
    }
    return "never";
}

TEST_F(report_test, its_deferral_what_if_is_what_ifs_csv_of_the_same_investments) {
    // At the tax rate (the default) and at a withdrawal rate of its own, where deferral
    // buys something and page one says how much.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--tax-rate", "28", "--months", "60"},
          {"--tax-rate", "28", "--months", "60", "--withdrawal-tax-rate", "15"}}) {
        SCOPED_TRACE(options.back());
        std::vector<std::string> report_args{"report"},
            what_if_args{"what-if", "deferral", "--format", "csv"};
        report_args.insert(report_args.end(), options.begin(), options.end());
        what_if_args.insert(what_if_args.end(), options.begin(), options.end());
        const marvo_run report = marvo(report_args);
        const marvo_run what_if = marvo(what_if_args);
        ASSERT_EQ(report.status, 0) << report.err;
        ASSERT_EQ(what_if.status, 0) << what_if.err;
        table expected;
        const std::vector<std::string> lines = lines_of(what_if.out);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> f = csv_fields(lines[i]);
            f.pop_back();  // the note: empty where the run goes on to its last month
            for (std::size_t c = 2; c < f.size(); ++c)
                f[c] = cents(f[c]);
            expected.push_back(f);
        }
        // The fund's interest deferred, its contribution before tax, and both together.
        ASSERT_EQ(expected.size(), 3u);
        const std::vector<table> tables = section_tables(report.out, "deferral");
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0], expected);
        // Page one's figure is every switch together, after tax; the rate is named.
        const std::string gain = expected.back().back();
        const std::string answer = answers_of(report.out).at("Tax deferral").first;
        if (gain == "0.00") {
            EXPECT_NE(answer.find("the same Net Worth"), std::string::npos) << answer;
        } else {
            EXPECT_NE(gain[0], '-') << gain;
            EXPECT_EQ(money_in(answer), std::vector<std::string>{gain}) << answer;
        }
        EXPECT_NE(answer.find(options.back() == "15" ? "15 %, the tax rate on withdrawal"
                                                     : "28 %, the tax rate"),
                  std::string::npos)
            << answer;
        EXPECT_EQ(report.out.find("--withdrawal-tax-rate") != std::string::npos,
                  options.back() == "15");
    }
}

TEST_F(report_test, page_one_answers_with_the_figures_of_the_commands_that_own_them) {
    put_loan(loans, 2, "Card", 5000, 0.018, 120);
    write_registers(folder, loans, invests);
    const std::vector<std::string> options{"--tax-rate", "28",      "--months",    "400",
                                           "--start",    "2027-01", "--inflation", "3"};
    std::vector<std::string> args{"report"};
    args.insert(args.end(), options.begin(), options.end());
    const marvo_run report = marvo(args);
    ASSERT_EQ(report.status, 0) << report.err;
    // compare-payoff takes the tax rate alone; the what-if no dates and no inflation.
    const auto command = [&](std::vector<std::string> words, std::size_t option_count = 8) {
        words.insert(words.end(), options.begin(),
                     options.begin() + static_cast<std::ptrdiff_t>(option_count));
        const marvo_run run = marvo(words);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string debt = command({"schedule", "debt", "--format", "csv"});
    const std::string worth = command({"schedule", "networth", "--format", "csv"});
    const std::vector<std::string> verdict = lines_of(command({"compare-payoff"}, 2));
    const std::vector<std::string> what_if =
        lines_of(command({"what-if", "deferral", "--format", "csv"}, 4));

    // Page one is the first section, before the charts and the tables.
    EXPECT_LT(report.out.find("<section id=\"summary\">"), report.out.find("<svg"));
    const auto answers = answers_of(report.out);
    ASSERT_EQ(answers.size(), 5u);
    for (const auto& [question, answer] : answers)
        EXPECT_NE(report.out.find("<section id=\"" + answer.second + "\">"), std::string::npos)
            << question << " links to " << answer.second;
    EXPECT_EQ(plain_cell(answers.at("Free of debt").first.substr(0, 8)), debt_free_date(debt));
    const std::string interest = csv_total(debt, "Interest");
    const std::string saved = csv_total(debt, "Tax Saving");
    char after_tax[64];
    std::snprintf(after_tax, sizeof after_tax, "%.2f", std::stod(interest) - std::stod(saved));
    EXPECT_EQ(money_in(answers.at("Interest paid").first),
              (std::vector<std::string>{interest, after_tax, saved}));
    EXPECT_EQ(money_in(answers.at("Net Worth at the end").first),
              (std::vector<std::string>{csv_total(worth, "Net Worth"),
                                        csv_total(worth, "Real Net Worth")}));
    EXPECT_EQ(plain_money(answers.at("Cheapest payoff order").first), verdict_of(verdict));
    // The what-if's last line is every switch together; its last figure before the note
    // is the difference.
    const std::vector<std::string> together = csv_fields(what_if.back());
    EXPECT_EQ(together[0], "All together");
    // That difference is after the deferred tax is paid at withdrawal; at the one tax rate of
    // the page it is nothing, and page one says so in words rather than as $0.00 more.
    EXPECT_EQ(cents(together[together.size() - 2]), "0.00");
    EXPECT_NE(answers.at("Tax deferral").first.find("the same Net Worth once the deferred tax"),
              std::string::npos)
        << answers.at("Tax deferral").first;
}

TEST_F(report_test, each_loans_statement_is_the_statement_commands) {
    // The car's term ends before its payment would pay it off: the statement's last payment
    // of the term takes what is still owed, and the page's statement must keep that term.
    loans.debts[0].duration = 12;
    write_registers(folder, loans, invests);
    const marvo_run report = marvo({"report", "--start", "2027-01"});
    const marvo_run stated = marvo({"statement", "--format", "csv"});
    ASSERT_EQ(report.status, 0) << report.err;
    ASSERT_EQ(stated.status, 0) << stated.err;
    const std::vector<table> tables = section_tables(report.out, "statements");
    ASSERT_EQ(tables.size(), 2u);
    std::size_t loan = 0;
    std::vector<std::string> year_ends;  // the balance after each twelfth payment
    for (const std::string& line : lines_of(stated.out)) {
        const std::vector<std::string> f = csv_fields(line);
        if (f[1] == "month" && std::stoi(f[2]) % 12 == 0)
            year_ends.push_back(f[6]);
        if (f[1] != "total")
            continue;
        const table& years = tables[loan++];
        // Its summary line: the payoff month by name, the payments and the interest.
        const std::string payments = f[2];
        const std::string summary = "<summary>" + escaped(f[0]) + ": paid off in ";
        const std::size_t at = report.out.find(summary);
        ASSERT_NE(at, std::string::npos) << summary;
        const std::string line_shown =
            report.out.substr(at, report.out.find("</summary>", at) - at);
        EXPECT_NE(line_shown.find(" after " + payments + " payments"), std::string::npos)
            << line_shown;
        EXPECT_EQ(money_in(line_shown), std::vector<std::string>{f[4]}) << line_shown;
        // A row a year: its interest adds up to the total, and each year ends on the
        // statement's balance.
        ASSERT_EQ(years.size(), (std::stoul(payments) + 11) / 12) << f[0];
        double interest = 0.0;
        for (std::size_t y = 0; y < years.size(); ++y) {
            interest += std::stod(years[y][3]);
            if (y < year_ends.size()) {
                EXPECT_EQ(years[y][5], year_ends[y]) << f[0] << " year " << y + 1;
            }
        }
        EXPECT_NEAR(interest, std::stod(f[4]), 0.005) << f[0];
        EXPECT_EQ(years.back()[5], "0.00") << f[0];
        year_ends.clear();
    }
    EXPECT_EQ(loan, 2u);
}

// The labels under a chart's x axis, in order, for each chart of the page.
std::vector<std::vector<std::string>> x_labels(const std::string& html) {
    std::vector<std::vector<std::string>> charts;
    const std::string mark = "y=\"349.0\" text-anchor=\"middle\">";
    for (std::size_t svg = html.find("<svg"); svg != std::string::npos;
         svg = html.find("<svg", svg + 1)) {
        const std::size_t end = html.find("</svg>", svg);
        std::vector<std::string> labels;
        for (std::size_t at = html.find(mark, svg); at < end; at = html.find(mark, at + 1)) {
            const std::size_t from = at + mark.size();
            labels.push_back(html.substr(from, html.find('<', from) - from));
        }
        charts.push_back(labels);
    }
    return charts;
}

// The last month a schedule's CSV runs.
int last_month_of(const std::string& csv) {
    return std::stoi(csv_fields(lines_of(csv).back())[1]);
}

// Loans gone in year 12 of a run of 9999 months whose investments pass a billion (and stop)
// in year 130 or so: the debt table folds the years of nothing into one line, and the
// charts end a little after the last change, all three on one x range.
TEST_F(report_test, the_years_after_the_last_change_are_folded_not_drawn) {
    const std::vector<std::string> options{"--months", "9999", "--start", "2027-01"};
    std::vector<std::string> args{"report"};
    args.insert(args.end(), options.begin(), options.end());
    const marvo_run report = marvo(args);
    ASSERT_EQ(report.status, 0) << report.err;
    const marvo_run debt = marvo(schedule_args("debt", options));
    const marvo_run worth = marvo(schedule_args("networth", options));
    const std::string free = debt_free_date(debt.out);
    ASSERT_NE(free, "never");
    const std::vector<table> tables = section_tables(report.out, "debt");
    ASSERT_EQ(tables.size(), 3u);
    const table& years = tables[0];
    ASSERT_FALSE(years.empty());
    const std::string months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string free_named = months[std::stoi(free.substr(5)) - 1] + " " + free.substr(0, 4);
    EXPECT_EQ(years.back(), (std::vector<std::string>{"Debt-free from " + free_named}));
    const int free_year = std::stoi(free.substr(0, 4));
    EXPECT_EQ(years.size(), static_cast<std::size_t>(free_year - 2027 + 2));
    for (std::size_t r = 0; r + 1 < years.size(); ++r)
        EXPECT_NE(years[r][4], "0.00") << "a year of nothing paid: " << years[r][2];
    EXPECT_NE(report.out.find(">debt-free " + free_named + "</text>"), std::string::npos);

    const int stopped = last_month_of(worth.out);
    ASSERT_LT(stopped, 9999 - 600);  // the guard stopped the net worth long before the end
    const std::vector<std::vector<std::string>> charts = x_labels(report.out);
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_EQ(charts[0], charts[1]);
    EXPECT_EQ(charts[1], charts[2]);
    ASSERT_FALSE(charts[0].empty());
    const int last_label = std::stoi(charts[0].back());
    EXPECT_GE(last_label, 2027 + stopped / 12 - 10);
    EXPECT_LE(last_label, 2027 + (stopped + stopped / 10) / 12 + 1);
}

// Twenty loans: the tables list them all, the chart draws the largest seven and the rest
// as one area, so its legend keeps to nine entries that can be told apart.
TEST_F(report_test, twenty_loans_draw_at_most_nine_legend_entries) {
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                           "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"};
    for (int i = 0; i < 20; ++i)
        put_loan(loans, i, names[i], 1000.0 * (i + 1), 0.005, 40.0 * (i + 1));
    write_registers(folder, loans, invests);
    const marvo_run report = marvo({"report", "--inflation", "2"});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(section_tables(report.out, "portfolio")[0].size(), 20u);
    const std::size_t chart = report.out.find("<svg id=\"chart1\"");
    const std::size_t legend = report.out.find("<g class=\"legend\">", chart);
    const std::string entries = report.out.substr(legend, report.out.find("</g>", legend) - legend);
    EXPECT_EQ(count_of(entries, "<text"), 9u);  // 7 loans, Other, the line in today's dollars
    EXPECT_NE(entries.find(">Other (13)</text>"), std::string::npos);
    // The largest loan keeps its own area, named with its payoff month; the smallest does not.
    EXPECT_NE(entries.find(">T, paid off month "), std::string::npos);
    EXPECT_EQ(entries.find(">A, "), std::string::npos);
}

// The plan is named by --title, else by its folder's own name; no path reaches the page.
TEST_F(report_test, the_page_names_the_plan_and_never_its_folders_path) {
    const marvo_run titled = marvo({"report", "--title", "Ann & Bob's plan"});
    ASSERT_EQ(titled.status, 0) << titled.err;
    EXPECT_NE(titled.out.find("<title>Ann &amp; Bob&#39;s plan \xE2\x80\x94 Marvo report</title>"),
              std::string::npos);
    EXPECT_NE(titled.out.find("<h1>Ann &amp; Bob&#39;s plan</h1>"), std::string::npos);
    const std::string path = std::filesystem::canonical(folder.path).string();
    const marvo_run named = run_marvo(MARVO_BINARY, {"report", "--dir", path + "/"}, "/",
                                      {"SOURCE_DATE_EPOCH=1766534400"});
    ASSERT_EQ(named.status, 0) << named.err;
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_NE(named.out.find("<h1>" + name + "</h1>"), std::string::npos) << name;
    EXPECT_NE(named.out.find("--dir &#39;" + name + "&#39;"), std::string::npos);
    EXPECT_EQ(named.out.find(path), std::string::npos);
    const marvo_run unnamed = marvo({"report", "--title", ""});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_NE(unnamed.err.find("'--title' needs a value"), std::string::npos) << unnamed.err;
}

TEST_F(report_test, the_heading_names_the_date_and_every_option_in_effect) {
    const marvo_run report = marvo({"report", "--months", "40", "--paid-off", "Car=120", "--extra",
                                    "250", "--start", "2027-03", "--inflation", "3.5"});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("Made on 2025-12-24 by <code>marvo report --dir &#39;.&#39; "
                              "--months 40 --tax-rate 0 --paid-off &#39;Car=120&#39; --extra "
                              "&#39;250&#39; --start &#39;2027-03&#39; --inflation "
                              "&#39;3.5&#39;</code>"),
              std::string::npos)
        << report.out.substr(0, 4000);
    // Calendar years on the x axes, and a line in today's dollars on each chart.
    EXPECT_NE(report.out.find(">Year</text>"), std::string::npos);
    EXPECT_NE(report.out.find(">2030</text>"), std::string::npos);
    for (const char* line : {">Debt, in today&#39;s dollars</text>",
                             ">Capital with matching, in today&#39;s dollars</text>",
                             ">Net worth, in today&#39;s dollars</text>"})
        EXPECT_NE(report.out.find(line), std::string::npos) << line;
}

TEST_F(report_test, the_portfolio_shows_the_forms_units_and_the_names_as_written) {
    const marvo_run report = marvo({"report", "--months", "12"});
    ASSERT_EQ(report.status, 0) << report.err;
    const std::vector<table> tables = section_tables(report.out, "portfolio");
    ASSERT_EQ(tables.size(), 2u);
    // Money as money, rates as typed (the plain parser leaves a bare rate as it is).
    EXPECT_EQ(tables[0],
              (table{{"Car", "2400.00", "7.2", "150.00", "0"},
                     {"House &amp; &lt;garden&gt;", "90000.00", "4.8", "700.00", "100"}}));
    EXPECT_EQ(tables[1][1], (std::vector<std::string>{"Plan", "12000.00", "7.2", "300.00", "3",
                                                      "4000.00", "50", "6", "y", "d"}));
    EXPECT_NE(report.out.find("<td class=\"n\">$90,000.00</td>"), std::string::npos);
    EXPECT_EQ(report.out.find("<garden>"), std::string::npos);
}

// A register with nothing says so once, on page one, instead of charts and tables of zeros.
TEST_F(report_test, what_a_run_lacks_is_said_once_and_not_drawn) {
    struct case_t {
        bool loans, investments;
        std::string said;
        std::vector<std::string> absent;  // sections and charts
    };
    const std::vector<case_t> cases{
        {false, false, "No loans and no investments", {"charts", "portfolio", "debt", "networth"}},
        {true, false, "No investments:", {"invest", "deferral", "Capital with matching"}},
        {false, true, "No loans:", {"debt", "compare", "statements", "Debt, by loan"}},
    };
    for (const case_t& c : cases) {
        write_registers(folder, c.loans ? loans : debt_register{},
                        c.investments ? invests : investment_register{});
        const marvo_run report = marvo({"report", "--months", "12"});
        ASSERT_EQ(report.status, 0) << report.err;
        EXPECT_EQ(count_of(report.out, c.said), 1u) << c.said;
        for (const std::string& part : c.absent) {
            EXPECT_EQ(report.out.find("<section id=\"" + part + "\">"), std::string::npos) << part;
            EXPECT_EQ(report.out.find("<title>" + part + "</title>"), std::string::npos) << part;
        }
        if (!c.loans && !c.investments) {
            EXPECT_EQ(report.out.find("<svg"), std::string::npos);
            EXPECT_EQ(report.out.find("<table"), std::string::npos);
        }
    }
}

TEST_F(report_test, the_page_is_saved_whole_or_not_at_all) {
    const marvo_run saved = marvo({"report", "-o", "plan.html"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    const marvo_run shown = marvo({"report"});
    const std::vector<std::uint8_t> bytes = folder.read("plan.html");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), shown.out);

    std::filesystem::create_directory(folder.path / "locked");
    ::chmod((folder.path / "locked").c_str(), 0500);
    const bool root_writes_anyway = ::access((folder.path / "locked").c_str(), W_OK) == 0;
    for (const std::string path : {"missing/plan.html", "locked/plan.html", "locked"}) {
        if (root_writes_anyway && path == "locked/plan.html")
            continue;  // root may write into any folder
        const marvo_run failed = marvo({"report", "-o", path});
        EXPECT_EQ(failed.status, 1) << path;
        // The save names the path and why ("cannot write ...", "... is a directory").
        EXPECT_EQ(failed.err.rfind("marvo: ", 0), 0u) << failed.err;
        EXPECT_NE(failed.err.find(path), std::string::npos) << failed.err;
        EXPECT_EQ(lines_of(failed.err).size(), 1u) << failed.err;
        EXPECT_EQ(failed.out, "");
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"debt.mrv", "invest.mrv", "locked", "plan.html"}));
    ::chmod((folder.path / "locked").c_str(), 0700);
}

// A pipe, a FIFO or a device given to -o is written into as a shell's > would; replacing it
// with a regular file (which root may do even in /dev) would lose the reader and the device.
TEST_F(report_test, a_file_that_is_not_a_regular_file_is_written_into_not_replaced) {
    const std::string page = marvo({"report"}).out;
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(marvo({"report", "-o", "-"}).out, page);

    // Held open for reading before the report runs, so that a report that replaced the FIFO
    // rather than writing into it ends the reading too.
    const std::filesystem::path fifo = folder.path / "plan.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reading = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reading, 0);
    std::atomic<bool> report_ended = false;
    std::string read_back;
    std::thread reader([&] {
        char buffer[4096];
        for (bool last = false;;) {
            const ssize_t n = ::read(reading, buffer, sizeof buffer);
            if (n > 0) {
                read_back.append(buffer, static_cast<std::size_t>(n));
            } else if (last && n == 0) {
                break;
            } else {
                last = n == 0 && report_ended;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
    const marvo_run into_fifo = marvo({"report", "-o", "plan.fifo"});
    report_ended = true;
    reader.join();
    ::close(reading);
    EXPECT_EQ(into_fifo.status, 0) << into_fifo.err;
    EXPECT_EQ(read_back, page);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // A device is written into and its error named. Not as root: a report that replaced
    // the device would replace the system's /dev/full.
    if (::geteuid() != 0) {
        const marvo_run full = marvo({"report", "-o", "/dev/full"});
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "marvo: cannot write /dev/full: " + std::string(std::strerror(ENOSPC)) +
                                "; give -o a file in a folder you can write to\n");
    }

    // In a shared folder with the sticky bit, a FIFO another user made is never written
    // into: anyone could read the page from it. (As root, to give the FIFO to another user.)
    if (::geteuid() == 0) {
        const std::filesystem::path shared = folder.path / "shared";
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), 01777);
        const std::filesystem::path planted = shared / "plan.html";
        ASSERT_EQ(::mkfifo(planted.c_str(), 0666), 0);
        ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
        const marvo_run refused = marvo({"report", "-o", "shared/plan.html"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err.rfind("marvo: shared/plan.html is a FIFO another user made in a "
                                    "shared folder; nothing was written",
                                    0),
                  0u)
            << refused.err;
        EXPECT_TRUE(std::filesystem::is_fifo(planted));
    }

    const marvo_run unnamed = marvo({"report", "-o", ""});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_EQ(unnamed.out, "");
    EXPECT_EQ(lines_of(unnamed.err).size(), 1u) << unnamed.err;
}

TEST_F(report_test, bad_options_are_refused_as_the_schedules_refuse_them) {
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--months", "10000"},
                                                {"--tax-rate", "100"},
                                                {"--loans", "Boat"},
                                                {"--investments", "21"},
                                                {"--paid-off", "Car=-1"},
                                                {"--frobnicate"}}) {
        std::vector<std::string> report_args{"report"}, schedule_args{"schedule", "networth"};
        report_args.insert(report_args.end(), bad.begin(), bad.end());
        schedule_args.insert(schedule_args.end(), bad.begin(), bad.end());
        const marvo_run report = marvo(report_args);
        const marvo_run schedule = marvo(schedule_args);
        EXPECT_EQ(report.status, 2) << bad.front();
        EXPECT_EQ(report.out, "");
        EXPECT_EQ(lines_of(report.err).size(), 1u) << report.err;
        const std::string why = schedule.err.substr(0, schedule.err.find(" (see"));
        EXPECT_EQ(report.err.substr(0, report.err.find(" (see")), why) << bad.front();
    }
}

// A loan whose payment is below its interest (9,999,999 at 99.96 % paying 1) grows the debt
// past what a double holds well before 9999 months; beside it a loan that is paid off. No page, CSV
// or JSON then holds "inf" or "nan" as a figure, the SVG is XML a browser draws, and the page says
// where it stopped.
struct past_reckoning_test : report_test {
    past_reckoning_test() {
        loans = {};
        put_loan(loans, 0, "Huge", 9999999, 0.0833, 1);
        put_loan(loans, 1, "Car", 2400, 0.006, 150);  // one loan the comparison can pay off
        write_registers(folder, loans, invests);
    }
    // Whether the text holds "inf" or "nan" as a word, as printf writes them.
    static bool holds_non_finite(const std::string& text) {
        for (const std::string word : {"inf", "nan"})
            for (std::size_t at = text.find(word); at != std::string::npos;
                 at = text.find(word, at + 1))
                if ((at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) &&
                    (at + 3 == text.size() ||
                     !std::isalpha(static_cast<unsigned char>(text[at + 3]))))
                    return true;
        return false;
    }
    // Whether python3 reads the file `name` of the folder with `check`.
    bool python_reads(const std::string& name, const std::string& text,
                      const std::string& check) const {
        folder.write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
        const std::string file = (folder.path / name).string();
        return std::system(("python3 -c '" + check + "' " + file + " >/dev/null").c_str()) == 0;
    }
};

TEST_F(past_reckoning_test, every_command_keeps_its_output_sound) {
    const std::vector<std::string> months{"--months", "9999"};
    const auto run = [&](std::vector<std::string> args, bool with_months = true) {
        if (with_months)
            args.insert(args.end(), months.begin(), months.end());
        const marvo_run r = marvo(args);
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1] << ": " << r.err;
        return r.out;
    };
    const std::string json_check = "import json,sys; json.load(open(sys.argv[1]))";
    for (const std::string schedule : {"debt", "invest", "networth"}) {
        SCOPED_TRACE(schedule);
        const std::string csv = run({"schedule", schedule, "--format", "csv"});
        EXPECT_FALSE(holds_non_finite(csv)) << csv.substr(0, 400);
        const std::string json = run({"schedule", schedule, "--format", "json"});
        EXPECT_FALSE(holds_non_finite(json));
        EXPECT_TRUE(python_reads("schedule.json", json, json_check));
    }
    // The chart says in words what is past a figure (its bars are tested apart).
    for (const std::string chart : {"debt", "networth"})
        EXPECT_FALSE(holds_non_finite(run({"chart", chart}))) << chart;
    // The comparison and the statement leave out, in words, a loan no order pays off.
    const std::string compare = run({"compare-payoff", "--format", "json"}, false);
    EXPECT_FALSE(holds_non_finite(compare));
    const std::string statement = marvo({"statement", "--format", "json"}).out;
    EXPECT_FALSE(holds_non_finite(statement));

    const std::string page = run({"report"});
    EXPECT_FALSE(holds_non_finite(page));
    EXPECT_TRUE(python_reads("page.html", page,
                             "import re,sys,xml.dom.minidom as x; "
                             "s=re.findall(\"<svg.*?</svg>\",open(sys.argv[1]).read(),re.S); "
                             "assert len(s)==3; [x.parseString(v) for v in s]"));

    // The month it stops is the CSV's first whose debt passes $1e+300 (or is no figure).
    const std::vector<std::string> lines = lines_of(run({"schedule", "debt", "--format", "csv"}));
    int past = 0;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = csv_fields(line);
        if (f[0] == "month" && (f[2].empty() || std::stod(f[2]) >= 1e300)) {
            past = std::stoi(f[1]);
            break;
        }
    }
    ASSERT_GT(past, 0);
    const std::string said =
        "Debt passes $1e+300 in month " + std::to_string(past) + " and can no longer be reckoned";
    EXPECT_EQ(count_of(page, said), 2u) << "page one and the debt section";
    EXPECT_NE(answers_of(page).at("Free of debt").first.find("never"), std::string::npos);
    // The debt's year lines stop before it, and are the CSV's where they are money to the
    // cent (a double holds cents to about 1e13).
    const table years = section_tables(page, "debt").at(0);
    const table csv_years = year_rows_of(
        [&] {
            std::string text;
            for (const std::string& line : lines)
                text += line + "\n";
            return text;
        }(),
        true);
    ASSERT_FALSE(years.empty());
    EXPECT_LT(std::stoi(years.back()[1]), past);
    EXPECT_EQ(std::stoi(years.back()[0]), (past - 1) / 12);
    for (std::size_t r = 0; r < years.size() && std::stod(years[r][2]) < 1e12; ++r)
        EXPECT_EQ(years[r], csv_years.at(r)) << "year " << r + 1;
}

}  // namespace
