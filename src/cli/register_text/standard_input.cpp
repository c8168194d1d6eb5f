/*
 * Reads the standard input into memory up to a limit, keeping one byte beyond it to show the
 * caller that there was more.
 */
#include "cli/register_text/standard_input.hpp"

#include <cstdio>

#include "cli/frame/cli_command.hpp"

std::vector<std::uint8_t> standard_input_bytes(std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    while (bytes.size() <= limit) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, stdin);
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk)
            break;
    }
    // A short fread means the end or an error; ferror tells which.
    if (std::ferror(stdin) != 0)
        throw cli_failure{cli_could_not, "cannot read the standard input"};
    if (bytes.size() > limit)
        bytes.resize(limit + 1);
    return bytes;
}
