/*
 * Draws a report_page as one string of HTML, appending from top to bottom. report_html writes the
 * head with its styles, then hands the sections in turn to add_section, which calls add_answers
 * and add_table for its parts. Plain texts pass through html_escaped on their way in, or through
 * css_string where they land in the style element; what chart_svg returns and the ready figures go
 * in as they stand. One chart counter runs through all sections, so that no two charts share an
 * id.
 */
#include "cli/report/report_html.hpp"

#include <cctype>
#include <cstdio>

#include "cli/frame/shown_name.hpp"
#include "cli/report/chart_palette.hpp"
#include "cli/report/chart_svg.hpp"
#include "cli/report/html_text.hpp"
#include "cli/report/report_style.hpp"

namespace {

// A table this short is kept on one page when printed; a longer one is cut between rows,
// so that it does not leave most of a page blank by moving whole to the next.
constexpr std::size_t rows_kept_whole = 15;

// The bound is tested first because operator[] of a vector does not check it, and figure_columns
// may be shorter than the columns.
bool is_figure(const report_table& table, std::size_t column) {
    return column < table.figure_columns.size() && table.figure_columns[column];
}

// A row's first cell names it, for a reader that speaks a cell with its row's name.
void add_cells(std::string& html, const report_table& table,
               const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const char* tag = c == 0 ? "th" : "td";
        html += std::string("<") + tag + (c == 0 ? " scope=\"row\"" : "");
        // Being a figure wins over being the name: where the first column is marked, as in the
        // year table, the row's header cell gets class n, not name.
        if (is_figure(table, c))
            html += " class=\"n\"";
        else if (c == 0)
            html += " class=\"name\"";
        html += ">" + html_escaped(cells[c]) + "</" + tag + ">";
    }
}

// A table with neither rows nor totals leaves no trace, not even its caption or fold, and a
// closing_row alone does not bring it out. Section builders can therefore add tables without
// testing whether they are empty.
void add_table(std::string& html, const report_table& table) {
    if (table.rows.empty() && table.totals.empty())
        return;
    if (!table.folded_under.empty())
        html += "<details><summary>" + html_escaped(table.folded_under) + "</summary>\n";
    // Rows and totals are counted, the head and the closing row are not: 12 rows with 3 totals
    // make 15 and stay whole, and with one row more the table may be cut.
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
        add_cells(html, table, row);
        html += "</tr>\n";
    }
    if (!table.closing_row.empty())
        html += "<tr><td colspan=\"" + std::to_string(table.columns.size()) +
                "\" class=\"closing\">" + html_escaped(table.closing_row) + "</td></tr>\n";
    html += "</tbody>";
    if (!table.totals.empty()) {
        html += "<tfoot>";
        for (const auto& row : table.totals) {
            html += "<tr>";
            add_cells(html, table, row);
            html += "</tr>";
        }
        html += "</tfoot>";
    }
    html += "</table></div>\n";
    // The same test as at the opening, so that the fold is closed exactly when it was opened.
    if (!table.folded_under.empty())
        html += "</details>\n";
}

void add_answers(std::string& html, const std::vector<report_answer>& answers) {
    if (answers.empty())
        return;
    html += "<dl class=\"answers\">\n";
    // The target is the id that add_section writes, so section_id has to equal the id of a section
    // on the page.
    for (const report_answer& a : answers)
        html += "<dt><a href=\"#" + html_escaped(a.section_id) + "\">" + html_escaped(a.question) +
                "</a></dt><dd>" + html_escaped(a.answer) + "</dd>\n";
    html += "</dl>\n";
}

// A text as a CSS string: whatever it holds, it ends neither the string nor the style
// element. Controls and bytes that are not UTF-8 are escaped first, as dump writes them.
std::string css_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : shown_text(text)) {
        const auto b = static_cast<unsigned char>(c);
        // ASCII other than letters, digits and four plain marks becomes a hex escape: a double
        // quote turns into \22 and a space, a less-than sign into \3c and a space. The space ends
        // the escape; without it, a following digit or letter from a to f would be read as part of
        // the number. Bytes from 0x80 up belong to UTF-8 characters and stay as they are.
        if (b < 0x80 && !std::isalnum(b) && b != ' ' && b != '.' && b != ',' && b != '-') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\%x ", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The palette for light and dark pages, and the running title, the page numbers and the
// footer of each printed page (CSS paged media, as Chromium prints it).
std::string page_style(const report_page& page) {
    std::string style;
    for (std::size_t c = 0; c < chart_palette.size(); ++c)
        style += ".c" + std::to_string(c) + " { fill: " + chart_palette[c] + "; }\n";
    // These rules repeat the selectors of the light ones and win by coming later, so the order
    // matters. The query names screen, so print keeps the light colours even where the reader's
    // system is dark.
    style += "@media screen and (prefers-color-scheme: dark) {\n";
    for (std::size_t c = 0; c < chart_palette_dark.size(); ++c)
        style += ".c" + std::to_string(c) + " { fill: " + chart_palette_dark[c] + "; }\n";
    style += "}\n";
    // The text ends with the closing brace of the margin box it is put in, so the boxes below are
    // opened there but not closed; the last brace written ends the page rule itself.
    const std::string box =
        " font-family: \"DejaVu Sans\", Arial, sans-serif; font-size: 8pt;"
        " color: #333; }\n";
    // Title, date and version go through css_string and not html_escaped, because a browser
    // decodes no character references inside a style element.
    style +=
        "@page { margin: 15mm 12mm 16mm;\n"
        "  @top-left { content: " +
        css_string(page.title) + ";" + box + "  @top-right { content: \"Marvo report\";" + box +
        "  @bottom-left { content: " +
        css_string("Made on " + page.made + " by Marvo " + page.version +
                   ". Projections from the stated assumptions, not promises.") +
        ";" + box + "  @bottom-right { content: \"Page \" counter(page) \" of \" counter(pages);" +
        box + "}\n";
    return style;
}

// The order here is the order on the page, whatever order a builder filled the section in.
// chart_number is the caller's count, raised before use: the first chart is chart1, and the next
// section goes on where this one stopped.
void add_section(std::string& html, const report_section& section, int& chart_number) {
    html += "<section id=\"" + html_escaped(section.id) + "\">\n<h2>" +
            html_escaped(section.heading) + "</h2>\n";
    add_answers(html, section.answers);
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
    // These are markup already and are not escaped here, so whoever fills figures_html has to
    // escape the texts inside.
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
    // page_style follows report_style, so that its rules win where both set the same property with
    // equal weight. The three escaped bytes in the title are an em dash in UTF-8, the charset the
    // head declares before it.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        html_escaped(page.title) + " \xE2\x80\x94 Marvo report</title>\n<style>" + report_style +
        page_style(page) + "</style>\n</head>\n<body>\n";
    html += "<header>\n<h1>" + html_escaped(page.title) + "</h1>\n<p class=\"made\">Made on " +
            html_escaped(page.made) + " by <code>" + html_escaped(page.command) +
            "</code></p>\n</header>\n<main>\n";
    int chart_number = 0;
    for (const report_section& section : page.sections)
        add_section(html, section, chart_number);
    html += "</main>\n<footer>Made on " + html_escaped(page.made) + " by Marvo " +
            html_escaped(page.version) +
            ". The figures are projections from the assumptions stated above, not promises."
            "</footer>\n";
    return html + "</body>\n</html>\n";
}
