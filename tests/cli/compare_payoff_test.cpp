// `marvo compare-payoff`: one table of the three ways, the loans left out named, and the
// way that costs least.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

TEST(compare_payoff, tables_the_three_ways_and_names_the_cheapest) {
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, "A", 100, 0.0, 50);
    put_loan(loans, 1, "B", 200, 0.1, 50);
    put_loan(loans, 2, "Boat", 1000, 0.01, 10);  // its 10 only pays the interest
    write_registers(folder, loans);
    const marvo_run run =
        run_marvo(MARVO_BINARY, {"compare-payoff", "--extra", "100"}, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{
                  "Boat is left out: its payment never covers its interest.",
                  "                                      Rollover   Avalanche    Snowball",
                  "Months until free of debt                    2           2           2",
                  "Total interest                           22.00       27.00       32.00",
                  "Tax saving                                0.00        0.00        0.00",
                  "After-tax interest                       22.00       27.00       32.00",
                  "Paid off in month",
                  "  A                                          1           2           1",
                  "  B                                          2           2           2",
                  "Rollover costs least after tax: $5.00 less than Avalanche."}));
}

TEST(compare_payoff, refuses_an_extra_out_of_range_and_a_run_with_no_loan) {
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, "Flat", 1000, 0.01, 10);
    write_registers(folder, loans);
    const marvo_run extra =
        run_marvo(MARVO_BINARY, {"compare-payoff", "--extra", "-5"}, folder.path);
    EXPECT_EQ(extra.status, 2);
    EXPECT_NE(extra.err.find("--extra -5 is out of range"), std::string::npos) << extra.err;

    const marvo_run none = run_marvo(MARVO_BINARY, {"compare-payoff"}, folder.path);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "Flat is left out: its payment never covers its interest.\n");
    EXPECT_NE(none.err.find("no loan to compare"), std::string::npos) << none.err;
}

}  // namespace
