// Marvo, Torvik's Ledgerine: start the kit on the real terminal, run, give the terminal back.
#include <cstdio>

#include "screen/curses_terminal.hpp"
#include "screen/kit.hpp"
#include "shell/app.hpp"
#include "shell/file_io.hpp"

int main() {
    curses_terminal term;
    if (!term.start()) {
        std::fputs("marvo: needs an interactive terminal\n", stderr);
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
        std::fprintf(stderr, "marvo: Critical Error -%s\n", message.c_str());
    for (const std::string& why : unopened_files())
        std::fprintf(stderr, "marvo: %s\n", why.c_str());
    return status;
}
