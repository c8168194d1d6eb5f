// The help viewer over hostile help files: an index and a text of any bytes, then every
// topic the menus ask for, paged with any keys.
#include <array>
#include <span>

#include "fuzz_target.hpp"
#include "scratch_dir.hpp"
#include "screen/kit.hpp"
#include "scripted_terminal.hpp"
#include "shell/help.hpp"

namespace {
const std::array<key, 4> page_keys = {keys::space, keys::pgup, keys::escape, keys::enter};
const std::array<const char*, 10> topics = {"%help",         "%general", "%investment", "%debt",
                                            "%amortization", "%port",    "%shareware",  "%license",
                                            "%order",        "%"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    // The first byte says how the rest divides: index, text, then the keys (a quarter).
    const std::size_t split = input.empty() ? 0 : input[0] * input.size() / 256;
    const auto rest = input.empty() ? input : input.subspan(1);
    const std::size_t index_size = std::min(split, rest.size());
    const std::size_t keys_size = (rest.size() - index_size) / 4;
    const auto index = rest.subspan(0, index_size);
    const auto text = rest.subspan(index_size, rest.size() - index_size - keys_size);
    const auto key_bytes = rest.subspan(rest.size() - keys_size);

    fuzz_scratch_dir();
    write_scratch_file("fuzz.ndx", index);
    write_scratch_file("fuzz.hlp", text);

    scripted_terminal term;
    term.press(keys::enter);  // the console message's key, should the index be unreadable
    for (std::uint8_t b : key_bytes)
        term.press(page_keys[b % page_keys.size()]);
    for (int i = 0; i < 200; ++i)
        term.press(page_keys[static_cast<std::size_t>(i) % 3]);
    kit_attach(term);
    try {
        help_start("fuzz");
        for (const char* topic : topics)
            help_request(topic);
    } catch (const script_exhausted&) {
    }
    kit_detach();
    reset_help();
    return 0;
}
