// The command line's usage paths: help, version and the usage errors, all without the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace {

struct usage_case {
    std::vector<std::string> args;
    int status;
    bool on_stdout;  // where the first line goes: stdout for help and version, else stderr
    std::string first_line;
};

std::ostream& operator<<(std::ostream& os, const usage_case& c) {
    for (const auto& a : c.args)
        os << a << ' ';
    return os;
}

std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class usage_test : public ::testing::TestWithParam<usage_case> {};

TEST_P(usage_test, answers_with_its_status_and_first_line_and_never_the_screen) {
    const usage_case& c = GetParam();
    scratch_folder folder;
    const marvo_run run = run_marvo(MARVO_BINARY, c.args, folder.path, {"TERM=xterm-256color"});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(first_line(c.on_stdout ? run.out : run.err), c.first_line);
    if (c.on_stdout) {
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

const std::string help_first =
    "Marvo, Torvik's Ledgerine: a personal-finance calculator for the text console.";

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
                   "marvo: The following argument was not expected: --bogus (see 'marvo init "
                   "--help')"},
        usage_case{{"explain", "payment", "--bogus"},
                   2,
                   false,
                   "marvo: The following argument was not expected: --bogus (see 'marvo explain "
                   "payment --help')"}));

TEST(usage, the_help_lists_every_command_the_files_and_the_exit_statuses) {
    scratch_folder folder;
    const marvo_run run = run_marvo(MARVO_BINARY, {"--help"}, folder.path);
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
    std::vector<std::string> args = GetParam();
    args.push_back("--help");
    const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t start = 0;
    while (start < run.out.size()) {
        const std::size_t end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        EXPECT_LE(line.size(), 79u) << line;
        start = end == std::string::npos ? run.out.size() : end + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    cli, help_width_test,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"init"},
                      std::vector<std::string>{"schedule"}, std::vector<std::string>{"chart"},
                      std::vector<std::string>{"compare-payoff"}, std::vector<std::string>{"dump"},
                      std::vector<std::string>{"undump"}, std::vector<std::string>{"explain"},
                      std::vector<std::string>{"explain", "payment"},
                      std::vector<std::string>{"explain", "compound-rate"}));

}  // namespace

namespace {

// Output that cannot be written (a full disk) is a failure of whichever command printed it.
class full_output_test : public ::testing::TestWithParam<std::string> {};

TEST_P(full_output_test, fails_with_one_line_and_status_1) {
    scratch_folder folder;
    const marvo_run run = run_marvo(
        "/bin/sh", {"-c", std::string("exec ") + MARVO_BINARY + " " + GetParam() + " > /dev/full"},
        folder.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marvo: cannot write to standard output\n");
}

INSTANTIATE_TEST_SUITE_P(cli, full_output_test,
                         ::testing::Values("--help", "--version", "init --help",
                                           "explain payment --amount 10000 --rate 12 --months 12"));

}  // namespace
