// The report page from a plain record: names that cannot open an element, axes at round
// values, long runs thinned, figures right-aligned, nothing fetched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cli/report/chart_palette.hpp"
#include "cli/report/chart_scale.hpp"
#include "cli/report/html_text.hpp"
#include "cli/report/money_text.hpp"
#include "cli/report/report_html.hpp"

namespace {

const std::string hostile = "<script>alert(1)</script> & \"x\"";
const std::string hostile_shown = "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;";

TEST(html_text, every_name_shows_as_written_and_opens_nothing) {
    struct case_t {
        std::string name;
        std::string shown;
    };
    const std::vector<case_t> cases{
        {hostile, hostile_shown},
        {"O'Brien's <b>", "O&#39;Brien&#39;s &lt;b&gt;"},
        {"Caf\xc3\xa9 \xe2\x82\xac 5", "Caf\xc3\xa9 \xe2\x82\xac 5"},  // UTF-8 kept
        {"tab\there\x1b[2J", "tab\\x09here\\x1b[2J"},                  // controls as dump writes
        {"\xe9t\xe9", "\\xe9t\\xe9"},                                  // Latin-1, not UTF-8
        {"\xc0\xbc", "\\xc0\\xbc"},           // an overlong '<' stays bytes, never a '<'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xc2\x85", "\\xc2\\x85"},           // a C1 control
        {"cut \xe2\x82", "cut \\xe2\\x82"},   // a character cut short
        // Bidi controls and invisible format characters, which would reverse or hide text.
        {"Car\xe2\x80\xae"
         "1.00",
         "Car\\xe2\\x80\\xae1.00"},
        {"a\xe2\x81\xa6"
         "b\xe2\x80\x8b\xc2\xad",
         "a\\xe2\\x81\\xa6b\\xe2\\x80\\x8b\\xc2\\xad"},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(html_escaped(c.name), c.shown) << c.name;
}

TEST(html_text, a_shortened_name_is_cut_between_characters) {
    EXPECT_EQ(shortened("Mortgage", 8), "Mortgage");
    EXPECT_EQ(shortened("Mortgage on the house", 8), "Mortgag\xe2\x80\xa6");
    EXPECT_EQ(shortened("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3), "\xc3\xa9\xc3\xa9\xe2\x80\xa6");
}

TEST(chart_scale, ticks_fall_on_round_values_and_cover_the_range) {
    struct case_t {
        double low, high;
        std::vector<double> ticks;
    };
    const std::vector<case_t> cases{
        {0, 312770.52, {0, 50000, 100000, 150000, 200000, 250000, 300000, 350000}},
        {-272077.98, 789000, {-400000, -200000, 0, 200000, 400000, 600000, 800000}},
        {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {0, 0, {0, 1}},          // nothing to show still has an axis
        {500, 500, {500, 600}},  // nor does a flat line
        {-3, -1, {-3, -2.5, -2, -1.5, -1}},
    };
    for (const case_t& c : cases) {
        const std::vector<double> ticks = round_ticks(c.low, c.high, 5);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << " " << c.high;
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9 * (1 + std::abs(c.ticks[i]))) << c.high;
        EXPECT_FALSE(std::signbit(ticks.front()) && ticks.front() == 0.0);
    }
    EXPECT_EQ(round_ticks(0, 833, 8),
              (std::vector<double>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
}

TEST(chart_scale, tick_labels_read_apart_in_the_largest_ticks_unit) {
    EXPECT_EQ(dollar_tick(0, 400000, 100000), "$0");
    EXPECT_EQ(dollar_tick(300000, 400000, 100000), "$300k");
    EXPECT_EQ(dollar_tick(-500000, 1000000, 500000), "-$0.5M");
    EXPECT_EQ(dollar_tick(1500000, 2000000, 500000), "$1.5M");
    EXPECT_EQ(dollar_tick(250, 250, 50), "$250");
    EXPECT_EQ(dollar_tick(0.2, 1, 0.2), "$0.2");
    // A debt grown past a trillion billions keeps to a few digits, not three hundred.
    EXPECT_EQ(dollar_tick(2e299, 1e300, 2e299), "$2e+299");
    EXPECT_EQ(dollar_tick(-4e21, 8e21, 2e21), "-$4e+21");
}

TEST(chart_scale, a_long_run_is_thinned_evenly_and_keeps_its_ends) {
    EXPECT_EQ(kept_points(5, 160), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    const std::vector<std::size_t> kept = kept_points(834, 160);
    ASSERT_LE(kept.size(), 160u);
    EXPECT_GE(kept.size(), 100u);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), 833u);
    for (std::size_t i = 2; i + 1 < kept.size(); ++i)
        EXPECT_EQ(kept[i] - kept[i - 1], kept[1] - kept[0]);
    EXPECT_TRUE(kept_points(0, 160).empty());
}

report_page hostile_page(std::size_t years) {
    report_chart chart{"Debt " + hostile, "What is owed", {}, {}, {}, true};
    chart_series loan{hostile, {}};
    chart_series other{"Car", {}};
    chart_series worth{"Net worth", {}};
    for (std::size_t y = 0; y <= years; ++y) {
        chart.years.push_back(static_cast<double>(y));
        loan.values.push_back(1000.0 * static_cast<double>(years - y));
        other.values.push_back(50.0 * static_cast<double>(years - y));
        worth.values.push_back(-500.0 + 10.0 * static_cast<double>(y));
    }
    chart.areas = {loan, other};
    chart.lines = {worth};
    report_table table{"Loans", {"Name", "Amount"}, {false, true}, {{hostile, "1200.00"}}, {}};
    report_section section{"portfolio", "Portfolio", {"About " + hostile}, {chart}, {table}};
    return {hostile, "2026-12-24", "marvo report --loans '" + hostile + "'", {section}};
}

TEST(report_html, a_hostile_name_shows_as_text_wherever_the_page_names_it) {
    const std::string html = report_html(hostile_page(3));
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("& \""), std::string::npos);
    // In the command line, the paragraph, the table, the chart's title and its legend.
    std::size_t count = 0;
    for (std::size_t at = html.find(hostile_shown); at != std::string::npos;
         at = html.find(hostile_shown, at + 1))
        ++count;
    EXPECT_GE(count, 6u);
    EXPECT_NE(html.find("<th scope=\"row\" class=\"name\">" + hostile_shown +
                        "</th><td class=\"n\">1200.00"),
              std::string::npos);
    EXPECT_NE(html.find("<title>" + hostile_shown + "</title>"), std::string::npos);
}

// The plan's name also heads each printed page, from the style sheet: there it is a CSS
// string that can end neither itself nor the style element.
TEST(report_html, a_hostile_title_stays_inside_its_css_string) {
    const std::string html = report_html(hostile_page(3));
    const std::size_t style_end = html.find("</style>");
    ASSERT_NE(style_end, std::string::npos);
    const std::size_t head = html.find("@top-left { content: \"");
    ASSERT_LT(head, style_end);
    const std::size_t from = head + 22;
    const std::string content = html.substr(from, html.find('"', from) - from);
    EXPECT_EQ(content.find_first_of("<>&'\n"), std::string::npos) << content;
    EXPECT_NE(content.find("\\3c script\\3e alert"), std::string::npos) << content;
    EXPECT_EQ(html.find("</style>", style_end + 1), std::string::npos);
}

TEST(report_html, the_page_needs_nothing_from_elsewhere) {
    const std::string html = report_html(hostile_page(833));
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const char* outside : {"http:", "https:", "<script", "<link", "<img", "@import", "url("})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    EXPECT_NE(html.find("@media print"), std::string::npos);
    // 834 years of three series drawn in at most 160 points each, not 834.
    EXPECT_LT(html.size(), 40000u);
}

TEST(report_html, each_chart_has_its_title_axes_legend_and_zero) {
    const std::string html = report_html(hostile_page(30));
    for (const char* part : {"<svg id=\"chart1\"", "role=\"img\"", "<desc>What is owed</desc>",
                             ">Years from the start</text>", ">Dollars</text>", "class=\"legend\"",
                             ">Car</text>", ">Net worth</text>", "class=\"zero\"",
                             ">below zero</text>", ">$30k</text>", ">-$5k</text>", ">30</text>"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

// The labels under the x axis, in order.
std::vector<std::string> x_tick_labels(const std::string& html) {
    std::vector<std::string> labels;
    const std::string mark = "\" text-anchor=\"middle\">";
    for (std::size_t at = html.find("y=\"349.0" + mark); at != std::string::npos;
         at = html.find("y=\"349.0" + mark, at + 1)) {
        const std::size_t from = at + 8 + mark.size();
        labels.push_back(html.substr(from, html.find('<', from) - from));
    }
    return labels;
}

// The x axis spans the years the points span, its ticks inside it and whole years once
// the run is a year long.
TEST(report_html, the_x_axis_spans_the_points_years_with_round_ticks_inside) {
    struct case_t {
        double first, last;
        std::vector<std::string> labels;
    };
    const std::vector<case_t> cases{
        {2027.0, 2057.0, {"2030", "2035", "2040", "2045", "2050", "2055"}},
        {2027.25, 2028.25, {"2028"}},
        {2027.0, 2028.0, {"2027", "2028"}},
        {0.0, 40.0 / 12.0, {"0", "1", "2", "3"}},
        {0.0, 833.25, {"0", "100", "200", "300", "400", "500", "600", "700", "800"}},
    };
    for (const case_t& c : cases) {
        report_chart chart{"Debt", "", {c.first, c.last}, {{"Car", {1000.0, 0.0}}}, {}, false};
        const std::string html =
            report_html({"t", "d", "c", {{"charts", "Charts", {}, {chart}, {}}}});
        EXPECT_EQ(x_tick_labels(html), c.labels) << c.first << " " << c.last;
        // The area begins at the axis's left end and closes at its right end.
        EXPECT_NE(html.find("points=\"78.0,"), std::string::npos) << c.first;
        EXPECT_NE(html.find(" 704.0,330.0 704.0,330.0 "), std::string::npos) << c.first;
    }
}

// Loans paid off in the first 15 of 834 years keep every year of their shape; the years
// of nothing after them are thinned.
TEST(report_html, a_stack_that_ends_early_in_a_long_run_keeps_its_shape) {
    report_chart chart{"Debt", "", {}, {{"Car", {}}}, {}, false};
    for (int y = 0; y <= 833; ++y) {
        chart.years.push_back(y);
        chart.areas[0].values.push_back(y < 15 ? 1000.0 * (15 - y) : 0.0);
    }
    report_section section{"charts", "Charts", {}, {chart}, {}};
    const std::string html = report_html({"t", "d", "c", {section}});
    const std::size_t from = html.find("<polygon");
    const std::string points = html.substr(
        html.find("points=\"", from) + 8,
        html.find('"', html.find("points=\"", from) + 8) - html.find("points=\"", from) - 8);
    std::size_t pairs = 0;
    std::size_t early = 0;
    for (std::size_t at = 0; at < points.size();) {
        const double x = std::stod(points.substr(at));
        ++pairs;
        // The plot runs from x 78 over 0 to 900 years; year 16 is at 78 + 626 * 16 / 900.
        if (x < 78.0 + 626.0 * 16.5 / 900.0)
            ++early;
        at = points.find(' ', at);
        at = at == std::string::npos ? points.size() : at + 1;
    }
    EXPECT_GE(early, 2u * 16);  // each of years 0 to 15, on top and at the base
    EXPECT_LE(pairs, 4u * 160);
}

TEST(money_text, money_reads_as_money_one_way) {
    struct case_t {
        double dollars;
        std::string shown;
    };
    const std::string minus = "\xE2\x88\x92";
    const std::vector<case_t> cases{
        {0.0, "$0.00"},
        {-0.004, "$0.00"},  // rounds to no cent: no minus
        {-0.005, minus + "$0.01"},
        {0.5, "$0.50"},
        {999.995, "$1,000.00"},  // the round carries into a new group
        {1959510.42, "$1,959,510.42"},
        {-13786.48, minus + "$13,786.48"},
        {100000.0, "$100,000.00"},
        {1e12, "$1,000,000,000,000.00"},
        {-1e12, minus + "$1,000,000,000,000.00"},
        {2.10848e49, "$2.10848e+49"},
        {-2.10848e49, minus + "$2.10848e+49"},
        // No figure: the page never writes "inf" or "nan" as money.
        {std::numeric_limits<double>::infinity(), "\xE2\x80\x94"},
        {std::numeric_limits<double>::quiet_NaN(), "\xE2\x80\x94"},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(money_text(c.dollars), c.shown) << c.dollars;
}

TEST(money_text, rates_as_typed_and_months_by_name) {
    EXPECT_EQ(percent_text(0.06125 / 12 * 1200), "6.125");
    EXPECT_EQ(percent_text(0.018325 * 1200), "21.99");
    EXPECT_EQ(percent_text(100.0), "100");
    EXPECT_EQ(percent_text(0.0), "0");
    EXPECT_EQ(percent_text(-0.0000001), "0");
    EXPECT_EQ(month_name({2029, 12}), "Dec 2029");
    EXPECT_EQ(month_of_run(36, {2027, 1}), "Dec 2029");
    EXPECT_EQ(month_of_run(1, {2027, 3}), "Mar 2027");
    EXPECT_EQ(month_of_run(36, {}), "month 36");
}

// A sentence shared with a command (the payoff verdict) takes the page's money.
TEST(money_text, a_commands_sentence_takes_the_pages_money) {
    const std::string minus = "\xE2\x88\x92";
    EXPECT_EQ(with_money_as_money("Avalanche costs least after tax: $140251.36, $129.45 less."),
              "Avalanche costs least after tax: $140,251.36, $129.45 less.");
    EXPECT_EQ(with_money_as_money("a loss of $-1234.50"), "a loss of " + minus + "$1,234.50");
    // Not money as the commands write it: left as it is.
    for (const char* kept : {"$5 more", "$1.234", "costs $", "US$ 12"})
        EXPECT_EQ(with_money_as_money(kept), kept);
}

double luminance(const char* colour) {
    const auto channel = [&](int at) {
        const double c = std::stoi(std::string(colour + at, 2), nullptr, 16) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

// Every area colour stands out from its page by 3:1 at least, and neighbours in the
// palette differ in grey (CIE lightness) enough to tell apart on a printer that has no
// colour.
TEST(chart_palette, each_colour_stands_out_from_its_page_and_in_grey) {
    struct case_t {
        const char* page;
        const std::array<const char*, 9>* palette;
    };
    const auto lightness = [](double y) {
        return y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y;
    };
    for (const case_t& c :
         {case_t{"#ffffff", &chart_palette}, case_t{dark_page, &chart_palette_dark}}) {
        const double page = luminance(c.page);
        std::vector<double> greys;
        for (const char* colour : *c.palette) {
            const double y = luminance(colour);
            const double contrast = (std::max(y, page) + 0.05) / (std::min(y, page) + 0.05);
            EXPECT_GE(contrast, 3.0) << colour << " on " << c.page;
            greys.push_back(lightness(y));
        }
        for (std::size_t i = 1; i < greys.size(); ++i)
            EXPECT_GE(std::fabs(greys[i] - greys[i - 1]), 4.0) << (*c.palette)[i];
    }
    // The page's style gives each class its colour, light and dark.
    const std::string html = report_html(hostile_page(3));
    EXPECT_NE(html.find(std::string(".c0 { fill: ") + chart_palette[0]), std::string::npos);
    EXPECT_NE(html.find(std::string(".c8 { fill: ") + chart_palette_dark[8]), std::string::npos);
}

}  // namespace
