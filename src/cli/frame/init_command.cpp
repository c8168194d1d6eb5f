// `marvo init [DIR]`: a working folder with the default colour files and the help files.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/frame/cli_commands.hpp"
#include "cli/frame/data_dir.hpp"
#include "cli/frame/example_portfolio.hpp"
#include "cli/frame/example_returns.hpp"
#include "cli/frame/shown_name.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "shell/file_io.hpp"
#include "shell/file_links.hpp"
#include "shell/file_refusals.hpp"

namespace fs = std::filesystem;

namespace {

// The defaults stand for whatever is not typed: the current folder, colour files kept, no example.
struct init_options {
    std::string dir = ".";
    bool force = false;
    bool example = false;
};

// The two lists are apart because run_init treats them differently: a colour file that is there is
// kept unless forced, a help file is replaced on each run.
constexpr std::array color_files{"ucolors.mrv", "dcolors.mrv", "icolors.mrv"};
constexpr std::array help_files{"marvo.hlp", "marvo.ndx"};

// The folders are listed only once the search has failed, so that the message can say where it
// looked.
fs::path data_dir_or_fail() {
    if (auto dir = find_data_dir())
        return *dir;
    std::string looked;
    for (const fs::path& candidate : data_dir_candidates())
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    throw cli_failure{cli_could_not, "cannot find the default files (looked in " + looked +
                                         "); reinstall marvo or run it from its build tree"};
}

// The folder made if need be, and known to take new files, before anything is written. No
// part of it is reached through a link another user planted in a shared folder.
void prepare_folder(const fs::path& dir) {
    std::string why;
    const folder_handle folder = open_folder(dir.string(), true, why);
    if (!folder) {
        // Copied at once, because the string work below may change errno before the message is
        // made.
        const int error = errno;
        // The cause is told from the wording of `why`, so these phrases must match what
        // open_folder writes. Any other wording ends in the general message below, which takes its
        // reason from errno.
        if (why.find("symbolic link") != std::string::npos)
            throw cli_failure{cli_could_not, why + "; nothing was written"};
        if (why == dir.string() + " is not a folder")
            throw cli_failure{cli_could_not, why + "; name a folder to init"};
        throw cli_failure{cli_could_not,
                          "cannot make the folder " + dir.string() + ": " + std::strerror(error)};
    }
    // Opening a folder does not show that files can be made in it: that takes write permission to
    // add a name and search permission to reach it.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        throw cli_failure{cli_could_not, "cannot write into " + dir.string() + ": " +
                                             std::strerror(errno) + "; nothing was changed"};
}

// Adds the bare file name, without its folder, to a list: "marvo.hlp" and then marvo.ndx give
// "marvo.hlp, marvo.ndx".
std::string listed(const std::string& so_far, const fs::path& file) {
    return so_far + (so_far.empty() ? "" : ", ") + file.filename().string();
}

// A stop half-way says what was written before it and what was not, each once.
[[noreturn]] void stop_half_way(std::string why, const std::string& written,
                                const std::vector<fs::path>& left) {
    std::string not_written;
    for (const fs::path& file : left)
        not_written = listed(not_written, file);
    // Some reasons already end with one of these phrases, and adding another would say it twice.
    const bool said =
        why.ends_with("; nothing was written") || why.ends_with("; nothing was changed");
    if (!written.empty())
        why += "; wrote " + written;
    else if (!said)
        why += "; nothing was written";
    // With ucolors.mrv written and two files left, the message ends "; wrote ucolors.mrv; not
    // written: dcolors.mrv, icolors.mrv". A single file left when nothing was written gets no
    // list.
    if (!left.empty() && (!written.empty() || left.size() > 1))
        why += "; not written: " + not_written;
    throw cli_failure{cli_could_not, why};
}

// What is in the place of a file init may write: nothing, a regular file (through links
// that may be followed), or what it refuses before anything is written: another user's
// link in a shared folder, a FIFO, a folder, a device, a socket.
bool holds_a_file(const fs::path& to) {
    // The links are followed first, so the type tested below is that of the file at the end of
    // them. A refusal stops init here only when the walk does not also report the path as absent.
    const link_walk walk = walk_links(to.string());
    if (!walk.refusal.empty() && !walk.absent)
        throw cli_failure{cli_could_not, walk.refusal + "; nothing was written"};
    if (walk.exists && !S_ISREG(walk.st.st_mode))
        throw cli_failure{cli_could_not, special_file_refusal(to.string(), walk.st.st_mode) +
                                             "; it was left as it is, and nothing was written"};
    return walk.exists;
}

// A register is the user's own: it is never replaced, not even with --force, nor when it
// appears while init runs.
void write_example_register(const fs::path& to, std::span<const std::uint8_t> bytes,
                            const char* kept_note = "a register is never replaced") {
    // The check comes first for its throw as much as for its answer: a folder or a FIFO under this
    // name ends init here, while a regular file leads straight to the "kept" line.
    if (!holds_a_file(to)) {
        if (save_file_atomically(to.string(), bytes, save_mode::keep_existing)) {
            std::printf("wrote %s (an example)\n", shown_text(to.string()).c_str());
            return;
        }
        // EEXIST means that a file appeared between the check and the save. It is then reported as
        // kept, like one that was there from the start; any other error ends init.
        if (errno != EEXIST)
            throw cli_failure{cli_could_not, last_save_failure()};
    }
    std::printf("kept  %s (%s)\n", shown_text(to.string()).c_str(), kept_note);
}

// Works in two passes: first it finds the data folder, prepares the target and checks the colour,
// help and register names, any of which may throw; only then does it write. Keep new checks of
// these names above the writing loop, since their messages say that nothing was written.
int run_init(const init_options& options) {
    const fs::path data = data_dir_or_fail();
    const fs::path dir = options.dir;
    prepare_folder(dir);
    std::vector<fs::path> to_install;
    // Called only for its throw; the answer is dropped, as a help file is written whether or not
    // one is there.
    for (const char* name : help_files)
        holds_a_file(dir / name);
    if (options.example)
        for (const char* name : {debt_file_name, invest_file_name})
            holds_a_file(dir / name);
    for (const char* name : color_files) {
        // holds_a_file stands before the test of `force`, so that a folder or a device under a
        // colour file's name is refused even with --force.
        if (holds_a_file(dir / name) && !options.force) {
            std::printf("kept  %s (it may hold your colours; --force replaces it)\n",
                        shown_text((dir / name).string()).c_str());
            continue;
        }
        to_install.push_back(dir / name);
    }
    for (const char* name : help_files)
        to_install.push_back(dir / name);

    std::string written;
    for (std::size_t i = 0; i < to_install.size(); ++i) {
        const fs::path& to = to_install[i];
        // Starts at the file in hand, not the one after it, so that a failure to read or save it
        // counts it among those not written.
        const std::vector<fs::path> left(to_install.begin() + static_cast<long>(i),
                                         to_install.end());
        // The source is looked up by file name alone, so each name must be the same in the data
        // folder and in the target.
        const auto bytes = read_whole_file((data / to.filename()).string());
        if (!bytes)
            stop_half_way(last_refusal() + "; reinstall marvo", written, left);
        if (!save_file_atomically(to.string(), *bytes)) {
            // A file whose folder alone could not be synced is there all the same.
            if (last_save_in_place())
                stop_half_way(last_save_failure(), listed(written, to),
                              std::vector<fs::path>(left.begin() + 1, left.end()));
            // Here the file did not reach its place, so it stays in `left`.
            stop_half_way(last_save_failure(), written, left);
        }
        std::printf("wrote %s\n", shown_text(to.string()).c_str());
        // Added only after the save has succeeded, so a later stop names finished files only.
        written = listed(written, to);
    }
    if (options.example) {
        write_example_register(dir / debt_file_name, debt_file_bytes(example_loans()));
        write_example_register(dir / invest_file_name, invest_file_bytes(example_investments()));
        // The text is passed as bytes without a copy; its size leaves out the terminator, so none
        // ends up in the file.
        const std::string_view plan = example_plan_text();
        write_example_register(
            dir / example_plan_name,
            std::span(reinterpret_cast<const std::uint8_t*>(plan.data()), plan.size()),
            "it may be your own plan");
        // The view measures the table up to its terminating null, so the table cannot hold a null
        // byte itself.
        const std::string_view returns = example_returns_csv;
        write_example_register(
            dir / "returns.csv",
            std::span(reinterpret_cast<const std::uint8_t*>(returns.data()), returns.size()),
            "it may be your own table");
    }
    // Files that were kept are no failure: a run that leaves each colour file and example alone
    // still ends with 0.
    return cli_ok;
}

}  // namespace

cli_command add_init_command(CLI::App& marvo) {
    // CLI11 keeps references to these fields and fills them during the parse, after this function
    // has returned. The pointer captured by `run` keeps them alive, so the returned command must
    // last until the parse is over.
    auto options = std::make_shared<init_options>();
    CLI::App* init =
        marvo.add_subcommand("init", "Put the default colour and help files into a folder");
    init->footer(
        "Puts the default colour files and the help files into DIR (the current folder when\n"
        "left out), making DIR when it does not exist. Colour files already there are kept,\n"
        "as they may hold your colours, unless --force is given; the help files are always\n"
        "brought up to date. --example also writes a small portfolio to try every command\n"
        "on (a mortgage, a car loan, a credit card, a taxable investment and a tax-deferred\n"
        "one with matching) where no debt.mrv or invest.mrv is there, returns.csv, a\n"
        "synthetic returns table for `marvo simulate`, and plan.txt, a sample plan of dated\n"
        "events for --plan; a file that is there is never replaced.");
    init->add_option("DIR", options->dir, "The working folder")
        ->type_name("")
        ->capture_default_str();
    init->add_flag("-f,--force", options->force, "Replace colour files that are already there");
    init->add_flag("--example", options->example,
                   "Also write sample registers, returns.csv and plan.txt");
    return {init, [options] { return run_init(*options); }};
}
