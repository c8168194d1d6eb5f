// The register and colour files as text, for `marvo dump` and `marvo undump`: one block a
// record, every field by name, and every byte kept, so that the text reads back into the
// very file it was written from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class register_kind { debt, invest, colors };

// A register's text is far below this, however it is commented: a larger file or stream
// is not a dump's text.
constexpr std::size_t largest_register_text = std::size_t{1} << 20;

// "debt", "invest", "colors": the names on the text's first line and of --kind.
const char* register_kind_name(register_kind kind);
std::optional<register_kind> register_kind_named(std::string_view name);
// The bytes of a whole file of the kind: every record of it.
std::size_t register_file_size(register_kind kind);
// What a file holds, told by its name: debt.mrv, invest.mrv, or a colour file *colors.mrv.
std::optional<register_kind> register_kind_of_file(const std::filesystem::path& file);

// The text of a file's bytes, whatever they are: records as far as the bytes reach whole,
// then any bytes left (a short last record, or bytes past the last record) in hexadecimal.
std::string register_text(register_kind kind, std::span<const std::uint8_t> bytes);

struct register_text_error {
    int line = 0;
    std::string expected;  // "expected ..."
};

struct register_bytes {
    register_kind kind = register_kind::debt;
    std::vector<std::uint8_t> bytes;
};

// A line the text reads, but whose figure no form would have stored: "record 2
// (\"Car loan\"), rate 7.9: ...".
struct register_text_warning {
    int line = 0;
    std::string text;
};

// The file the text stands for, or the first line it cannot read and what was expected
// there; with the file, what the user should be told of the figures read.
struct read_register_result {
    std::optional<register_bytes> file;
    register_text_error error;
    std::vector<register_text_warning> warnings;
};
read_register_result read_register_text(std::string_view text);
