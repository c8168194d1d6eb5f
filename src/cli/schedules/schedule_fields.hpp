// The fields of a schedule's CSV and JSON rows, the same for both: the figures of
// schedule_columns, each balance followed by its figure in today's dollars ("Real Debt")
// when the run has an inflation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "amort/schedule_walk.hpp"

struct schedule_field {
    std::string name;
    std::size_t index = 0;  // into the record's figures, or its real figures
    bool real = false;
};

std::vector<schedule_field> schedule_fields(const schedule_input& input);

std::optional<double> field_value(const schedule_field& field, const schedule_record& record);

// "YYYY-MM".
std::string date_text(calendar_month date);
