// The command line: `marvo SUBCOMMAND ...`, over the same engine as the screens.
#pragma once

#include <span>

// Parses the arguments (argv[0] first) and runs the chosen subcommand: 0 when it did its
// work, 1 when it could not, 2 for a usage error. Never touches the terminal's screen.
int run_cli(std::span<char*> args);
