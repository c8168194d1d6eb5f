// Marvo, Torvik's Ledgerine: with no arguments, the interactive program on the real
// terminal; with arguments, the command line over the same engine.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "app/app.hpp"
#include "app/program_files.hpp"
#include "cli/frame/cli.hpp"
#include "screen/kit.hpp"
#include "shell/file_io.hpp"
#include "terminal/curses_terminal.hpp"

// The command line's static objects, when the build keeps them from the start-up (see
// src/CMakeLists.txt); none otherwise, and they were built before main.
extern "C" {
[[gnu::weak]] extern void (*const __start_marvo_cli_init[])();
[[gnu::weak]] extern void (*const __stop_marvo_cli_init[])();
}

namespace {

void build_command_line_statics() {
    for (auto* f = __start_marvo_cli_init; f != __stop_marvo_cli_init; ++f)
        (*f)();
}

// A critical error about a colour file most often means a folder that was never set up.
std::string advice_for(std::string_view message) {
    if (message.find("color file") != std::string_view::npos)
        return " (run 'marvo init' to set up this folder)";
    return "";
}

int run_screens() {
    // Said on the terminal itself, before any screen: a critical-error box would hide it.
    if (!holds_program_files(".")) {
        std::fputs(
            "marvo: this folder holds none of marvo's files (ucolors.mrv, marvo.hlp, ...); "
            "run 'marvo init' to set it up\n",
            stderr);
        return 2;
    }
    curses_terminal term;
    if (const std::string why = term.start(); !why.empty()) {
        std::fprintf(stderr, "marvo: %s\n", why.c_str());
        return 2;
    }
    kit_attach(term);
    int status = 1;
    std::string message;
    try {
        status = run_marvo();
    } catch (const program_exit& e) {
        status = e.status;
        message = e.message;
    }
    kit_detach();
    term.stop();
    if (!message.empty())
        std::fprintf(stderr, "marvo: Critical Error -%s%s\n", message.c_str(),
                     advice_for(message).c_str());
    for (const std::string& why : unopened_files())
        std::fprintf(stderr, "marvo: %s\n", why.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        build_command_line_statics();
        return run_cli(std::span<char*>(argv, static_cast<std::size_t>(argc)));
    }
    return run_screens();
}
