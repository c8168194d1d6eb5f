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

// The standard input, as far as a file of marvo's could go: no dump comes near 16 MiB.
std::string standard_input_text() {
    std::string text;
    char chunk[4096];
    std::size_t n = 0;
    while (text.size() <= largest_outside_file &&
           (n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0)
        text.append(chunk, n);
    if (std::ferror(stdin) != 0)
        throw cli_failure{cli_could_not, "cannot read the standard input; nothing was written"};
    if (text.size() > largest_outside_file)
        throw cli_failure{cli_could_not,
                          "the standard input is larger than 16 MiB: not a dump "
                          "of marvo's; nothing was written"};
    return text;
}

std::string read_text(const std::string& name) {
    if (name == "-")
        return standard_input_text();
    std::error_code ignored;
    if (std::filesystem::is_directory(name, ignored))
        throw cli_failure{cli_could_not, name + " is a folder; name the text to undump"};
    const auto bytes = read_whole_file(name);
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

// What the user should know before the file is written: a name that says another kind,
// and a file shorter than the program's own.
void warn_before_writing(const undump_options& options, const register_bytes& file) {
    const std::string output = options.output == "-" ? "the standard output" : options.output;
    const auto named = register_kind_of_file(options.output);
    if (named && *named != file.kind)
        std::fprintf(
            stderr, "marvo: warning: %s is named as the %s file, but the text is of the %s file\n",
            options.output.c_str(), register_kind_name(*named), register_kind_name(file.kind));
    const std::size_t whole = register_file_size(file.kind);
    if (file.bytes.size() < whole)
        std::fprintf(stderr,
                     "marvo: warning: the text holds %zu bytes of the %zu of a %s file; %s "
                     "gets the short file, which the program reads as far as it goes\n",
                     file.bytes.size(), whole, register_kind_name(file.kind), output.c_str());
}

void write_to_standard_output(const std::vector<std::uint8_t>& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void write_to_file(const undump_options& options, const register_bytes& file) {
    const save_mode mode = options.force ? save_mode::replace : save_mode::keep_existing;
    if (save_file_atomically(options.output, file.bytes, mode)) {
        report_written("wrote " + options.output + " (" + register_kind_name(file.kind) + ", " +
                       std::to_string(file.bytes.size()) + " bytes)\n");
        return;
    }
    if (errno == EEXIST && !last_save_in_place())
        throw cli_failure{cli_could_not,
                          options.output +
                              " appeared while the text was read and was left as it is; give "
                              "--force to replace it"};
    throw cli_failure{cli_could_not, last_save_failure()};
}

int run_undump(const undump_options& options) {
    const bool to_standard_output = options.output == "-";
    std::error_code error;
    if (!to_standard_output && !options.force && std::filesystem::exists(options.output, error))
        throw cli_failure{cli_could_not, options.output +
                                             " is already there and was left as it is; give "
                                             "--force to replace it"};
    const read_register_result read = read_register_text(read_text(options.text));
    if (!read.file)
        throw cli_failure{cli_could_not, options.text + ":" + std::to_string(read.error.line) +
                                             ": " + read.error.expected + "; nothing was written"};
    warn_before_writing(options, *read.file);
    if (to_standard_output)
        write_to_standard_output(read.file->bytes);
    else
        write_to_file(options, *read.file);
    return cli_ok;
}

}  // namespace

cli_command add_undump_command(CLI::App& marvo) {
    auto options = std::make_shared<undump_options>();
    CLI::App* undump =
        marvo.add_subcommand("undump", "Write back the file that a 'marvo dump' text stands for");
    undump->footer(
        "Reads the text (as 'marvo dump' writes it, perhaps mended in an editor; - for the\n"
        "standard input) and writes the file it stands for, byte for byte, through a\n"
        "temporary file renamed into place (-o - writes it to the standard output). The\n"
        "kind comes from the text's first line; a file named for another kind, and a text\n"
        "with records left out (a short file), are told on the standard error first. A\n"
        "text that cannot be read is refused with its line and what was expected there,\n"
        "and nothing is written. A file already there, or one that appears meanwhile, is\n"
        "kept unless --force is given.");
    undump->add_option("FILE", options->text, "The dump's text; - for the standard input")
        ->type_name("")
        ->required();
    undump
        ->add_option("-o,--output", options->output, "The file to write; - for the standard output")
        ->type_name("FILE")
        ->required();
    undump->add_flag("-f,--force", options->force, "Replace the file when it is already there");
    return {undump, [options] { return run_undump(*options); }};
}
