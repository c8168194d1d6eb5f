// `marvo dump FILE`: a loan, investment or colour file as text, every byte of it kept.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "cli/frame/cli_commands.hpp"
#include "cli/register_text/register_text.hpp"
#include "shell/file_io.hpp"

namespace {

struct dump_options {
    std::string file;
    std::string kind;
};

register_kind kind_to_dump(const dump_options& options) {
    if (!options.kind.empty())
        return *register_kind_named(options.kind);
    if (const auto kind = register_kind_of_file(options.file))
        return *kind;
    throw usage_failure("cannot tell what " + options.file +
                        " holds from its name; give --kind debt, invest or colors");
}

int run_dump(const dump_options& options) {
    const register_kind kind = kind_to_dump(options);
    std::error_code ignored;
    if (std::filesystem::is_directory(options.file, ignored))
        throw cli_failure{cli_could_not, options.file + " is a folder; name a file to dump"};
    const auto bytes = read_whole_file(options.file);
    if (!bytes)
        throw cli_failure{cli_could_not, last_refusal()};
    const std::string text = register_text(kind, *bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return cli_ok;
}

}  // namespace

cli_command add_dump_command(CLI::App& marvo) {
    auto options = std::make_shared<dump_options>();
    CLI::App* dump =
        marvo.add_subcommand("dump", "Print a loan, investment or colour file as text");
    dump->footer(
        "Prints FILE as text: its kind on the first line, then one block a record with each\n"
        "field by name. Numbers read back to the same bits, names are quoted with \\xHH for\n"
        "control and non-ASCII bytes, and bytes no field covers are kept (after_name, rest).\n"
        "The kind is told by the name (debt.mrv, invest.mrv, *colors.mrv) or by --kind.\n"
        "'marvo undump' writes the text back into the very same file.");
    dump->add_option("FILE", options->file, "The file to print")->required();
    dump->add_option("-k,--kind", options->kind, "What the file holds")
        ->check(CLI::IsMember({"debt", "invest", "colors"}));
    return {dump, [options] { return run_dump(*options); }};
}
