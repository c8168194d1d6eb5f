#include "cli/register_text/register_files.hpp"

#include <string_view>
#include <vector>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/register_values.hpp"
#include "cli/frame/standard_input.hpp"
#include "cli/register_text/register_text.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "shell/color_scheme.hpp"
#include "shell/file_io.hpp"

namespace {

struct register_layout {
    register_kind kind;
    const char* file_name;
    std::size_t file_size;
    std::size_t record_size;
    const char* what;    // "loans"
    const char* option;  // "--debt"
};

constexpr register_layout debt_layout{register_kind::debt, debt_file_name, debt_file_size,
                                      debt_record_size,    "loans",        "--debt"};
constexpr register_layout invest_layout{register_kind::invest,  invest_file_name, invest_file_size,
                                        investment_record_size, "investments",    "--invest"};

std::string file_of(const register_source& source, const register_layout& layout) {
    if (!source.file.empty())
        return source.file;
    const std::filesystem::path file = source.dir / layout.file_name;
    // The current folder's files are named as the program names them.
    return file.parent_path() == "." ? file.filename().string() : file.string();
}

std::string_view as_text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The first line, without the blanks and carriage return an editor may leave after it.
std::string_view first_line(std::string_view text) {
    std::string_view first = text.substr(0, text.find('\n'));
    while (!first.empty() && (first.back() == '\r' || first.back() == ' ' || first.back() == '\t'))
        first.remove_suffix(1);
    return first;
}

// A dump's text begins with its kind; a binary register holds NUL bytes, a text never.
bool is_text(std::span<const std::uint8_t> bytes) {
    return as_text(bytes).find('\0') == std::string_view::npos;
}

bool is_register_text(std::span<const std::uint8_t> bytes) {
    const std::string_view first = first_line(as_text(bytes));
    return is_text(bytes) && first.starts_with("kind ") &&
           register_kind_named(first.substr(5)).has_value();
}

// The help text and its index are texts whose first line is a topic's key ("%help").
bool is_help_file(std::span<const std::uint8_t> bytes) {
    return is_text(bytes) && first_line(as_text(bytes)).starts_with('%');
}

// What the file is, and what to give instead: a named file is the user's to change, the
// folder's own is the program's to save.
[[noreturn]] void refuse_as(const std::string& name, const std::string& what, bool named,
                            const register_layout& layout) {
    throw cli_failure{cli_could_not,
                      name + " is " + what + ": " +
                          (named ? std::string("give ") + layout.option + " the " + layout.what +
                                       " register or its dump"
                                 : std::string("save the ") + layout.what +
                                       " from the program, or give --dir or " + layout.option)};
}

std::vector<std::uint8_t> bytes_from_text(const std::string& name,
                                          std::span<const std::uint8_t> text,
                                          const register_layout& layout) {
    const read_register_result read = read_register_text(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (!read.file)
        throw cli_failure{cli_could_not, name + ":" + std::to_string(read.error.line) + ": " +
                                             read.error.expected + "; mend the text"};
    if (read.file->kind == register_kind::colors)
        throw cli_failure{cli_could_not, name + " is a dump of a colour file, not of the " +
                                             layout.what + "; name the " + layout.what +
                                             " register or its dump"};
    if (read.file->kind != layout.kind) {
        const register_layout& other =
            read.file->kind == register_kind::debt ? debt_layout : invest_layout;
        throw cli_failure{cli_could_not, name + " is a dump of the " + other.what +
                                             ", not of the " + layout.what + "; give it with " +
                                             other.option};
    }
    return read.file->bytes;
}

// A file named by --debt or --invest that is exactly as large as another of the program's
// files is that file, given with the wrong option: read as this register it would be
// nonsense.
void refuse_another_kind(const std::string& name, std::size_t size, const register_layout& layout) {
    const register_layout& other = layout.kind == register_kind::debt ? invest_layout : debt_layout;
    if (size == other.file_size)
        throw cli_failure{cli_could_not, name + " holds " + std::to_string(size) +
                                             " bytes, as the " + other.what +
                                             " register does, not the " + layout.what +
                                             "; give it with " + other.option};
    if (size == color_file_size)
        throw cli_failure{cli_could_not, name + " holds " + std::to_string(size) +
                                             " bytes, as a colour file does; name the " +
                                             layout.what + " register or its dump"};
}

std::vector<std::uint8_t> register_bytes_of(const register_source& source,
                                            const register_layout& layout) {
    const std::string name = file_of(source, layout);
    // - is the standard input, as for dump and undump: a dump piped in, say.
    // One byte more than a text may hold tells a file too large for either.
    auto bytes = name == "-" ? std::optional(standard_input_bytes(largest_register_text))
                             : read_file_bytes(name, largest_register_text + 1);
    if (!bytes) {
        const bool missing = last_refusal_was_absence();
        throw cli_failure{cli_could_not,
                          last_refusal() + (missing ? std::string(" (save the ") + layout.what +
                                                          " from the program first, or give "
                                                          "--dir or " +
                                                          layout.option + ")"
                                                    : "; name a regular file")};
    }
    const std::string told = name == "-" ? "the standard input" : name;
    const bool named = !source.file.empty();
    if (bytes->size() > largest_register_text)
        refuse_as(told, "larger than 1 MiB", named, layout);
    if (bytes->empty())
        refuse_as(told, "empty", named, layout);
    if (is_register_text(*bytes))
        return bytes_from_text(told, *bytes, layout);
    // What the program saves is the register, whatever bytes its records hold.
    if (bytes->size() != layout.file_size) {
        if (named)
            refuse_another_kind(told, bytes->size(), layout);
        if (is_help_file(*bytes))
            refuse_as(told, "a help file", named, layout);
        if (is_text(*bytes))
            refuse_as(told,
                      "a text that is not a dump (a dump begins 'kind " +
                          std::string(register_kind_name(layout.kind)) + "')",
                      named, layout);
        if (named && bytes->size() > layout.file_size)
            refuse_as(told,
                      "a file of " + std::to_string(bytes->size()) + " bytes, more than the " +
                          std::to_string(layout.file_size) + " of the " + layout.what + " register",
                      named, layout);
    }
    // As Load reads it: the register's bytes, and nothing past them.
    if (bytes->size() > layout.file_size)
        bytes->resize(layout.file_size);
    return std::move(*bytes);
}

// The register laid over its start values by `apply`, as Load lays a file's bytes.
template <class Register>
read_register<Register> read_into(const register_source& source, const register_layout& layout,
                                  void (*apply)(Register&, std::span<const std::uint8_t>)) {
    read_register<Register> read;
    const std::vector<std::uint8_t> bytes = register_bytes_of(source, layout);
    apply(read.r, bytes);
    read.records = std::min(bytes.size(), layout.file_size) / layout.record_size;
    const std::string name = file_of(source, layout);
    refuse_absurd_values(read.r, name == "-" ? "the standard input" : name);
    return read;
}

}  // namespace

std::string source_file_told(const register_source& source, const char* register_file) {
    if (source.file.empty())
        return (source.dir / register_file).string();
    return source.file == "-" ? "the standard input" : source.file;
}

read_register<debt_register> read_debt_register(const register_source& source) {
    return read_into<debt_register>(source, debt_layout, apply_debt_file_bytes);
}

read_register<investment_register> read_invest_register(const register_source& source) {
    return read_into<investment_register>(source, invest_layout, apply_invest_file_bytes);
}
