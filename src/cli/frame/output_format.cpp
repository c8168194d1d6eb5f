/*
 * Turns the word given to --format into its enum value by exact, case-sensitive comparison, and
 * throws when none matches.
 */
#include "cli/frame/output_format.hpp"

#include "cli/frame/cli_command.hpp"

output_format output_format_named(const std::string& name) {
    if (name == "text")
        return output_format::text;
    if (name == "csv")
        return output_format::csv;
    if (name == "json")
        return output_format::json;
    throw usage_failure("--format " + name + ": give text, csv or json");
}
