/*
 * Builds JSON text in one string as the caller names its parts in order. Keys and values pass
 * through start_value, which takes the comma, line break and indent from a stack of the open
 * brackets. The caller must pair each begin with its end and, in an object, give a key before each
 * value. Text is escaped on the way in, and bytes that are not UTF-8 become U+FFFD.
 */
#include "cli/frame/json_writer.hpp"

#include <cmath>
#include <cstdio>

#include "cli/frame/exact_number.hpp"
#include "cli/frame/hidden_characters.hpp"

namespace {

// \uXXXX, or the surrogate pair of a character past U+FFFF, as JSON spells a character.
void escape_character(std::string& out, char32_t code) {
    char escaped[16];
    if (code < 0x10000) {
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
    } else {
        // U+E0001 leaves 0xD0001: its upper bits give DB40 and its lower ten DC01.
        const char32_t above = code - 0x10000;
        std::snprintf(escaped, sizeof escaped, "\\u%04x\\u%04x",
                      static_cast<unsigned>(0xD800 + (above >> 10)),
                      static_cast<unsigned>(0xDC00 + (above & 0x3FF)));
    }
    out += escaped;
}

}  // namespace

std::string json_quoted(std::string_view text) {
    std::string out = "\"";
    // The loop has no step of its own, so each branch must move `i` past what it used, or the loop
    // never ends.
    for (std::size_t i = 0; i < text.size();) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
            ++i;
        } else if (ch == '\n' || ch == '\t' || ch == '\r') {
            out += ch == '\n' ? "\\n" : ch == '\t' ? "\\t" : "\\r";
            ++i;
        } else if (ch < 0x20 || ch == 0x7F) {
            escape_character(out, ch);
            ++i;
        } else if (ch < 0x80) {
            out += static_cast<char>(ch);
            ++i;
        } else if (const utf8_character c = utf8_at(text, i); c.length > 0) {
            // A character that shows nothing, but can reverse or hide what follows, is
            // written so that a reader of the JSON text sees it.
            if (is_hidden_character(c.code))
                escape_character(out, c.code);
            else
                out.append(text.substr(i, c.length));
            i += c.length;
        } else {
            // Skips one byte only, so that a good character right after a bad byte is still read.
            out += "\\ufffd";
            ++i;
        }
    }
    return out + "\"";
}

std::string json_figure_note(std::string_view name, std::optional<double> value) {
    // A missing figure gets no note, just as a finite one does; only a NaN or an infinity has
    // something to explain.
    if (!value || std::isfinite(*value))
        return {};
    return std::string(name) + (std::isnan(*value) ? " is not a number" : " is infinite");
}

void json_writer::start_value() {
    // The key has already placed the comma and the indent, so its value follows on the same line.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (open_.empty())
        return;
    level& current = open_.back();
    if (!current.empty)
        text_ += ',';
    current.empty = false;
    if (!current.one_line)
        text_ += "\n" + std::string(2 * open_.size(), ' ');
}

void json_writer::open(char bracket, bool one_line) {
    // Must come before the push, as the comma and line break belong to the bracket around this
    // one.
    start_value();
    text_ += bracket;
    // One-line form passes down, so nothing nested in a one-line bracket can break its line.
    const bool inside_one_line = !open_.empty() && open_.back().one_line;
    open_.push_back({one_line || inside_one_line, true});
}

void json_writer::close(char bracket) {
    // Needs an open bracket. It is popped before the indent is worked out, so the closing bracket
    // lines up with the line that opened it; an empty one stays "[]".
    const level closed = open_.back();
    open_.pop_back();
    if (!closed.empty && !closed.one_line)
        text_ += "\n" + std::string(2 * open_.size(), ' ');
    text_ += bracket;
}

void json_writer::begin_object(bool one_line) {
    open('{', one_line);
}

void json_writer::begin_array(bool one_line) {
    open('[', one_line);
}

void json_writer::end_object() {
    close('}');
}

void json_writer::end_array() {
    close(']');
}

void json_writer::key(std::string_view name) {
    start_value();
    text_ += json_quoted(name);
    text_ += ':';
    // Set last, since the start_value call above would otherwise take the key itself for a value
    // and leave out its comma.
    after_key_ = true;
}

void json_writer::string(std::string_view text) {
    start_value();
    text_ += json_quoted(text);
}

void json_writer::number(double value) {
    start_value();
    // JSON has no spelling for a NaN or an infinity, so both become null, as a missing figure
    // does; json_figure_note gives the words that tell them apart.
    text_ += std::isfinite(value) ? exact_double(value) : "null";
}

void json_writer::number(std::optional<double> value) {
    if (value)
        number(*value);
    else
        null();
}

void json_writer::integer(std::int64_t value) {
    start_value();
    text_ += std::to_string(value);
}

void json_writer::null() {
    start_value();
    text_ += "null";
}

void json_writer::boolean(bool value) {
    start_value();
    text_ += value ? "true" : "false";
}
