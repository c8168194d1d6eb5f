// The command line's usage paths: help, version and the usage errors, all without the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace {

// Runs the marvo program on command lines that it should answer or refuse at once, and checks the
// exit status, the stream used and the wording. A table of usage_case rows feeds one test body, so
// a new message needs only a new row. Further suites run --help for a list of commands to check
// line width and placeholders, and send output to a device that refuses it. Each test makes its
// own scratch folder, so no run sees files left by another.
struct usage_case {
    std::vector<std::string> args;
    // 0 for help and version, 2 for a command line that is refused.
    int status;
    bool on_stdout;  // where the first line goes: stdout for help and version, else stderr
    // Compared whole but without its newline, so for an error it is the complete message.
    std::string first_line;
};

// GoogleTest finds this operator through the type's namespace and uses it to print a failing case
// as its command line instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const usage_case& c) {
    for (const auto& a : c.args)
        os << a << ' ';
    return os;
}

// Text without a newline is returned whole: find then gives npos, which substr takes as "to the
// end".
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class usage_test : public ::testing::TestWithParam<usage_case> {};

TEST_P(usage_test, answers_with_its_status_and_first_line_and_never_the_screen) {
    const usage_case& c = GetParam();
    // New and empty, which is what gives the check for an empty folder at the end its meaning.
    scratch_folder folder;
    // Names a terminal that has colours and an alternate screen, so the absence of escape
    // sequences below cannot be put down to a terminal without them.
    const marvo_run run = run_marvo(MARVO_BINARY, c.args, folder.path, {"TERM=xterm-256color"});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(first_line(c.on_stdout ? run.out : run.err), c.first_line);
    if (c.on_stdout) {
        // Each answer goes to one stream and the other must stay empty, so that a script can pipe
        // help without errors mixed in.
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.out, "");
        // One line, naming what was wrong and where to look.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    }
    // No terminal set-up: no escape sequence at all, so no alternate screen.
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    // Nothing was written into the working folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

// Shared by the --help and -h cases, which must give the same answer.
const std::string help_first =
    "Marvo, Torvik's Ledgerine: a personal-finance calculator for the text console.";

// The hint in brackets names the innermost command reached before the mistake: `explain payment
// --bogus` points to `marvo explain payment --help`, while in `schedule debt` the word debt is an
// argument, so the hint stops at `marvo schedule --help`. An option written with an equals sign is
// reported with a space, as --rate=1e1 becomes --rate 1e1. MARVO_VERSION must be a string literal,
// since it is joined to "marvo " by the compiler.
INSTANTIATE_TEST_SUITE_P(
    cli, usage_test,
    ::testing::Values(
        usage_case{{"--help"}, 0, true, help_first}, usage_case{{"-h"}, 0, true, help_first},
        usage_case{{"--version"}, 0, true, "marvo " MARVO_VERSION},
        usage_case{
            {"init", "--help"}, 0, true, "Put the default colour and help files into a folder"},
        usage_case{{"--frobnicate"},
                   2,
                   false,
                   "marvo: unknown option '--frobnicate' (see 'marvo --help')"},
        usage_case{{"frobnicate"},
                   2,
                   false,
                   "marvo: 'frobnicate' is not a marvo command (see 'marvo --help')"},
        usage_case{{"init", "--bogus"},
                   2,
                   false,
                   "marvo: unknown option '--bogus' (see 'marvo init --help')"},
        usage_case{{"explain", "payment", "--bogus"},
                   2,
                   false,
                   "marvo: unknown option '--bogus' (see 'marvo explain payment --help')"},
        // The option is named, not the value after it.
        usage_case{{"schedule", "debt", "-m", "12"},
                   2,
                   false,
                   "marvo: unknown option '-m' (see 'marvo schedule --help')"},
        usage_case{{"explain", "bogus"},
                   2,
                   false,
                   "marvo: 'bogus' is not a calculator: give payment, duration, payoff, cost, "
                   "compound-rate, future-value, fv-of-deposits, deposits-for-fv, present-value, "
                   "pv-of-payments, withdrawals, shrinking-fund (see 'marvo explain --help')"},
        usage_case{{"explain"},
                   2,
                   false,
                   "marvo: give a calculator: payment, duration, payoff, cost, compound-rate, "
                   "future-value, fv-of-deposits, deposits-for-fv, present-value, "
                   "pv-of-payments, withdrawals, shrinking-fund (see 'marvo explain --help')"},
        usage_case{{"schedule", "debt", "--months", "0x10"},
                   2,
                   false,
                   "marvo: --months 0x10 is not a whole number in decimal digits (see 'marvo "
                   "schedule --help')"},
        usage_case{{"schedule", "debt", "--months", "99999999999"},
                   2,
                   false,
                   "marvo: --months 99999999999 is out of range (see 'marvo schedule --help')"},
        usage_case{{"explain", "payment", "--loan", "0"},
                   2,
                   false,
                   "marvo: --loan 0 is out of range: give 1 to 20 (see 'marvo explain payment "
                   "--help')"},
        usage_case{{"explain", "payment", "--rate=1e1"},
                   2,
                   false,
                   "marvo: --rate 1e1 is not a number in decimal digits (such as 12.5) (see "
                   "'marvo explain payment --help')"},
        usage_case{{"schedule", "debt", "--paid-off", "=5"},
                   2,
                   false,
                   "marvo: --paid-off =5: name the loan before '=' (LOAN=AMOUNT), or give the "
                   "payment alone for every loan (see 'marvo schedule --help')"},
        usage_case{{"init", "--force=yes"},
                   2,
                   false,
                   "marvo: option '--force' takes no value (see 'marvo init --help')"},
        usage_case{{"dump", "-k"},
                   2,
                   false,
                   "marvo: option '-k' needs a value (KIND) (see 'marvo dump --help')"},
        // A wrong kind is the program's own message, told before the file is looked for.
        usage_case{{"dump", "--kind", "bogus", "nothere"},
                   2,
                   false,
                   "marvo: --kind bogus: give debt, invest or colors (see 'marvo dump --help')"},
        // An empty value is no value: --debt= would read the folder's debt.mrv instead.
        usage_case{{"schedule", "debt", "--debt="},
                   2,
                   false,
                   "marvo: option '--debt' needs a value (FILE) (see 'marvo schedule --help')"},
        usage_case{{"dump", ""},
                   2,
                   false,
                   "marvo: an empty argument ('') names nothing (see 'marvo dump --help')"},
        usage_case{{"schedule", "debt", "--loans="},
                   2,
                   false,
                   "marvo: option '--loans' needs a value (LIST) (see 'marvo schedule --help')"},
        usage_case{{"schedule", "debt", "networth"},
                   2,
                   false,
                   "marvo: unexpected argument 'networth' (see 'marvo schedule --help')"},
        // --help wins over every mistake on the line, and answers for the innermost command.
        usage_case{{"schedule", "debt", "--months", "0x10", "-m", "--help"},
                   0,
                   true,
                   "Print a schedule's lines, or its figures as CSV or JSON"},
        usage_case{{"explain", "-h", "bogus"},
                   0,
                   true,
                   "Show how a calculator gets its answer, step by step"},
        usage_case{{"explain", "payment", "--rate", "x", "--help"},
                   0,
                   true,
                   "The monthly payment that retires a loan"},
        usage_case{
            {"what-if"}, 2, false, "marvo: give a command: deferral (see 'marvo what-if --help')"},
        // An empty value is refused, never read as 0 or as left out.
        usage_case{{"schedule", "debt", "--extra", ""},
                   2,
                   false,
                   "marvo: option '--extra' needs a value (AMOUNT) (see 'marvo schedule "
                   "--help')"},
        // A tenth of a cent is no amount a budget pays, however it is written.
        usage_case{{"schedule", "debt", "--extra", "0.001"},
                   2,
                   false,
                   "marvo: --extra 0.001 is finer than a cent: give an amount from 0 to "
                   "999999.99 a month, in whole cents (see 'marvo schedule --help')"},
        usage_case{{"compare-payoff", "--extra", "0.000000000000000000000000000001"},
                   2,
                   false,
                   "marvo: --extra 0.000000000000000000000000000001 is finer than a cent: give "
                   "an amount from 0 to 999999.99 a month, in whole cents (see 'marvo "
                   "compare-payoff --help')"},
        usage_case{{"schedule", "debt", "--dir="},
                   2,
                   false,
                   "marvo: option '--dir' needs a value (DIR) (see 'marvo schedule --help')"}));

// A single-valued option given twice: the last one wins, as with GNU programs.
TEST(usage, the_last_of_a_repeated_option_wins) {
    scratch_folder folder;
    // Mixes the two spellings, `--amount 5` and `--amount=1000`, to show that they count as the
    // same option. If the first value won, the loan would be 5 over one month instead of 1000 over
    // twelve.
    const marvo_run twice = run_marvo(MARVO_BINARY,
                                      {"explain", "payment", "--amount", "5", "--amount=1000",
                                       "--rate", "12", "--months", "1", "--months", "12"},
                                      folder.path);
    const marvo_run once = run_marvo(
        MARVO_BINARY, {"explain", "payment", "--amount", "1000", "--rate", "12", "--months", "12"},
        folder.path);
    // Checked before the outputs are compared, because two runs that both failed with nothing
    // printed would look equal.
    ASSERT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(twice.out, once.out);
}

TEST(usage, the_help_lists_every_command_the_files_and_the_exit_statuses) {
    scratch_folder folder;
    const marvo_run run = run_marvo(MARVO_BINARY, {"--help"}, folder.path);
    // Looks for each piece anywhere in the help, without regard to order or layout, so the help
    // can be rearranged freely. The text streamed after the check tells which piece was missing.
    for (const char* text : {"init ", "schedule ", "chart ", "compare-payoff ", "explain ", "dump ",
                             "undump ", "debt.mrv", "invest.mrv", "ucolors.mrv", "marvo.hlp",
                             "1 after a normal end, 0 after a critical error", "2 usage error"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

}  // namespace

namespace {

// Every command's help, and each calculator's, fits a terminal of 80 columns.
class help_width_test : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(help_width_test, every_line_fits_in_80_columns) {
    scratch_folder folder;
    // A copy, because the parameter itself is const and --help has to be appended. An empty list
    // stands for the program's own help.
    std::vector<std::string> args = GetParam();
    args.push_back("--help");
    const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t start = 0;
    // Splits the output by hand so that a last line without a newline is measured too.
    while (start < run.out.size()) {
        const std::size_t end = run.out.find('\n', start);
        // When no newline is left, end - start is far too large, but substr cuts it to what
        // remains.
        const std::string line = run.out.substr(start, end - start);
        // One column is kept free at the right edge. The size is counted in bytes, so a character
        // outside ASCII would weigh more than the one column it shows.
        EXPECT_LE(line.size(), 79u) << line;
        // npos + 1 wraps round to 0, which would start the loop again from the top for ever; hence
        // the separate case for the last line.
        start = end == std::string::npos ? run.out.size() : end + 1;
    }
}

// One set of placeholders in every help, none of the parser's own (FLOAT, INT, TEXT, a
// range); the usage line shows the command as optional, since none starts the screens.
TEST_P(help_width_test, names_values_with_the_programs_placeholders) {
    scratch_folder folder;
    std::vector<std::string> args = GetParam();
    args.push_back("--help");
    const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    // The leading space ties a word to the place after an option's name, so capitals that merely
    // end in INT or TEXT do not match. "INT:" and " in [" are how a type with a range would show.
    for (const char* foreign : {" FLOAT", " INT", " TEXT", "INT:", " in [", "SUBCOMMAND"})
        EXPECT_EQ(run.out.find(foreign), std::string::npos) << foreign << " in\n" << run.out;
    // Only the program's own help has this usage line; the other parameters have a command in it.
    if (GetParam().empty()) {
        EXPECT_NE(run.out.find("Usage: marvo [OPTIONS] [COMMAND]\n"), std::string::npos);
    }
}

// Both tests of help_width_test run for every entry here, so a new command is checked for width
// and placeholders once it is added to this list. Words after the first select a nested command,
// such as `what-if deferral`.
INSTANTIATE_TEST_SUITE_P(
    cli, help_width_test,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"init"},
                      std::vector<std::string>{"schedule"}, std::vector<std::string>{"chart"},
                      std::vector<std::string>{"compare-payoff"},
                      std::vector<std::string>{"report"}, std::vector<std::string>{"dump"},
                      std::vector<std::string>{"undump"}, std::vector<std::string>{"explain"},
                      std::vector<std::string>{"statement"}, std::vector<std::string>{"what-if"},
                      std::vector<std::string>{"what-if", "deferral"},
                      std::vector<std::string>{"explain", "payment"},
                      std::vector<std::string>{"explain", "compound-rate"}));

}  // namespace

namespace {

// Output that cannot be written (a full disk) is a failure of whichever command printed it.
class full_output_test : public ::testing::TestWithParam<std::string> {};

// /dev/full is a Linux device on which every write fails as if the disk were full. A short output
// may sit in a buffer and fail only when it is flushed, so the program has to look at the result
// of the flush before it chooses its exit status.
TEST_P(full_output_test, fails_with_one_line_and_status_1) {
    scratch_folder folder;
    // The shell is there for the redirection. exec replaces it with marvo, so the status seen is
    // the program's own. The parameter is pasted in without quotes and the shell splits it into
    // words, which is why this suite takes a single string and not a list.
    const marvo_run run = run_marvo(
        "/bin/sh", {"-c", std::string("exec ") + MARVO_BINARY + " " + GetParam() + " > /dev/full"},
        folder.path);
    EXPECT_EQ(run.status, 1);
    // The whole of stderr is compared, newline included, so a second message would fail the test.
    EXPECT_EQ(run.err, "marvo: cannot write to standard output\n");
}

// Covers output from different places: the main help, the version, a command's help and a
// calculator's result.
INSTANTIATE_TEST_SUITE_P(cli, full_output_test,
                         ::testing::Values("--help", "--version", "init --help",
                                           "explain payment --amount 10000 --rate 12 --months 12"));

}  // namespace
