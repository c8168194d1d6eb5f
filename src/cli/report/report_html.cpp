#include "cli/report/report_html.hpp"

#include "cli/report/chart_svg.hpp"
#include "cli/report/html_text.hpp"
#include "cli/report/report_style.hpp"

namespace {

// A table this short is kept on one page when printed; a longer one is cut between rows.
constexpr std::size_t rows_kept_whole = 40;

bool is_figure(const report_table& table, std::size_t column) {
    return column < table.figure_columns.size() && table.figure_columns[column];
}

void add_cells(std::string& html, const report_table& table, const std::vector<std::string>& cells,
               const char* tag) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        html += "<";
        html += tag;
        if (is_figure(table, c))
            html += " class=\"n\"";
        else if (c == 0 && *tag == 't' && tag[1] == 'd')
            html += " class=\"name\"";
        html += ">" + html_escaped(cells[c]) + "</" + tag + ">";
    }
}

void add_table(std::string& html, const report_table& table) {
    if (table.rows.empty() && table.totals.empty())
        return;
    html += table.rows.size() + table.totals.size() <= rows_kept_whole
                ? "<div class=\"table-wrap keep\"><table>"
                : "<div class=\"table-wrap\"><table>";
    if (!table.caption.empty())
        html += "<caption>" + html_escaped(table.caption) + "</caption>";
    html += "<thead><tr>";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        html += std::string(is_figure(table, c) ? "<th scope=\"col\" class=\"n\">"
                                                : "<th scope=\"col\">") +
                html_escaped(table.columns[c]) + "</th>";
    html += "</tr></thead>";
    html += "<tbody>";
    for (const auto& row : table.rows) {
        html += "<tr>";
        add_cells(html, table, row, "td");
        html += "</tr>\n";
    }
    html += "</tbody>";
    if (!table.totals.empty()) {
        html += "<tfoot>";
        for (const auto& row : table.totals) {
            html += "<tr>";
            add_cells(html, table, row, "td");
            html += "</tr>";
        }
        html += "</tfoot>";
    }
    html += "</table></div>\n";
}

void add_section(std::string& html, const report_section& section, int& chart_number) {
    html += "<section id=\"" + html_escaped(section.id) + "\">\n<h2>" +
            html_escaped(section.heading) + "</h2>\n";
    for (const std::string& paragraph : section.paragraphs)
        html += "<p>" + html_escaped(paragraph) + "</p>\n";
    if (!section.charts.empty()) {
        html += "<div class=\"charts\">\n";
        for (const report_chart& chart : section.charts) {
            const std::string id = "chart" + std::to_string(++chart_number);
            html += "<figure>" + chart_svg(chart, id) + "<figcaption>" +
                    html_escaped(chart.description) + "</figcaption></figure>\n";
        }
        html += "</div>\n";
    }
    for (const std::string& figure : section.figures_html)
        html += "<div class=\"charts\">\n" + figure + "\n</div>\n";
    for (const report_table& table : section.tables)
        add_table(html, table);
    for (const std::string& conclusion : section.conclusions)
        html += "<p class=\"conclusion\">" + html_escaped(conclusion) + "</p>\n";
    html += "</section>\n";
}

}  // namespace

std::string report_html(const report_page& page) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        html_escaped(page.title) + "</title>\n<style>" + report_style +
        "</style>\n</head>\n<body>\n";
    html += "<header>\n<h1>" + html_escaped(page.title) + "</h1>\n<p class=\"made\">Made on " +
            html_escaped(page.made) + " by <code>" + html_escaped(page.command) +
            "</code></p>\n</header>\n<main>\n";
    int chart_number = 0;
    for (const report_section& section : page.sections)
        add_section(html, section, chart_number);
    return html + "</main>\n</body>\n</html>\n";
}
