#include "cli/schedules/csv_fields.hpp"

#include "cli/frame/exact_number.hpp"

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
    // As dump writes it: the shortest text that reads back to the same double.
    return exact_double(*value);
}
