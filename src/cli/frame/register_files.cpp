/*
 * Builds a loan or investment register from its file in a folder. A register at its start values
 * is made, the file's bytes are read or the run ends in a cli_failure, and the bytes are then
 * applied over it.
 */
#include "cli/frame/register_files.hpp"

#include <string>

#include "cli/frame/cli_command.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "shell/file_io.hpp"

namespace {

// With the folder "." the joined path is "./debt.mrv", its parent is ".", and messages say
// "debt.mrv"; a folder "data" keeps "data/debt.mrv".
std::vector<std::uint8_t> read_register_file(const std::filesystem::path& file, std::size_t size,
                                             const char* what) {
    // The current folder's files are named as the program names them.
    const std::string name = file.parent_path() == "." ? file.filename().string() : file.string();
    auto bytes = read_file_bytes(name, size);
    if (!bytes) {
        const bool missing = last_refusal_was_absence();
        throw cli_failure{cli_could_not,
                          last_refusal() + (missing ? std::string(" (save the ") + what +
                                                          " from the program first, or give --dir)"
                                                    : "; name a regular file")};
    }
    // Returning the content of the optional without the move would copy the whole buffer.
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
