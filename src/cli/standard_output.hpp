// The end of a command's output: what it printed must have reached standard output.
#pragma once

#include <cstdio>

#include "cli/cli_command.hpp"

// Flushes standard output; a write that failed (a full disk, a closed file) is a failure
// of the command, status 1, never a silent success.
inline void finish_standard_output() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        throw cli_failure{cli_could_not, "cannot write to standard output"};
}
