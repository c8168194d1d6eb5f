/*
 * Turns the text of a returns table into rows, or fails with the file's name, the line and the
 * reason. parse_returns_table takes one line at a time: the header fixes the number of columns and
 * whether the table is monthly, and each later line is split by fields_of, converted and
 * range-checked by table_reader, then compared with the row before it. Nothing is skipped but
 * blank lines, so the first bad row ends the whole read.
 */
#include "cli/simulate/returns_file.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"

namespace {

// Empty fields are kept, so n commas give n + 1 fields: "1990, 5.1,,2" gives "1990", "5.1", "" and
// "2". There is no quoting. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (std::size_t comma = line.find(','); comma != std::string_view::npos;
         comma = line.find(',', from)) {
        fields.push_back(line.substr(from, comma - from));
        from = comma + 1;
    }
    fields.push_back(line.substr(from));
    for (std::string_view& f : fields) {
        while (!f.empty() && f.front() == ' ')
            f.remove_prefix(1);
        while (!f.empty() && f.back() == ' ')
            f.remove_suffix(1);
    }
    return fields;
}

class table_reader {
  public:
    explicit table_reader(const std::string& file) : file_(shown_name(file)) {}

    // Does not return, so callers carry on after a check as if the value were good.
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw cli_failure{cli_could_not, file_ + " line " + std::to_string(line) + ": " + what +
                                             "; see RETURNS FILES in marvo(1)"};
    }

    template <typename Number>
    Number number(std::string_view field, int line, const char* name) const {
        Number value{};
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // The whole field has to be used up: "12x" is refused, and so is "1990.5" when an int is
        // wanted, because the conversion stops at the point.
        if (error != std::errc{} || end != field.data() + field.size() || field.empty())
            fail(line, std::string(name) + " \"" + shown_name(field) + "\" is not a number");
        return value;
    }

    // A per cent of a period: more than -100 (a loss of everything cannot be compounded).
    double per_cent(std::string_view field, int line, const char* name) const {
        const double value = number<double>(field, line, name);
        // from_chars also reads "inf" and "nan", and a NaN would pass both comparisons, hence the
        // isfinite test.
        if (!std::isfinite(value) || value <= -100.0 || value > 10000.0)
            fail(line, std::string(name) + " " + shown_name(field) +
                           " is outside more than -100 to 10000 per cent");
        return value;
    }

  private:
    std::string file_;
};

}  // namespace

return_table parse_returns_table(std::string_view text, const std::string& file) {
    const table_reader reader(file);
    return_table table;
    int line_number = 0;
    std::size_t columns = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Then end is npos, and end + 1 would wrap to 0, remove
        // nothing and loop for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        // Drops the carriage return of a CRLF file, which would otherwise spoil the header match
        // and the last field.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank lines are passed over after being counted, so the numbers in messages match the
        // file's lines.
        if (line.find_first_not_of(' ') == std::string_view::npos)
            continue;
        const std::vector<std::string_view> fields = fields_of(line);
        // Zero columns means that the header is still to come. It must match to the letter: other
        // capitals or added spaces are refused.
        if (columns == 0) {
            if (line == "year,stock,bond,cpi") {
                columns = 4;
            } else if (line == "year,month,stock,bond,cpi") {
                columns = 5;
                table.monthly = true;
            } else {
                reader.fail(line_number,
                            "the first line must be year,stock,bond,cpi or "
                            "year,month,stock,bond,cpi");
            }
            continue;
        }
        if (fields.size() != columns)
            reader.fail(line_number, "a row must have " + std::to_string(columns) + " fields");
        return_row row;
        row.year = reader.number<int>(fields[0], line_number, "year");
        if (row.year < 1 || row.year > 9999)
            reader.fail(line_number, "year " + std::to_string(row.year) + " is outside 1 to 9999");
        std::size_t f = 1;
        if (table.monthly) {
            row.month = reader.number<int>(fields[f++], line_number, "month");
            if (row.month < 1 || row.month > 12)
                reader.fail(line_number,
                            "month " + std::to_string(row.month) + " is outside 1 to 12");
        }
        row.stock = reader.per_cent(fields[f++], line_number, "stock");
        row.bond = reader.per_cent(fields[f++], line_number, "bond");
        row.cpi = reader.per_cent(fields[f], line_number, "cpi");
        if (!table.rows.empty()) {
            const return_row& before = table.rows.back();
            // Year and month become one running count of months. After 1999,12 the count is 24000
            // and 24001 is expected, which is 2000,1. In a yearly table month is never set, so it
            // is equal in both rows and the step is 12.
            const int expected = before.year * 12 + before.month + (table.monthly ? 1 : 12);
            if (row.year * 12 + row.month != expected) {
                const std::string wanted = table.monthly
                                               ? std::to_string((expected - 1) / 12) + "," +
                                                     std::to_string((expected - 1) % 12 + 1)
                                               : std::to_string(expected / 12);
                reader.fail(line_number, std::string("each row must be the ") +
                                             (table.monthly ? "month" : "year") +
                                             " after the row before (" + wanted + " expected)");
            }
        }
        table.rows.push_back(row);
    }
    // Reached by an empty text and by a header with nothing under it.
    if (table.rows.empty())
        reader.fail(line_number, "the table has no rows");
    return table;
}
