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
    // A last row across every column, for what the rows leave out ("debt-free from ...").
    std::string closing_row{};
    // Shown folded under this line, for the reader to open; empty: always open.
    std::string folded_under{};
};

// One named line of a chart: a value for each point of the chart's years.
struct chart_series {
    std::string name;
    std::vector<double> values;
    bool dashed = false;  // a line in today's dollars, apart from the dollars of its year
};

// A month marked on a chart's x axis with what happened then ("debt-free Dec 2031").
struct chart_mark {
    double year = 0.0;
    std::string label;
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
    std::vector<chart_mark> marks{};
    // The x axis's right end, the same for every chart of a page; 0: the last point's year.
    double x_last = 0.0;
    // The last values, written beside the end of the stack and of each line.
    std::vector<std::string> end_labels{};
};

// An answer of page one: what it answers, the answer, and the section that shows why.
struct report_answer {
    std::string question;
    std::string answer;
    std::string section_id;
};

struct report_section {
    std::string id;  // the anchor of the section, letters and dashes only
    std::string heading;
    std::vector<std::string> paragraphs;
    std::vector<report_chart> charts;
    std::vector<report_table> tables;
    std::vector<std::string> conclusions{};  // after the tables, set apart
    std::vector<report_answer> answers{};    // before everything else, as a list
    // Whole <figure> elements drawn by code of their own (the simulation's fan chart).
    std::vector<std::string> figures_html{};
};

struct report_page {
    std::string title;
    std::string made;     // the date the report was made
    std::string command;  // the command line it was made by
    std::vector<report_section> sections;
    std::string version{};  // the program's, for the footer
};
