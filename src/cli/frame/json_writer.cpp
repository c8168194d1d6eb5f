#include "cli/frame/json_writer.hpp"

#include <cmath>
#include <cstdio>

#include "cli/frame/exact_number.hpp"

namespace {

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when it is not one.
std::size_t utf8_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        const unsigned char from = i == 1 ? low : 0x80;
        const unsigned char to = i == 1 ? high : 0xBF;
        if (next < from || next > to)
            return 0;
    }
    return length;
}

}  // namespace

std::string json_quoted(std::string_view text) {
    std::string out = "\"";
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
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", ch);
            out += escaped;
            ++i;
        } else if (ch < 0x80) {
            out += static_cast<char>(ch);
            ++i;
        } else if (const std::size_t length = utf8_length(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    return out + "\"";
}

std::string json_figure_note(std::string_view name, std::optional<double> value) {
    if (!value || std::isfinite(*value))
        return {};
    return std::string(name) + (std::isnan(*value) ? " is not a number" : " is infinite");
}

void json_writer::start_value() {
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
    start_value();
    text_ += bracket;
    const bool inside_one_line = !open_.empty() && open_.back().one_line;
    open_.push_back({one_line || inside_one_line, true});
}

void json_writer::close(char bracket) {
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
    after_key_ = true;
}

void json_writer::string(std::string_view text) {
    start_value();
    text_ += json_quoted(text);
}

void json_writer::number(double value) {
    start_value();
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
