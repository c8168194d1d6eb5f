// `marvo dump FILE`: a loan, investment or colour file as text, every byte of it kept.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/frame/cli_commands.hpp"
#include "cli/frame/standard_input.hpp"
#include "cli/register_text/register_text.hpp"
#include "shell/file_io.hpp"

namespace {

struct dump_options {
    std::string file;
    // Empty when --kind was not given; the file's name then tells the kind.
    std::string kind;
};

// No register file comes near this; a larger file is not one of ours.
constexpr std::size_t largest_dump = largest_outside_file;

// Only the exact word "-" counts, so "./-" still names a file.
bool from_standard_input(const dump_options& options) {
    return options.file == "-";
}

// A kind given on the line wins over the file's name. It must already have been checked, as
// run_dump does first, because the lookup's result is dereferenced here without a test.
register_kind kind_to_dump(const dump_options& options) {
    if (!options.kind.empty())
        return *register_kind_named(options.kind);
    if (from_standard_input(options))
        throw usage_failure(
            "cannot tell what the standard input holds; give --kind debt, invest or colors");
    if (const auto kind = register_kind_of_file(options.file))
        return *kind;
    throw usage_failure("cannot tell what " + options.file +
                        " holds from its name; give --kind debt, invest or colors");
}

std::vector<std::uint8_t> file_bytes(const std::string& file) {
    std::error_code ignored;
    // With an error_code the test does not throw; when it fails, the file counts as no folder and
    // the later steps decide.
    if (std::filesystem::is_directory(file, ignored))
        throw cli_failure{cli_could_not, file + " is a folder; name a file to dump"};
    // symlink_status looks at the link itself, so a link whose target is gone is not told as
    // absent here; it goes on to the read and gets that refusal.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored)))
        throw cli_failure{cli_could_not, file + " does not exist; name a file to dump"};
    auto bytes = read_whole_file(file);
    if (!bytes)
        throw cli_failure{cli_could_not, last_refusal()};
    return std::move(*bytes);
}

// The order is the rule here: the --kind word, then the named file, then the kind, then the
// standard input, and output only when all of them have passed.
int run_dump(const dump_options& options) {
    // A mistake on the line is told before any file is looked at.
    if (!options.kind.empty() && !register_kind_named(options.kind))
        throw usage_failure("--kind " + options.kind + ": give debt, invest or colors");
    const bool from_input = from_standard_input(options);
    // A file that is not there is told before anything is asked of its name.
    std::vector<std::uint8_t> bytes =
        from_input ? std::vector<std::uint8_t>{} : file_bytes(options.file);
    // Settled before the standard input is read, so a dump of "-" without --kind fails at once
    // instead of waiting for the stream to end.
    const register_kind kind = kind_to_dump(options);
    if (from_input)
        bytes = standard_input_bytes(largest_dump);
    // An oversized stream comes back as up to one byte more than the limit, which is how it is
    // told from one of exactly the limit, which passes.
    if (bytes.size() > largest_dump)
        throw cli_failure{cli_could_not,
                          (from_input ? std::string("the standard input") : options.file) +
                              " is larger than 16 MiB: not a file of marvo's"};
    const std::string text = register_text(kind, bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return cli_ok;
}

}  // namespace

cli_command add_dump_command(CLI::App& marvo) {
    // The parser keeps references to these strings and fills them after this function has
    // returned. The copy of the pointer held by the returned callback keeps them alive until
    // run_dump has used them.
    auto options = std::make_shared<dump_options>();
    CLI::App* dump =
        marvo.add_subcommand("dump", "Print a loan, investment or colour file as text");
    dump->footer(
        "Prints FILE as text: its kind on the first line, then one block a record with each\n"
        "field by name. Numbers read back to the same bits, names are quoted with \\xHH for\n"
        "control and non-ASCII bytes, and bytes no field covers are kept (after_name, rest).\n"
        "The kind is told by the name (debt.mrv, invest.mrv, *colors.mrv) or by --kind\n"
        "(which a dump of the standard input, FILE -, needs).\n"
        "'marvo undump' writes the text back into the very same file.");
    dump->add_option("FILE", options->file, "The file to print; - for the standard input")
        ->type_name("")
        ->required();
    dump->add_option("-k,--kind", options->kind, "What the file holds: debt, invest or colors")
        ->type_name("KIND");
    return {dump, [options] { return run_dump(*options); }};
}
