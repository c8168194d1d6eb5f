// The register files as text over hostile input: any text is read or refused, never
// crashes; a text that reads, written again, reads to the same bytes; and any bytes, as
// any kind of file, come back byte for byte.
#include <cstdlib>
#include <span>
#include <string_view>

#include "cli/register_text/register_text.hpp"
#include "fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const read_register_result read = read_register_text(text); read.file) {
        const read_register_result again =
            read_register_text(register_text(read.file->kind, read.file->bytes));
        if (!again.file || again.file->bytes != read.file->bytes)
            std::abort();
    }
    for (const register_kind kind :
         {register_kind::debt, register_kind::invest, register_kind::colors}) {
        const read_register_result back = read_register_text(register_text(kind, input));
        if (!back.file || back.file->kind != kind ||
            !std::equal(back.file->bytes.begin(), back.file->bytes.end(), input.begin(),
                        input.end()))
            std::abort();
    }
    return 0;
}
