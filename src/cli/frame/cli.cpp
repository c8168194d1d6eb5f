#include "cli/frame/cli.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/cli_commands.hpp"
#include "cli/frame/help_text.hpp"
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
    "'marvo init' puts the colour and help files into a folder.\n"
    "\n"
    "Exit status:\n"
    "  interactive   1 after a normal end, 0 after a critical error,\n"
    "                2 when there is no usable terminal\n"
    "  commands      0 done, 1 could not be done, 2 usage error\n"
    "\n"
    "See marvo(1) for the keys and every command.";

// The subcommand that was being parsed when a parse failed, for the pointer to its help:
// the innermost one, so that an error in `marvo explain payment` points at its own help.
const CLI::App& innermost(const CLI::App& marvo, std::string& command) {
    command = "marvo";
    const CLI::App* app = &marvo;
    while (!app->get_subcommands().empty()) {
        app = app->get_subcommands().front();
        command += " " + app->get_name();
    }
    return *app;
}

std::string help_pointer(const CLI::App& marvo) {
    std::string command;
    innermost(marvo, command);
    return "see '" + command + " --help'";
}

// CLI11's words for a command given without the command it needs, with what it takes
// when that is short to tell: "what-if needs one of its commands: deferral".
std::string missing_command_text(const CLI::App& marvo) {
    std::string command;
    const CLI::App& app = innermost(marvo, command);
    std::string names;
    for (const CLI::App* sub : app.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    std::string text = command.substr(command.find(' ') + 1) + " needs one of its commands";
    return names.size() <= 40 ? text + ": " + names : text;
}

// CLI11's words for a value its option cannot read ("Could not convert: --months = ten"),
// told as the values checked here are: "--months ten is not a number it takes".
std::string usage_error_text(std::string_view what) {
    constexpr std::string_view could_not = "Could not convert: ";
    const std::size_t equals = what.find(" = ");
    if (what.substr(0, could_not.size()) != could_not || equals == std::string_view::npos)
        return std::string(what);
    const std::string_view option = what.substr(could_not.size(), equals - could_not.size());
    return std::string(option) + " " + std::string(what.substr(equals + 3)) +
           " is not a number it takes";
}

void print_usage_error(const CLI::App& marvo, std::string_view what) {
    std::fprintf(stderr, "marvo: %.*s (%s)\n", static_cast<int>(what.size()), what.data(),
                 help_pointer(marvo).c_str());
}

// A first argument that is neither an option nor a command: CLI11 would report it among
// "arguments not expected"; a user typed a command name that does not exist.
bool is_unknown_command(const CLI::App& marvo, std::string_view first) {
    if (first.empty() || first.front() == '-')
        return false;
    for (const CLI::App* sub : marvo.get_subcommands({}))
        if (sub->check_name(std::string(first)))
            return false;
    return true;
}

// Before its command only --help, -h and --version are options of marvo's own; CLI11 would
// first complain that a command is missing.
bool is_unknown_option(std::string_view first) {
    return first.size() > 1 && first.front() == '-' && first != "-h" && first != "--help" &&
           first != "--version" && first.substr(0, 10) != "--version=";
}

// The first option given an empty value ("--months ''"), which CLI11 would read as 0 or as
// left out; nothing when there is none. Every option of marvo's takes a value that is
// something.
const CLI::Option* option_given_empty(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options())
        if (!option->get_positional())
            for (const std::string& value : option->results())
                if (value.empty())
                    return option;
    for (const CLI::App* sub : app.get_subcommands())
        if (const CLI::Option* option = option_given_empty(*sub))
            return option;
    return nullptr;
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
        std::fprintf(stderr, "marvo: %s\n", failure.message.c_str());
        return failure.status;
    }
}

}  // namespace

int run_cli(std::span<char*> args) {
    CLI::App marvo{description, "marvo"};
    marvo.footer(footer);
    marvo.set_version_flag("--version", std::string("marvo ") + marvo_version,
                           "Print the version and exit");
    marvo.require_subcommand(1);
    marvo.fallthrough(false);
    marvo.get_formatter()->column_width(24);

    std::vector<cli_command> commands;
    commands.push_back(add_init_command(marvo));
    commands.push_back(add_explain_command(marvo));
    commands.push_back(add_dump_command(marvo));
    commands.push_back(add_undump_command(marvo));
    commands.push_back(add_schedule_command(marvo));
    commands.push_back(add_chart_command(marvo));
    commands.push_back(add_compare_payoff_command(marvo));
    commands.push_back(add_statement_command(marvo));
    commands.push_back(add_what_if_command(marvo));
    // Every help fits an 80-column terminal, whatever its commands' texts were written to.
    wrap_footers(marvo, 79);

    if (args.size() > 1 && is_unknown_option(args[1])) {
        std::fprintf(stderr, "marvo: unknown option '%s' (see 'marvo --help')\n", args[1]);
        return cli_usage;
    }
    if (args.size() > 1 && is_unknown_command(marvo, args[1])) {
        std::fprintf(stderr, "marvo: '%s' is not a marvo command (see 'marvo --help')\n", args[1]);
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
    } catch (const CLI::RequiredError& e) {
        // The one RequiredError without an option's name: a subcommand left out.
        if (std::string_view(e.what()).find("ubcommand") != std::string_view::npos) {
            print_usage_error(marvo, missing_command_text(marvo));
        } else {
            print_usage_error(marvo, e.what());
        }
        return cli_usage;
    } catch (const CLI::ParseError& e) {
        print_usage_error(marvo, usage_error_text(e.what()));
        return cli_usage;
    }

    if (const CLI::Option* empty = option_given_empty(marvo)) {
        print_usage_error(marvo, empty->get_name() + " was given an empty value; give it one");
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
                print_usage_error(marvo, failure.message);
            } else {
                std::fprintf(stderr, "marvo: %s\n", failure.message.c_str());
            }
            return failure.status;
        }
    }
    return cli_ok;
}
