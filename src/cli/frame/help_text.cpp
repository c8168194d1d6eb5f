/*
 * Lays out help footers again by splitting the text into lines, gathering neighbouring prose lines
 * into a run and refilling that run word by word. A blank or indented line ends the run and is
 * copied unchanged. The same pass then goes down the whole tree of subcommands.
 */
#include "cli/frame/help_text.hpp"

#include <CLI/CLI.hpp>
#include <vector>

namespace {

// A closing newline adds no empty line: "a\n" gives one line and "a\n\n" gives two. The views
// point into `text`, which must outlive them.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool is_prose(std::string_view line) {
    return !line.empty() && line.front() != ' ' && line.front() != '\t';
}

// The words of a run of prose lines, laid out again in lines of at most `width` columns;
// a word longer than a line gets a line of its own.
void wrap_words(const std::vector<std::string_view>& run, std::size_t width, std::string& out) {
    std::string line;
    for (std::string_view text : run) {
        while (!text.empty()) {
            const std::size_t start = text.find_first_not_of(' ');
            if (start == std::string_view::npos)
                break;
            text.remove_prefix(start);
            const std::size_t end = text.find(' ');
            const std::string_view word = text.substr(0, end);
            text.remove_prefix(word.size());
            // The 1 is the joining space: at width 10 a line of 6 takes a word of 3 (10 in all)
            // but not one of 4. Sizes are in bytes.
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                out += line + '\n';
                line.clear();
            }
            if (!line.empty())
                line += ' ';
            line += word;
        }
    }
    if (!line.empty())
        out += line + '\n';
}

}  // namespace

std::string wrap_prose(std::string_view text, std::size_t width) {
    const bool ends_in_newline = !text.empty() && text.back() == '\n';
    std::string out;
    std::vector<std::string_view> run;
    for (std::string_view line : split_lines(text)) {
        if (is_prose(line)) {
            run.push_back(line);
            continue;
        }
        wrap_words(run, width, out);
        run.clear();
        out += std::string(line) + '\n';
    }
    wrap_words(run, width, out);
    // Every line was put out with a newline, so the last is taken off if the text had none.
    if (!ends_in_newline && !out.empty())
        out.pop_back();
    return out;
}

void wrap_footers(CLI::App& app, std::size_t width) {
    app.footer(wrap_prose(app.get_footer(), width));
    // The empty filter asks for all subcommands defined; without an argument CLI11 gives only the
    // parsed ones.
    for (CLI::App* sub : app.get_subcommands({}))
        wrap_footers(*sub, width);
}
