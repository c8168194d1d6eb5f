/*
 * Reads a register from its fixed file name in a folder and applies the bytes to a
 * value-initialised register, which is returned by value. A failed read throws, so no half-filled
 * register reaches the caller.
 */
#include "cli/register_files.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/cli_command.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "shell/file_io.hpp"

namespace {

std::vector<std::uint8_t> read_register_file(const std::filesystem::path& file, std::size_t size,
                                             const char* what) {
    // Cleared first so that a value left by an earlier call is not reported as the reason for this
    // failure. If it is still zero afterwards, a general wording is used.
    errno = 0;
    auto bytes = read_file_bytes(file.string(), size);
    if (!bytes) {
        const std::string why = errno != 0 ? std::strerror(errno) : "cannot be read";
        throw cli_failure{cli_could_not, "cannot read " + file.string() + ": " + why +
                                             " (save the " + what +
                                             " from the program first, or give --dir)"};
    }
    return std::move(*bytes);
}

}  // namespace

debt_register read_debt_register(const std::filesystem::path& dir) {
    debt_register r{};
    apply_debt_file_bytes(r, read_register_file(dir / debt_file_name, debt_file_size, "loans"));
    return r;
}

investment_register read_invest_register(const std::filesystem::path& dir) {
    investment_register r{};
    apply_invest_file_bytes(
        r, read_register_file(dir / invest_file_name, invest_file_size, "investments"));
    return r;
}
