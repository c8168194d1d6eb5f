/*
 * Turns a text or an optional number into one CSV field, quoting a text only when it holds a
 * comma, a quote or a line break.
 */
#include "cli/csv_fields.hpp"

#include <cstdio>

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char ch : text) {
        // A quote inside the field is doubled: 6" pipe becomes "6"" pipe".
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    quoted += '"';
    return quoted;
}

std::string csv_number(std::optional<double> value) {
    if (!value)
        return "";
    char text[40];
    // Seventeen significant digits bring back the same double when read; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", *value);
    return text;
}
