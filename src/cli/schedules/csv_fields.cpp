#include "cli/schedules/csv_fields.hpp"

#include <charconv>

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char ch : text) {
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
    // As "%.17g" prints it in the C locale, without printf's parsing of a format.
    char text[40];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, *value, std::chars_format::general, 17);
    return error == std::errc{} ? std::string(text, end) : std::string();
}
