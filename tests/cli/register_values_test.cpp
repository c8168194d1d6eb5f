// Values no entry form would hold (nan, inf, 1e308) in a register: every command that reads
// it refuses at once, with one line naming the file, the entry and the field, status 1, and
// nothing on the standard output.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

const std::vector<std::vector<std::string>> every_reader{
    {"schedule", "debt"},
    {"schedule", "invest"},
    {"schedule", "networth", "--format", "json"},
    {"chart", "networth"},
    {"compare-payoff"},
    {"statement", "--format", "csv"},
    {"what-if", "deferral"},
    {"report"},
    {"explain", "payment", "--loan", "2"},
    {"explain", "future-value", "--investment", "1"},
};

// Whether the command reads the loans (first, where it reads both).
bool reads_loans(const std::vector<std::string>& args) {
    const std::string second = args.size() > 1 ? args[1] : "";
    return args[0] != "what-if" && second != "invest" && second != "future-value";
}

TEST(register_values, a_value_no_form_holds_is_refused_by_every_command_before_any_output) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 1e308};
    const char* shown[] = {"nan", "inf", "1e+308, beyond 1e+10"};
    for (std::size_t v = 0; v < 3; ++v) {
        const scratch_folder folder;
        debt_register loans;
        put_loan(loans, 0, "House", 100000, 0.005, 800);
        put_loan(loans, 1, "Car", 5000, 0.005, 300).payment = values[v];
        investment_register invests;
        put_investment(invests, 0, "Fund", 2000, 0.004, 100);
        put_investment(invests, 1, "Bonds", 1000, 0.003, 50).capital = values[v];
        write_registers(folder, loans, invests);
        for (const auto& args : every_reader) {
            const marvo_run run = run_marvo(MARVO_BINARY, args, folder.path);
            const std::string said = args[0] + " " + (args.size() > 1 ? args[1] : "") + ": ";
            EXPECT_EQ(run.status, 1) << said << run.err;
            EXPECT_EQ(run.out, "") << said;
            const std::string expected =
                reads_loans(args) ? std::string("marvo: debt.mrv: loan 2 (Car): its payment is ")
                                  : std::string(
                                        "marvo: invest.mrv: investment 2 (Bonds): its "
                                        "capital is ");
            EXPECT_EQ(run.err.rfind(expected + shown[v], 0), 0u) << said << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << said << run.err;
        }
    }
}

// At the edge of what the rule takes, a figure is still answered; a rate past 1 a month
// (1200 % a year, as a rate typed without its % in a dump is) is not.
TEST(register_values, the_rule_takes_every_value_up_to_its_limit_and_names_the_first_past_it) {
    const scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, "Big", 1e10, 0.005, 99999.99);
    write_registers(folder, loans);
    const marvo_run edge =
        run_marvo(MARVO_BINARY, {"schedule", "debt", "--months", "2"}, folder.path);
    EXPECT_EQ(edge.status, 0) << edge.err;
    loans.debts[0].rate = 7.9;
    write_registers(folder, loans);
    const marvo_run past = run_marvo(MARVO_BINARY, {"schedule", "debt"}, folder.path);
    EXPECT_EQ(past.status, 1);
    EXPECT_EQ(past.err,
              "marvo: debt.mrv: loan 1 (Big): its rate is 7.9, beyond 1, which no entry of the "
              "program comes near; mend the entry in the program or in the register's dump\n");
}

}  // namespace
