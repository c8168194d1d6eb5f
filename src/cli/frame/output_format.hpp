// The --format of the commands that print figures: text for people, CSV for spreadsheets,
// JSON for programs.
#pragma once

#include <string>

enum class output_format { text, csv, json };

// "text", "csv" or "json"; anything else is a usage failure that names the three.
output_format output_format_named(const std::string& name);

// What --format's help says.
constexpr const char* output_format_help = "text, csv or json";
