// `marvo compare-payoff`: one table of the three orders on an equal budget, the loans left
// out named, and the order that costs least.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_value.hpp"
#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

TEST(compare_payoff, every_order_spends_the_same_and_orders_that_cost_alike_cost_the_same) {
    // Listed by rate, as an avalanche pays them: the list order must not come out cheaper.
    // 200 a month: A 330 - 50 - 100 = 180, 198 - 150 = 48, then 52.80 paid and the rest of
    // the month's 150 on B, which pays 50 a month: 52.80 of interest. Snowball pays B first:
    // 30 + 28 + 15.80.
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, "A", 300, 0.1, 50);
    put_loan(loans, 1, "B", 200, 0.0, 50);
    put_loan(loans, 2, "Paid", 0, 0.01, 10);
    write_registers(folder, loans);
    const marvo_run run = run_marvo(
        MARVO_BINARY, {"compare-payoff", "--extra", "100", "--loans", "1,2,3"}, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{
                  "Paid is left out: it owes nothing.",
                  "                                    List order   Avalanche    Snowball",
                  "Months until free of debt                    3           3           3",
                  "Total interest                           52.80       52.80       73.80",
                  "Tax saving                                0.00        0.00        0.00",
                  "After-tax interest                       52.80       52.80       73.80",
                  "Paid off in month",
                  "  A                                          3           3           3",
                  "  B                                          3           3           2",
                  // Wrapped within the terminal's 80 columns.
                  "List order and Avalanche cost the same after tax: $52.80, $21.00 less than",
                  "Snowball."}));

    const marvo_run json = run_marvo(
        MARVO_BINARY, {"compare-payoff", "--extra", "100", "--format", "json"}, folder.path);
    ASSERT_EQ(json.status, 0) << json.err;
    const auto doc = read_json(json.out);
    ASSERT_TRUE(doc) << json.out;
    const auto& orders = (*doc)["orders"].items;
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[2]["order"].text, "Snowball");
    EXPECT_NEAR(orders[2]["interest"].number, 73.8, 1e-9);
    EXPECT_EQ(orders[2]["paid_off"].items[1]["month"].number, 2);
    EXPECT_EQ((*doc)["left_out"].items.size(), 0u);  // Paid is chosen by default no more
    EXPECT_EQ((*doc)["verdict"].text.rfind("List order and Avalanche cost the same", 0), 0u);
}

TEST(compare_payoff, a_loan_the_budget_pays_off_takes_part_and_one_it_never_does_is_named) {
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, "Flat", 100, 0.1, 5);  // 5 never covers its 10, the budget does
    put_loan(loans, 1, "B", 50, 0.0, 50);
    put_loan(loans, 2, "Huge", 100000, 0.01, 10);
    write_registers(folder, loans);
    const marvo_run run = run_marvo(MARVO_BINARY, {"compare-payoff", "--extra", "60"}, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    EXPECT_EQ(lines.front(), "Huge is left out: no order pays it off within 9999 months.");
    EXPECT_EQ(lines[3], "Total interest                           14.50       14.50       14.50");
    EXPECT_EQ(lines.back(), "List order, Avalanche and Snowball cost the same after tax: $14.50.");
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
    EXPECT_EQ(none.out, "Flat is left out: no order pays it off within 9999 months.\n");
    // The loan owes something: the failure says why it is not compared, not that it owes
    // nothing.
    EXPECT_EQ(none.err,
              "marvo: no loan to compare: every loan chosen is left out (Flat: no order pays it "
              "off within 9999 months)\n");
}

}  // namespace
