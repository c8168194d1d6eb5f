// A small JSON reader for tests: reads what the commands' --format json prints back into
// values, so a test can compare them with the CSV of the same run.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A member of an object: its name and value (not a std::pair, which clang over libstdc++
// will not make of a type not yet complete).
struct json_member;

// Parses a JSON text by recursive descent into a tree that tests look into by name or index.
// read_json starts reader::value on the whole text; value calls itself for nested arrays and
// objects, and string for keys and text. The calls share one position and one failed flag, which
// is set at the first mismatch and not cleared, so a result counts only once read_json has checked
// the flag and seen that the text was used up. In json_value, type tells which of the other fields
// was filled in.
struct json_value {
    enum class kind { null, boolean, number, string, array, object } type = kind::null;
    bool truth = false;
    double number = 0.0;
    std::string text;  // a string's contents, unescaped (\uXXXX below U+0080 only)
    std::vector<json_value> items;
    std::vector<json_member> members;

    const json_value& operator[](std::string_view name) const;
    bool has(std::string_view name) const;
};

struct json_member {
    std::string first;
    json_value second;
};

// Defined after json_member because walking members needs the complete type. A missing name, or a
// value that is not an object, gives a shared null value, so v["a"]["b"] can be chained without
// checks. With duplicate names the first wins.
inline const json_value& json_value::operator[](std::string_view name) const {
    static const json_value none;
    for (const auto& [key, value] : members)
        if (key == name)
            return value;
    return none;
}

// Tells a member that is present but null from one that is missing, which operator[] returns
// alike.
inline bool json_value::has(std::string_view name) const {
    for (const auto& member : members)
        if (member.first == name)
            return true;
    return false;
}

namespace json_detail {

// Keeps at <= text.size(), which the substr in take_word needs to avoid throwing.
struct reader {
    std::string_view text;
    std::size_t at = 0;
    bool failed = false;

    void skip_space() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r'))
            ++at;
    }
    bool take(char ch) {
        skip_space();
        if (at < text.size() && text[at] == ch) {
            ++at;
            return true;
        }
        return false;
    }
    bool take_word(std::string_view word) {
        skip_space();
        if (text.substr(at, word.size()) != word)
            return false;
        at += word.size();
        return true;
    }
    std::string string() {
        std::string out;
        if (!take('"')) {
            failed = true;
            return out;
        }
        while (at < text.size() && text[at] != '"') {
            char ch = text[at++];
            if (ch == '\\' && at < text.size()) {
                const char esc = text[at++];
                if (esc == 'u' && at + 4 <= text.size()) {
                    unsigned code = 0;
                    std::from_chars(text.data() + at, text.data() + at + 4, code, 16);
                    at += 4;
                    ch = code < 0x80 ? static_cast<char>(code) : '?';
                } else {
                    ch = esc == 'n' ? '\n' : esc == 't' ? '\t' : esc;
                }
            }
            out += ch;
        }
        failed = failed || !take('"');
        return out;
    }
    json_value value() {
        json_value v;
        skip_space();
        if (take('{')) {
            v.type = json_value::kind::object;
            // The empty object is handled first because the loop below expects at least one
            // member. After a comma another is required, so {"a":1,} fails in string().
            if (take('}'))
                return v;
            do {
                std::string key = string();
                failed = failed || !take(':');
                v.members.push_back({std::move(key), value()});
            } while (!failed && take(','));
            failed = failed || !take('}');
        } else if (take('[')) {
            v.type = json_value::kind::array;
            if (take(']'))
                return v;
            do
                v.items.push_back(value());
            while (!failed && take(','));
            failed = failed || !take(']');
        } else if (at < text.size() && text[at] == '"') {
            v.type = json_value::kind::string;
            v.text = string();
        } else if (take_word("null")) {
        } else if (take_word("true") || take_word("false")) {
            v.type = json_value::kind::boolean;
            // Both words end in 'e'; the letter before it is 'u' in true and 's' in false.
            v.truth = text[at - 1] == 'e' && text[at - 2] == 'u';
        } else {
            v.type = json_value::kind::number;
            const auto [end, error] =
                std::from_chars(text.data() + at, text.data() + text.size(), v.number);
            // With no number here, end stays at the start: at does not move and failed stops the
            // loops of the callers. Empty input ends this way too.
            failed = failed || error != std::errc{};
            at = static_cast<std::size_t>(end - text.data());
        }
        return v;
    }
};

}  // namespace json_detail

// The document, or nothing when it is not one JSON value with only blanks after it.
inline std::optional<json_value> read_json(std::string_view text) {
    json_detail::reader r{text};
    json_value v = r.value();
    r.skip_space();
    if (r.failed || r.at != text.size())
        return std::nullopt;
    return v;
}
