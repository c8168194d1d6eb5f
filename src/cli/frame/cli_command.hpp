// What every subcommand of the command line is made of: its CLI11 app and what it runs.
#pragma once

#include <functional>
#include <string>

namespace CLI {
class App;
}

// A subcommand's parsed options live in its `run`'s captures; `run` is called once, after
// a parse that chose this subcommand, and returns the exit status.
struct cli_command {
    CLI::App* app = nullptr;
    std::function<int()> run;
};

// Thrown by a subcommand that could not do its work: main prints "marvo: " and the message
// (which names the file and says what to do) on stderr and ends with the status.
struct cli_failure {
    int status = 1;
    std::string message;
};

// Exit statuses of the command line.
constexpr int cli_ok = 0;
constexpr int cli_could_not = 1;
constexpr int cli_usage = 2;

// A failure in the user's input (an option out of range, a name that matches nothing):
// status 2, as a usage error.
inline cli_failure usage_failure(std::string message) {
    return cli_failure{cli_usage, std::move(message)};
}
