/*
 * Turns the column names of a schedule kind into the ordered fields of an output row, then reads
 * each field's figure back from a record, so a caller need not know which of the record's two
 * figure lists the field points into.
 */
#include "cli/schedules/schedule_fields.hpp"

#include <algorithm>
#include <cstdio>

std::vector<schedule_field> schedule_fields(const schedule_input& input) {
    const std::vector<std::string_view> columns = schedule_columns(input.kind);
    const std::vector<std::size_t> balances = real_columns(input.kind);
    std::vector<schedule_field> fields;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        fields.push_back({std::string(columns[c]), c, false});
        const auto balance = std::find(balances.begin(), balances.end(), c);
        // If the balances were columns 0 and 4, column 4 would yield a plain field with index 4
        // and then a Real field with index 1, its place among the balances.
        if (input.inflation && balance != balances.end())
            fields.push_back({"Real " + std::string(columns[c]),
                              static_cast<std::size_t>(balance - balances.begin()), true});
    }
    return fields;
}

std::optional<double> field_value(const schedule_field& field, const schedule_record& record) {
    return field.real ? record.real_figure(field.index) : record.figure(field.index);
}

std::string date_text(calendar_month date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", date.year, date.month);
    return text;
}
