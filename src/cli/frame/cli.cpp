#include "cli/frame/cli.hpp"

#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/help_text.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/frame/usage_rules.hpp"
#include "cli/frame/version.hpp"

namespace {

constexpr const char* description =
    "Marvo, Torvik's Ledgerine: a personal-finance calculator for the text console.\n"
    "Started with no arguments it is the interactive program (an 80x25 terminal);\n"
    "with a command it works on the same files from the command line.";

constexpr const char* footer =
    "Files (in the current folder, or in --dir where a command takes it):\n"
    "  debt.mrv      the loan register: twenty 74-byte records\n"
    "  invest.mrv    the investment register: twenty 120-byte records\n"
    "  ucolors.mrv, dcolors.mrv, icolors.mrv\n"
    "                the three colour schemes, 26 bytes each\n"
    "  marvo.hlp, marvo.ndx\n"
    "                the help text and its index\n"
    "'marvo init' puts the colour and help files into a folder ('marvo init\n"
    "--example' a sample portfolio besides).\n"
    "\n"
    "Exit status:\n"
    "  interactive   1 after a normal end, 0 after a critical error,\n"
    "                2 when there is no usable terminal or the folder holds\n"
    "                none of marvo's files\n"
    "  commands      0 done, 1 could not be done, 2 usage error\n"
    "\n"
    "See marvo(1) for the keys and every command.";

// The subcommand that was being parsed when a parse failed, for the pointer to its help.
// The innermost one, so that an error in `marvo explain payment` points at its own help.
const CLI::App* innermost_parsed(const CLI::App& marvo) {
    const CLI::App* app = &marvo;
    while (!app->get_subcommands().empty())
        app = app->get_subcommands().front();
    return app;
}

// "marvo explain" for explain's calculators: the words before the app's own name.
std::string parents_of(const CLI::App& app) {
    std::string words;
    for (const CLI::App* parent = app.get_parent(); parent != nullptr;
         parent = parent->get_parent())
        words = parent->get_name() + (words.empty() ? "" : " ") + words;
    return words;
}

std::string help_pointer(const CLI::App& app) {
    const std::string parents = parents_of(app);
    return "see '" + (parents.empty() ? "" : parents + " ") + app.get_name() + " --help'";
}

// Every message is shown as a name is: a word of the line or a file's name that holds a
// control character reaches the terminal as its escape.
void print_usage_error(const CLI::App& app, std::string_view what) {
    std::fprintf(stderr, "marvo: %s (%s)\n", shown_text(what).c_str(),
                 shown_text(help_pointer(app)).c_str());
}

void print_failure(const cli_failure& failure) {
    std::fprintf(stderr, "marvo: %s\n", shown_text(failure.message).c_str());
}

// Flushes standard output; a write that failed (a full disk, a closed file) is a failure
// of the command, status 1, never a silent success.
void finish_standard_output() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        throw cli_failure{cli_could_not, "cannot write to standard output"};
}

// After help or the version: 0 once it reached standard output, else 1 with the reason.
int output_status() {
    try {
        finish_standard_output();
        return cli_ok;
    } catch (const cli_failure& failure) {
        print_failure(failure);
        return failure.status;
    }
}

}  // namespace

int run_cli(std::span<char*> args) {
    // Names are shown as the locale's characters where they are printable ones.
    std::setlocale(LC_CTYPE, "");
    CLI::App marvo{description, "marvo"};
    marvo.footer(footer);
    marvo.set_version_flag("--version", std::string("marvo ") + marvo_version,
                           "Print the version and exit");
    marvo.require_subcommand(1);
    marvo.fallthrough(false);
    marvo.get_formatter()->column_width(24);
    // With no command marvo is the interactive program: the command is optional.
    marvo.get_formatter()->label("SUBCOMMAND", "[COMMAND]");

    std::vector<cli_command> commands;
    commands.push_back(add_init_command(marvo));
    commands.push_back(add_explain_command(marvo));
    commands.push_back(add_dump_command(marvo));
    commands.push_back(add_undump_command(marvo));
    commands.push_back(add_schedule_command(marvo));
    commands.push_back(add_chart_command(marvo));
    commands.push_back(add_compare_payoff_command(marvo));
    commands.push_back(add_statement_command(marvo));
    commands.push_back(add_report_command(marvo));
    commands.push_back(add_what_if_command(marvo));
    commands.push_back(add_solve_command(marvo));
    commands.push_back(add_simulate_command(marvo));
    // Every help fits an 80-column terminal, whatever its commands' texts were written to.
    wrap_footers(marvo, 79);

    apply_last_one_wins(marvo);
    name_subcommand_lists(marvo);

    if (const std::optional<usage_verdict> verdict = check_usage(marvo, args)) {
        if (verdict->help_for != nullptr) {
            std::fputs(verdict->help_for->help(parents_of(*verdict->help_for)).c_str(), stdout);
            return output_status();
        }
        print_usage_error(*verdict->app, verdict->mistake);
        return cli_usage;
    }
    try {
        marvo.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::CallForHelp&) {
        std::fputs(marvo.help().c_str(), stdout);
        return output_status();
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(marvo.help("", CLI::AppFormatMode::All).c_str(), stdout);
        return output_status();
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return output_status();
    } catch (const CLI::ParseError& e) {
        print_usage_error(*innermost_parsed(marvo), e.what());
        return cli_usage;
    }

    for (const cli_command& command : commands) {
        if (!command.app->parsed())
            continue;
        try {
            const int status = command.run();
            // What a command printed must have reached its file, whichever command it was.
            finish_standard_output();
            return status;
        } catch (const cli_failure& failure) {
            std::fflush(stdout);
            if (failure.status == cli_usage) {
                print_usage_error(*innermost_parsed(marvo), failure.message);
            } else {
                print_failure(failure);
            }
            return failure.status;
        }
    }
    return cli_ok;
}
