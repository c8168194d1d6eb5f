/*
 * Reads the standard input whole and turns a refused read into a cli_failure, leaving the caller
 * to judge the size.
 */
#include "cli/frame/standard_input.hpp"

#include <optional>
#include <utility>

#include "cli/frame/cli_command.hpp"
#include "shell/file_io.hpp"

std::vector<std::uint8_t> standard_input_bytes(std::size_t limit) {
    std::optional<std::vector<std::uint8_t>> bytes = read_standard_input(limit);
    if (!bytes)
        throw cli_failure{cli_could_not, last_refusal()};
    return std::move(*bytes);
}
