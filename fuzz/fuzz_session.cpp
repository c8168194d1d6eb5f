// A whole run of the program driven by hostile input: a loan file and an investment file
// of any bytes, then any sequence of keys. Every reader of outside files and every
// key-driven loop is reached from the menu bar; none may crash, hang or read out of bounds.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "app/app.hpp"
#include "fuzz_target.hpp"
#include "input_parts.hpp"
#include "scratch_dir.hpp"
#include "screen/kit.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_scheme.hpp"

namespace {

// The keys a user can press, with Enter several times over: most journeys need it.
const std::array<key, 40> key_table = {
    keys::enter,       keys::enter,       keys::enter,       keys::enter,       keys::escape,
    keys::up,          keys::down,        keys::down,        keys::left,        keys::right,
    keys::tab,         keys::shift_tab,   keys::space,       keys::backspace,   keys::del,
    keys::ins,         keys::home,        keys::end,         keys::pgup,        keys::f1,
    key_for_char('s'), key_for_char('S'), key_for_char('q'), key_for_char('y'), key_for_char('d'),
    key_for_char('n'), key_for_char('x'), key_for_char('.'), key_for_char('-'), key_for_char('0'),
    key_for_char('1'), key_for_char('2'), key_for_char('3'), key_for_char('5'), key_for_char('7'),
    key_for_char('9'), key_for_char(' '), key_for_char('A'), keys::pgdn,        keys::enter};

void seed_folder(std::span<const std::uint8_t> debts, std::span<const std::uint8_t> invests) {
    fuzz_scratch_dir();
    write_scratch_file("ucolors.mrv", color_file_bytes(ucolors_at_start));
    write_scratch_file("dcolors.mrv", color_file_bytes(dcolors_at_start));
    write_scratch_file("icolors.mrv", color_file_bytes(icolors_at_start));
    std::error_code ignored;
    for (const char* name : {"marvo.hlp", "marvo.ndx"}) {
        std::filesystem::copy_file(std::filesystem::path(MARVO_DATA_DIR) / name, name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    write_register_files(debts, invests);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    const auto debts = take_part(input);
    const auto invests = take_part(input);
    seed_folder(debts, invests);

    scripted_terminal term;
    for (std::uint8_t b : input)
        term.press(key_table[b % key_table.size()]);
    reset_program_state();
    kit_attach(term);
    try {
        run_marvo();
    } catch (const program_exit&) {
    } catch (const script_exhausted&) {
    }
    if (std::getenv("MARVO_FUZZ_TRACE") != nullptr) {
        std::fprintf(stderr, "%d of %zu keys read\n", term.keys_read, input.size());
    }
    kit_detach();
    reset_program_state();
    return 0;
}
