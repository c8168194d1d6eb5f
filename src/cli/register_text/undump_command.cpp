// `marvo undump TEXT -o FILE`: the file a dump's text stands for, written back byte for byte.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "cli/frame/cli_commands.hpp"
#include "cli/register_text/register_text.hpp"
#include "shell/file_io.hpp"

namespace {

struct undump_options {
    std::string text;
    std::string output;
    bool force = false;
};

std::string read_text(const std::string& name) {
    std::error_code ignored;
    if (name != "-" && std::filesystem::is_directory(name, ignored))
        throw cli_failure{cli_could_not, name + " is a folder; name the text to undump"};
    const auto bytes = name == "-" ? read_standard_input() : read_whole_file(name);
    if (!bytes)
        throw cli_failure{cli_could_not, last_refusal() + "; nothing was written"};
    return {bytes->begin(), bytes->end()};
}

// Once the file is saved, a report that cannot be printed must not read as a failed save.
void report_written(const std::string& what) {
    std::fputs(what.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::clearerr(stdout);
        throw cli_failure{cli_could_not,
                          what.substr(0, what.size() - 1) +
                              ", but this report of it could not be written to the standard "
                              "output: " +
                              std::strerror(errno)};
    }
}

int run_undump(const undump_options& options) {
    const read_register_result read = read_register_text(read_text(options.text));
    if (!read.file)
        throw cli_failure{cli_could_not, options.text + ":" + std::to_string(read.error.line) +
                                             ": " + read.error.expected + "; nothing was written"};
    std::error_code error;
    if (!options.force && std::filesystem::exists(options.output, error))
        throw cli_failure{cli_could_not, options.output +
                                             " is already there and was left as it is; give "
                                             "--force to replace it"};
    if (!save_file_atomically(options.output, read.file->bytes))
        throw cli_failure{cli_could_not, last_save_failure()};
    report_written("wrote " + options.output + " (" + register_kind_name(read.file->kind) + ", " +
                   std::to_string(read.file->bytes.size()) + " bytes)\n");
    return cli_ok;
}

}  // namespace

cli_command add_undump_command(CLI::App& marvo) {
    auto options = std::make_shared<undump_options>();
    CLI::App* undump =
        marvo.add_subcommand("undump", "Write back the file that a 'marvo dump' text stands for");
    undump->footer(
        "Reads TEXT (as 'marvo dump' writes it, perhaps mended in an editor; - for the\n"
        "standard input) and writes the file it stands for, byte for byte, through a\n"
        "temporary file renamed into place. The kind comes from the text's first line.\n"
        "A text that cannot be read is refused with its line and what was expected there,\n"
        "and nothing is written; an existing FILE is kept unless --force is given.");
    undump->add_option("TEXT", options->text, "The text to read")->required();
    undump->add_option("-o,--output", options->output, "The file to write")->required();
    undump->add_flag("-f,--force", options->force, "Replace FILE when it is already there");
    return {undump, [options] { return run_undump(*options); }};
}
