// Fields of a CSV file as spreadsheets read them (RFC 4180).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text as one field: in double quotes, with its quotes doubled, when it holds a comma, a
// quote or a line break; as it is otherwise.
std::string csv_field(std::string_view text);

// A figure in the shortest text that reads back to the same double, as dump writes it;
// nothing
// is an empty field.
std::string csv_number(std::optional<double> value);
