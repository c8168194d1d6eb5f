// What a report shows, as plain figures and texts: the page is drawn from this alone, so
// the page can be checked without running a schedule, and a schedule's figures reach it
// only through the walk's observer.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A table as the page shows it: texts already formatted, the figures' columns marked so
// that they are right-aligned. A table without rows is not shown.
struct report_table {
    std::string caption;
    std::vector<std::string> columns;
    std::vector<bool> figure_columns;  // by column; a column past its end is text
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<std::string>> totals;  // set apart below the rows
};

// One named line of a chart: a value for each point of the chart's years.
struct chart_series {
    std::string name;
    std::vector<double> values;
    bool dashed = false;  // a line in today's dollars, apart from the dollars of its year
};

// A chart over the years of the run. The areas are stacked, in order, from zero up; the
// lines are drawn over them.
struct report_chart {
    std::string title;
    std::string description;    // what the chart shows, for its <desc> and for readers
    std::vector<double> years;  // the x of each point, in years, rising
    std::vector<chart_series> areas;
    std::vector<chart_series> lines;
    bool mark_zero = false;  // a marked zero line, negative values below it
    std::string x_label = "Years from the start";
};

struct report_section {
    std::string id;  // the anchor of the section, letters and dashes only
    std::string heading;
    std::vector<std::string> paragraphs;
    std::vector<report_chart> charts;
    std::vector<report_table> tables;
    std::vector<std::string> conclusions{};  // after the tables, set apart
    // Whole <figure> elements drawn by code of their own (the simulation's fan chart).
    std::vector<std::string> figures_html{};
};

struct report_page {
    std::string title;
    std::string made;     // the date the report was made
    std::string command;  // the command line it was made by
    std::vector<report_section> sections;
};
