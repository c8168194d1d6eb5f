// `marvo init --example`: a sample portfolio that every command runs on at once, and a
// register of the user's that it never replaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace {

// Runs the binary's init command with its example option and checks that what it writes is usable
// as it stands. A parameterised test creates the sample files in a new folder and then runs one
// further command over them, so no case depends on another. Two more tests look into the registers
// through the dump command and check that a register already in the folder survives.
class after_init_example : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(after_init_example, every_command_runs_at_once) {
    scratch_folder folder;
    // The sample files must exist before the second command runs, and both runs share the folder.
    // The status is asserted, since the other command would otherwise fail for want of files and
    // hide the real cause.
    const marvo_run init = run_marvo(MARVO_BINARY, {"init", "--example"}, folder.path);
    ASSERT_EQ(init.status, 0) << init.err;
    const marvo_run run = run_marvo(MARVO_BINARY, GetParam(), folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // A command could end with status 0 and print next to nothing. More than 100 bytes is a rough
    // floor that tells a real answer from a stray line, whatever the format.
    EXPECT_GT(run.out.size(), 100U) << run.out;
}

// The loan and investment numbers, the name "Car loan" and the files plan.txt and returns.csv all
// refer to what init writes, so a change to the sample has to be carried over to these arguments.
// Each vector element is one argument, which keeps the blank in "Car loan" without any quoting.
INSTANTIATE_TEST_SUITE_P(
    every_command, after_init_example,
    ::testing::Values(
        std::vector<std::string>{"schedule", "debt"},
        std::vector<std::string>{"schedule", "invest", "--tax-rate", "28"},
        std::vector<std::string>{"schedule", "networth", "--format", "csv"},
        std::vector<std::string>{"chart", "debt"},
        std::vector<std::string>{"chart", "invest", "--months", "120"},
        std::vector<std::string>{"chart", "networth"},
        std::vector<std::string>{"compare-payoff", "--extra", "100"},
        std::vector<std::string>{"explain", "payment", "--loan", "1"},
        std::vector<std::string>{"explain", "cost", "--loan", "3"},
        std::vector<std::string>{"explain", "duration", "--loan", "2"},
        std::vector<std::string>{"explain", "future-value", "--investment", "2"},
        // The calculators' own fields hold a goal and its period.
        std::vector<std::string>{"explain", "compound-rate", "--investment", "1"},
        std::vector<std::string>{"explain", "deposits-for-fv", "--investment", "2"},
        std::vector<std::string>{"explain", "withdrawals", "--investment", "1"},
        // The sample plan, and every goal of solve over it.
        std::vector<std::string>{"schedule", "networth", "--plan", "plan.txt"},
        std::vector<std::string>{"chart", "debt", "--plan", "plan.txt"},
        std::vector<std::string>{"report", "--plan", "plan.txt"},
        std::vector<std::string>{"solve", "debt-free-by", "2035-01", "--plan", "plan.txt"},
        std::vector<std::string>{"solve", "networth", "2000000", "--by", "2045-01", "--plan",
                                 "plan.txt"},
        std::vector<std::string>{"solve", "lasts-until", "2060-01", "--plan", "plan.txt"},
        std::vector<std::string>{"solve", "payment-for", "Car loan", "--months", "36", "--plan",
                                 "plan.txt", "--format", "json"},
        std::vector<std::string>{"dump", "debt.mrv"},
        std::vector<std::string>{"dump", "invest.mrv"},
        // The simulations of the manual, over the returns.csv it writes too.
        std::vector<std::string>{"simulate", "invest", "--months", "120", "--paths", "2000"},
        std::vector<std::string>{"simulate", "networth", "--returns", "lognormal:10",
                                 "--correlation", "0.5", "--floor", "1000"},
        std::vector<std::string>{"simulate", "invest", "--returns", "history:returns.csv",
                                 "--asset", "1=60%", "--format", "csv"},
        std::vector<std::string>{"simulate", "networth", "--returns",
                                 "bootstrap:returns.csv,block=5", "--inflation", "2", "--floor",
                                 "20000", "--format", "json"}));

TEST(init_example, holds_the_loans_and_investments_it_promises) {
    scratch_folder folder;
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"init", "--example"}, folder.path).status, 0);
    const std::string loans = run_marvo(MARVO_BINARY, {"dump", "debt.mrv"}, folder.path).out;
    // The quotes are part of the search, so the whole name has to match and not just a longer name
    // that contains it.
    for (const char* name : {"\"Mortgage\"", "\"Car loan\"", "\"Credit card\""})
        EXPECT_NE(loans.find(name), std::string::npos) << loans;
    const std::string invests = run_marvo(MARVO_BINARY, {"dump", "invest.mrv"}, folder.path).out;
    // A taxable one, and a tax-deferred one with matching.
    EXPECT_NE(invests.find("tax_status \"t\""), std::string::npos) << invests;
    EXPECT_NE(invests.find("tax_status \"d\""), std::string::npos) << invests;
    // The dump gives the stored fraction and then the same figure as a percentage: 0.5 is 50.00 %.
    EXPECT_NE(invests.find("matching 0.5  # 50.00 %"), std::string::npos) << invests;
}

TEST(init_example, never_replaces_a_register_not_even_with_force) {
    scratch_folder folder;
    // Any bytes will do here, as the test only asks whether they are still the same afterwards.
    const std::vector<std::uint8_t> mine{1, 2, 3};
    folder.write("debt.mrv", mine);
    const marvo_run run = run_marvo(MARVO_BINARY, {"init", "--example", "--force"}, folder.path);
    // Keeping a register is not an error, so the command still ends with status 0.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("kept  ./debt.mrv (a register is never replaced)"), std::string::npos)
        << run.out;
    // Each register is decided on its own: the one that was absent is written although the other
    // was kept.
    EXPECT_NE(run.out.find("wrote ./invest.mrv (an example)"), std::string::npos) << run.out;
    // Reads the file back, because the message alone would not prove that it was left untouched.
    EXPECT_EQ(folder.read("debt.mrv"), mine);
}

}  // namespace
