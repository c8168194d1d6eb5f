#include "cli/explain/explanation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/exact_number.hpp"
#include "cli/frame/json_writer.hpp"

namespace {

constexpr std::size_t label_width = 28;
// Every line fits an 80-column terminal.
constexpr std::size_t line_width = 80;

// Where a line may break: a blank outside double quotes (a screen's text stays whole),
// best where two blanks part a value from its note.
std::size_t last_break(std::string_view line, std::size_t width) {
    std::size_t found = std::string_view::npos;
    std::size_t parting = std::string_view::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size() && i <= width; ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ' ' && !quoted && i > 0 && line[i - 1] != ' ') {
            found = i;
            if (i + 1 < line.size() && line[i + 1] == ' ')
                parting = i;
        }
    }
    return parting != std::string_view::npos ? parting : found;
}

// The line as lines of at most line_width columns, each one after the first indented by
// `indent` blanks; a word longer than a line stays whole.
std::string wrapped_line(std::string line, std::size_t indent) {
    std::string out;
    while (line.size() > line_width) {
        const std::size_t at = last_break(line, line_width);
        if (at == std::string_view::npos || at <= indent)
            break;
        out += line.substr(0, at) + "\n";
        const std::size_t next = line.find_first_not_of(' ', at);
        line = std::string(indent, ' ') + line.substr(next == std::string::npos ? at : next);
    }
    return out + line + "\n";
}

// Each line of the text wrapped on its own (a heading may hold its formula's line).
std::string wrapped(std::string_view text, std::size_t indent) {
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        out += wrapped_line(std::string(text.substr(from, end - from)), indent);
        if (end == std::string_view::npos)
            return out;
        from = end + 1;
    }
}

std::string_view without_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::optional<double> finite_number(std::string_view text) {
    const std::optional<double> number = read_exact_double(text);
    if (number && std::isfinite(*number))
        return number;
    return std::nullopt;
}

// A value's "value": a number as the number; a step worked out ("12 / 1200 = 0.01") as its
// result with its "formula"; a text as the screen shows it ("\"$   88.85\"  ($%#8.2lf)") as
// that text with its "format"; anything else as the text.
void write_value(json_writer& out, std::string_view text) {
    out.key("value");
    if (const auto number = finite_number(text)) {
        out.number(*number);
        return;
    }
    const std::size_t equals = text.rfind(" = ");
    if (equals != std::string_view::npos) {
        if (const auto result = finite_number(text.substr(equals + 3))) {
            out.number(*result);
            out.key("formula");
            out.string(text.substr(0, equals));
            return;
        }
    }
    constexpr std::string_view between = "\"  (";
    const std::size_t close = text.rfind(between);
    if (text.size() > 2 && text.front() == '"' && close != std::string_view::npos && close > 0 &&
        text.back() == ')') {
        out.string(text.substr(1, close - 1));
        out.key("format");
        out.string(text.substr(close + between.size(), text.size() - close - between.size() - 1));
        return;
    }
    out.string(text);
}

}  // namespace

void explanation::heading(std::string_view text) {
    lines_.push_back({"heading", {}, std::string(text)});
    if (!text_.empty())
        text_ += "\n";
    text_ += wrapped(std::string(text), 2);
}

void explanation::value(std::string_view label, std::string_view text) {
    lines_.push_back({"value", std::string(without_blanks(label)), std::string(text)});
    std::string line = "  ";
    line.append(label);
    if (line.size() < label_width)
        line.resize(label_width, ' ');
    line += " = ";
    const std::size_t indent = line.size();
    line.append(text);
    text_ += wrapped(std::move(line), indent);
}

void explanation::rule(std::string_view text) {
    lines_.push_back({"rule", {}, std::string(text)});
    text_ += wrapped("  - " + std::string(text), 4);
}

void explanation::note(std::string_view text) {
    lines_.push_back({"note", {}, std::string(text)});
    text_ += wrapped("  " + std::string(text), 2);
}

std::string explanation::json() const {
    json_writer out;
    out.begin_object();
    out.key("lines");
    out.begin_array();
    for (const entry& l : lines_) {
        out.begin_object(true);
        out.key("kind");
        out.string(l.kind);
        if (l.label.empty()) {
            out.key("text");
            out.string(l.text);
        } else {
            out.key("label");
            out.string(l.label);
            write_value(out, l.text);
        }
        out.end_object();
    }
    out.end_array();
    out.end_object();
    return out.text();
}

std::string full(double value) {
    return exact_double(value);
}

// The formats are the screens' own, passed as data so that the explanation can print them
// beside what they make; each caller passes a literal that matches its argument's type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string as_screen(const char* format, double value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return std::string("\"") + text + "\"  (" + format + ")";
}

std::string as_screen_months(const char* format, unsigned months) {
    char text[64];
    std::snprintf(text, sizeof text, format, months);
    return std::string("\"") + text + "\"  (" + format + ")";
}
#pragma GCC diagnostic pop

double accept_field(const form_field_input& field, std::string_view where, std::string* source) {
    double value = 0;
    bool given = true;
    if (field.typed) {
        value = *field.typed;
        source->clear();
    } else {
        const std::string_view held(field.text.data(), field.text.size());
        const field_edit edit = start_field(field.kind, field.width, field.decimals, '_', held);
        value = read_number(edit.chars, field.kind == field_kind::real);
        given = edit.chars.find_first_of("0123456789") != std::string::npos;
        *source = "read from the field's text \"" + edit.chars + "\"";
    }
    double lowest = field.min;
    double highest = field.max;
    if (field.kind == field_kind::integer) {
        lowest = std::max(lowest, -32768.0);
        highest = std::min(highest, 32767.0);
    }
    if (!(value >= lowest && value <= highest) && !given)
        throw usage_failure(std::string(field.option) + " not given: the " + std::string(where) +
                            " form takes " + full(field.min) + " to " + full(field.max) + ": " +
                            std::string(without_blanks(field.error)));
    // A value from the record the user named is that record's, not an option's: a fault in
    // the file, status 1, not a usage error.
    if (!(value >= lowest && value <= highest) && !field.typed) {
        std::string what(std::string_view(field.option).substr(2));
        std::replace(what.begin(), what.end(), '-', ' ');
        throw cli_failure{cli_could_not,
                          "the record's " + what + ", " + full(value) + ", is refused by the " +
                              std::string(where) + " form (" + full(field.min) + " to " +
                              full(field.max) + "): " + std::string(without_blanks(field.error)) +
                              "; give " + field.option + " in its place"};
    }
    if (!(value >= lowest && value <= highest)) {
        throw usage_failure(std::string(field.option) + " " + full(value) + " is refused by the " +
                            std::string(where) + " form (" + full(field.min) + " to " +
                            full(field.max) + "):" + " " +
                            std::string(without_blanks(field.error)));
    }
    return value;
}
