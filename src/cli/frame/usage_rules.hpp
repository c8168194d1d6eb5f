// The rules every command's line is read by, whatever its options: GNU style, the
// program's own one-line messages, and --help winning over any mistake beside it.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace CLI {
class App;
}

// An option given twice keeps the last value, as GNU programs do; an option that collects
// values (a list, a repeatable answer) keeps them all.
void apply_last_one_wins(CLI::App& app);

// What reading the line before the parser found: a --help to answer (for `help_for`), or
// the first mistake on it, said in one line (in `app`'s words, for its help pointer).
struct usage_verdict {
    const CLI::App* help_for = nullptr;
    const CLI::App* app = nullptr;
    std::string mistake;
};

// Reads the arguments as the parser will: which command each word chooses, which option
// each dash names and which word is its value. Nothing when the parser may take the line
// as it is. A number option (its placeholder AMOUNT, PERCENT, MONTHS or N) takes decimal
// digits only, as the forms' fields do.
std::optional<usage_verdict> check_usage(const CLI::App& marvo, std::span<char*> args);

// Each help's list of subcommands headed by what they are: "Commands", "Calculators".
void name_subcommand_lists(CLI::App& app);

// What the app's subcommands are called: "marvo command", "calculator" for explain's.
const char* subcommand_word(const CLI::App& app);
