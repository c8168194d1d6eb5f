// `marvo undump TEXT -o FILE`: the file a dump's text stands for, written back byte for byte.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "cli/frame/cli_commands.hpp"
#include "cli/frame/output_guard.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/frame/standard_input.hpp"
#include "cli/register_text/register_text.hpp"
#include "shell/file_io.hpp"

namespace {

struct undump_options {
    std::string text;
    std::string output;
    bool force = false;
};

// The text, read as far as a dump's text can reach: a device that never ends, or a file
// far larger than any text of the program's, is refused, not read without end.
std::string read_text(const std::string& name) {
    // Only "-" means the standard input; a file of that name can be given as ./-.
    const bool from_input = name == "-";
    std::vector<std::uint8_t> bytes;
    if (from_input) {
        bytes = standard_input_bytes(largest_register_text);
    } else {
        std::error_code ignored;
        // The error_code form does not throw. A name that cannot be examined counts as no folder
        // and goes on to read_file_bytes, whose refusal is then reported.
        if (std::filesystem::is_directory(name, ignored))
            throw cli_failure{cli_could_not, name + " is a folder; name the text to undump"};
        auto read = read_file_bytes(name, largest_register_text + 1);
        if (!read)
            throw cli_failure{cli_could_not, last_refusal() + "; nothing was written"};
        bytes = std::move(*read);
    }
    // A text of exactly 1048576 bytes passes. For a longer input standard_input_bytes keeps one
    // byte more than the limit, which is what this test sees.
    if (bytes.size() > largest_register_text)
        throw cli_failure{cli_could_not,
                          (from_input ? std::string("the standard input") : name) +
                              " is larger than 1 MiB: not the text of a dump; nothing was written"};
    return {bytes.begin(), bytes.end()};
}

// Once the file is saved, a report that cannot be printed must not read as a failed save.
void report_written(const std::string& what) {
    std::fputs(what.c_str(), stdout);
    // The flush comes first: stdout may hold the text in its buffer, and a full disk or closed
    // pipe shows only when it is written out.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::clearerr(stdout);
        // Drops the newline at the end of `what`, so the sentence can go on; callers must pass a
        // text that ends in one.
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
    const std::string output =
        options.output == "-" ? "the standard output" : shown_text(options.output);
    // For "-" this gives no kind, and so no warning about the name.
    const auto named = register_kind_of_file(options.output);
    if (named && *named != file.kind)
        std::fprintf(stderr,
                     "marvo: warning: %s is named as the %s file, but the text is of the %s file\n",
                     output.c_str(), register_kind_name(*named), register_kind_name(file.kind));
    const std::size_t whole = register_file_size(file.kind);
    // Only a short file is told of. One with extra bytes from 'rest' lines is longer than usual
    // and is written without a word.
    if (file.bytes.size() < whole)
        std::fprintf(stderr,
                     "marvo: warning: the text holds %zu bytes of the %zu of the %s file; %s "
                     "gets the short file, which the program reads as far as it goes\n",
                     file.bytes.size(), whole, register_kind_name(file.kind), output.c_str());
}

void write_to_standard_output(const std::vector<std::uint8_t>& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void write_to_file(const undump_options& options, const register_bytes& file) {
    // Without --force the save itself must refuse a file already there: run_undump looked earlier,
    // and one may have appeared while the text was being read.
    const save_mode mode = options.force ? save_mode::replace : save_mode::keep_existing;
    if (save_file_atomically(options.output, file.bytes, mode)) {
        report_written("wrote " + shown_text(options.output) + " (" +
                       register_kind_name(file.kind) + ", " + std::to_string(file.bytes.size()) +
                       " bytes)\n");
        return;
    }
    // Tested before the general failure below, because here the user can do something about it:
    // run again with --force.
    if (errno == EEXIST && !last_save_in_place())
        throw cli_failure{cli_could_not,
                          options.output +
                              " appeared while the text was read and was left as it is; give "
                              "--force to replace it"};
    throw cli_failure{cli_could_not, last_save_failure()};
}

// The refusals that need only the names come before the text is read, then the text is read whole,
// and only then is anything written. A bad text thus leaves the output as it was.
int run_undump(const undump_options& options) {
    const bool to_standard_output = options.output == "-";
    // The file's bytes (its names among them) would drive the terminal.
    if (to_standard_output && ::isatty(STDOUT_FILENO) != 0)
        throw cli_failure{cli_could_not,
                          "the standard output is a terminal, and the file is binary: "
                          "redirect it (-o - > FILE) or give -o FILE; nothing was written"};
    // Not lifted by --force, which is about replacing an old output and not the text being read.
    if (!to_standard_output)
        refuse_writing_over_inputs(options.output, {{options.text, "the text undump reads"}}, ".",
                                   true);
    std::error_code error;
    // An early answer, before a long text is read or typed in; the save mode in write_to_file
    // covers the time after it.
    if (!to_standard_output && !options.force && std::filesystem::exists(options.output, error))
        throw cli_failure{cli_could_not, options.output +
                                             " is already there and was left as it is; give "
                                             "--force to replace it"};
    const read_register_result read = read_register_text(read_text(options.text));
    // Given as name:line: message, the form that many editors can jump to.
    if (!read.file)
        throw cli_failure{cli_could_not, options.text + ":" + std::to_string(read.error.line) +
                                             ": " + read.error.expected + "; nothing was written"};
    // Sent to the standard error, so that with -o - they do not mix with the file's bytes.
    for (const register_text_warning& warning : read.warnings)
        std::fprintf(stderr, "marvo: warning: %s:%d: %s\n", shown_text(options.text).c_str(),
                     warning.line, shown_text(warning.text).c_str());
    warn_before_writing(options, *read.file);
    if (to_standard_output)
        write_to_standard_output(read.file->bytes);
    else
        write_to_file(options, *read.file);
    // Warnings do not change the exit status; failures leave by throwing cli_failure.
    return cli_ok;
}

}  // namespace

cli_command add_undump_command(CLI::App& marvo) {
    // Shared because the parser fills these fields after this function has returned: the options
    // are bound to them by reference, and the callback below holds a copy of the pointer that
    // keeps them alive.
    auto options = std::make_shared<undump_options>();
    CLI::App* undump =
        marvo.add_subcommand("undump", "Write back the file that a 'marvo dump' text stands for");
    undump->footer(
        "Reads the text (as 'marvo dump' writes it, perhaps mended in an editor; - for the\n"
        "standard input) and writes the file it stands for, byte for byte, through a\n"
        "temporary file renamed into place (-o - writes it to the standard output, if that\n"
        "is not a terminal). The kind comes from the text's first line; a file named for\n"
        "another kind, a text with records left out (a short file), and a rate written\n"
        "without '%' above 1 a month (1200 % a year, which no form takes: 'rate 7.9' for\n"
        "'rate 7.9 %') are told on the standard error first, and the file is still\n"
        "written. A text that cannot be read is refused with its line and what was\n"
        "expected there, and nothing is written. A file already there, or one that\n"
        "appears meanwhile, is kept unless --force is given; the text itself and the\n"
        "help files (marvo.hlp, marvo.ndx) are never written over.\n"
        "\n"
        "Example:\n"
        "  marvo dump debt.mrv > loans.txt && marvo undump loans.txt -o debt.mrv --force");
    undump->add_option("FILE", options->text, "The dump's text; - for the standard input")
        ->type_name("")
        ->required();
    undump
        ->add_option("-o,--output", options->output, "The file to write; - for the standard output")
        ->type_name("FILE")
        ->required();
    undump->add_flag("-f,--force", options->force, "Replace the file when it is already there");
    // Nothing runs here; the caller gets the subcommand together with the action to run for it.
    return {undump, [options] { return run_undump(*options); }};
}
