// A whole run of the program driven by hostile input: loan, investment and colour files of
// any bytes, any one of the seven files replaced by a FIFO, a folder, a dangling link or
// nothing, then any sequence of keys. Every reader of outside files and every key-driven
// loop is reached from the menu bar; none may crash, hang or read out of bounds.
//
// The input: one byte choosing the special file, five parts that each start with their own
// 16-bit length (debt.mrv, invest.mrv, ucolors.mrv, dcolors.mrv, icolors.mrv), the keys.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "shell/file_io.hpp"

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

// The files of a run, in the order the shape byte counts them.
constexpr std::array<const char*, 7> run_files = {"debt.mrv",    "invest.mrv",  "ucolors.mrv",
                                                  "dcolors.mrv", "icolors.mrv", "marvo.ndx",
                                                  "marvo.hlp"};
enum class special { fifo, folder, dangling_link, missing };

// Once a process: the scratch folder, and the help files kept there under names the
// program never opens, so that each run only links them into place.
void prepare_folder_once() {
    static const bool prepared = [] {
        fuzz_scratch_dir();
        std::error_code ignored;
        for (const char* name : {"marvo.hlp", "marvo.ndx"}) {
            std::filesystem::copy_file(std::filesystem::path(MARVO_DATA_DIR) / name,
                                       std::string("kept.") + name,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        return true;
    }();
    static_cast<void>(prepared);
}

void remove_any(const char* name) {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
}

void make_special(const char* name, special kind) {
    remove_any(name);
    switch (kind) {
        case special::fifo:
            ::mkfifo(name, 0600);
            break;
        case special::folder:
            ::mkdir(name, 0700);
            break;
        case special::dangling_link: {
            // A link not made leaves the file missing: a case of its own anyway.
            [[maybe_unused]] const bool made = ::symlink("nowhere.mrv", name) == 0;
            break;
        }
        case special::missing:
            break;
    }
}

void put_help_file(const char* name) {
    remove_any(name);
    // A link not made leaves the help file missing: a case the run meets anyway.
    [[maybe_unused]] const bool made = ::link((std::string("kept.") + name).c_str(), name) == 0;
}

// A colour part of no bytes stands for the default file, so that most inputs get past the
// start; any other part is the file's bytes.
void put_color_file(const char* name, std::span<const std::uint8_t> part,
                    const color_scheme& defaults) {
    if (part.empty())
        write_scratch_file(name, color_file_bytes(defaults));
    else
        write_scratch_file(name, part);
}

void seed_folder(std::uint8_t shape, std::span<std::span<const std::uint8_t>, 5> parts) {
    remove_any("debt.mrv");
    remove_any("invest.mrv");
    if (!parts[0].empty())
        write_scratch_file("debt.mrv", parts[0]);
    if (!parts[1].empty())
        write_scratch_file("invest.mrv", parts[1]);
    put_color_file("ucolors.mrv", parts[2], ucolors_at_start);
    put_color_file("dcolors.mrv", parts[3], dcolors_at_start);
    put_color_file("icolors.mrv", parts[4], icolors_at_start);
    put_help_file("marvo.ndx");
    put_help_file("marvo.hlp");
    // Most inputs keep every file as it is: only shapes of 224 and up replace one.
    if (shape >= 224) {
        const std::size_t which = (shape - 224u) % run_files.size();
        const auto kind = static_cast<special>((shape - 224u) / run_files.size() % 4);
        make_special(run_files[which], kind);
    }
}

// With MARVO_FUZZ_TRACE set, every screen the run waited on is written to stderr, so that
// one can see how far a seed gets.
class traced_terminal final : public terminal {
  public:
    explicit traced_terminal(bool trace) : trace_(trace) {}
    void present(const cell_grid& grid) override { keys.present(grid); }
    key read_key() override {
        if (trace_) {
            std::fprintf(stderr, "-- key %d\n", keys.keys_read);
            for (int r = 0; r < 25; ++r)
                std::fprintf(stderr, "|%s|\n", keys.row(r).c_str());
        }
        return keys.read_key();
    }
    void beep() override { keys.beep(); }

    scripted_terminal keys;

  private:
    bool trace_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepare_folder_once();
    std::span<const std::uint8_t> input(data, size);
    const std::uint8_t shape = input.empty() ? 0 : input[0];
    input = input.empty() ? input : input.subspan(1);
    std::array<std::span<const std::uint8_t>, 5> parts;
    for (auto& part : parts)
        part = take_part(input);
    seed_folder(shape, parts);

    static const bool trace = std::getenv("MARVO_FUZZ_TRACE") != nullptr;
    traced_terminal term(trace);
    for (std::uint8_t b : input)
        term.keys.press(key_table[b % key_table.size()]);
    reset_program_state();
    forget_unopened_files();
    kit_attach(term);
    try {
        run_marvo();
    } catch (const program_exit&) {
    } catch (const script_exhausted&) {
    }
    if (trace)
        std::fprintf(stderr, "%d of %zu keys read\n", term.keys.keys_read, input.size());
    kit_detach();
    // What the run ends by naming on the error output: one line for each file, each once.
    const std::vector<std::string>& refused = unopened_files();
    for (std::size_t i = 0; i < refused.size(); ++i) {
        if (refused[i].empty() || refused[i].find('\n') != std::string::npos ||
            std::find(refused.begin(), refused.begin() + static_cast<long>(i), refused[i]) !=
                refused.begin() + static_cast<long>(i)) {
            std::fprintf(stderr, "fuzz_session: a refusal is not one line of its own: %s\n",
                         refused[i].c_str());
            std::abort();
        }
    }
    reset_program_state();
    return 0;
}
