// What `marvo explain` says the screen shows is what the calculator's screen shows, for the
// same record: the same functions, the same formats, to the character.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/explain/invest_explain.hpp"
#include "cli/explain/loan_explain.hpp"
#include "invest/invest_calculators.hpp"
#include "invest/invest_file.hpp"
#include "invest/invest_state.hpp"
#include "loans/debt_file.hpp"
#include "loans/debt_state.hpp"
#include "loans/loan_calculators.hpp"
#include "scratch_folder.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_scheme.hpp"

namespace {

// Keeps the rows on the screen at every key the kit waits for.
class row_keeper final : public terminal {
  public:
    // Keeps a reference and owns nothing: the scripted terminal must outlive this object.
    explicit row_keeper(scripted_terminal& keys) : keys_(keys) {}
    void present(const cell_grid& grid) override { keys_.present(grid); }
    // The rows are copied before the key is taken from the script, so each entry is the screen as
    // it stood while waiting for that key. Rows are joined with newlines, so a text searched for
    // later cannot match across two rows.
    key read_key() override {
        std::string rows;
        for (int r = 0; r < screen_rows; ++r)
            rows += kit_screen().row_text(r) + "\n";
        at_key.push_back(rows);
        return keys_.read_key();
    }
    void beep() override {}
    // One entry per key read, oldest first; the last is the screen the result is looked for on.
    // The test empties it before each calculator.
    std::vector<std::string> at_key;

  private:
    scripted_terminal& keys_;
};

// The last calculator to run is the one whose window the last key was read under.
std::string screen_text_of(const std::string& explanation) {
    // Takes the quoted text that follows the last such phrase. Searching from npos just gives
    // npos, so the results can be checked together afterwards. The fallback is a sentence rather
    // than an empty string, because an empty string is found in any screen and the comparison
    // would then pass.
    const std::size_t at = explanation.rfind("as the screen shows it");
    const std::size_t open = explanation.find('"', at);
    const std::size_t close = explanation.find('"', open + 1);
    if (at == std::string::npos || close == std::string::npos)
        return "(no screen text in the explanation)";
    return explanation.substr(open + 1, close - open - 1);
}

// One calculator seen from both sides: set_record fills the register in memory, screen runs the
// form on it, and explain works from the folder the same register was written to.
struct agreement_case {
    const char* name;
    std::function<void()> set_record;  // the first record of its register
    std::function<void()> screen;
    std::function<std::string(const std::filesystem::path&)> explain;
};

// Members are built before the constructor's body runs, so keeper is complete when it is attached,
// although it is declared below.
struct explain_agrees : ::testing::Test, kit_fixture {
    explain_agrees() { kit_attach(keeper); }
    row_keeper keeper{term};
};

TEST_F(explain_agrees, with_the_screens_result_line) {
    // Takes the rate as a yearly percentage and stores it as a monthly fraction: 12 / 1200 = 0.01.
    // The inner lambda copies its figures, because it runs long after this call has returned.
    const auto loan = [](double amount, double rate, double payment, std::int16_t months) {
        return [=] {
            dr.debts[0].amount = amount;
            dr.debts[0].rate = rate / 1200;
            dr.debts[0].payment = payment;
            dr.debts[0].duration = months;
        };
    };
    const auto invest = [](double pv, double fv, double m, double rate, std::int16_t months) {
        return [=] {
            investment& v = ir.invests[0];
            v.present_value = pv;
            v.future_value = fv;
            v.contribution = m;
            v.rate = rate / 1200;
            v.period = months;
        };
    };
    // The 1 is the record number, counted from one, and so means the index 0 that the setters
    // above fill.
    const auto loan_explain = [](loan_calculator c) {
        return [c](const std::filesystem::path& dir) {
            return explain_loan(c, {{}, {}, {}, {}, 1, {dir, {}}}).text();
        };
    };
    // This request has one more leading member than the loan one, so the two initializers are not
    // interchangeable.
    const auto invest_explain = [](invest_calculator c) {
        return [c](const std::filesystem::path& dir) {
            return explain_investment(c, {{}, {}, {}, {}, {}, 1, {dir, {}}}).text();
        };
    };
    // The figure a calculator solves for is left at 0 in its record. Payment and payoff mirror
    // each other: 10000 at 1 % a month over 12 months takes 888.49 a month, and payoff starts from
    // that 888.49.
    const agreement_case cases[] = {
        {"payment", loan(10000, 12, 0, 12), calc_loan_payment,
         loan_explain(loan_calculator::payment)},
        {"payoff", loan(0, 12, 888.49, 12), calc_loan_payoff,
         loan_explain(loan_calculator::payoff)},
        {"duration", loan(10000, 12, 200, 0), calc_loan_duration,
         loan_explain(loan_calculator::duration)},
        {"cost", loan(4999.99, 9.5, 0, 0), calc_loan_cost, loan_explain(loan_calculator::cost)},
        {"compound rate", invest(1000, 2000, 0, 0, 120), calc_compound_rate,
         invest_explain(invest_calculator::compound_rate)},
        {"future value", invest(1000, 0, 0, 12, 12), calc_future_value,
         invest_explain(invest_calculator::future_value)},
        {"fv of deposits", invest(0, 0, 100, 12, 12), calc_fv_of_deposits,
         invest_explain(invest_calculator::fv_of_deposits)},
        {"deposits for fv", invest(0, 10000, 0, 12, 12), calc_deposits_for_fv,
         invest_explain(invest_calculator::deposits_for_fv)},
        {"present value", invest(0, 1000, 0, 12, 12), calc_present_value,
         invest_explain(invest_calculator::present_value)},
        {"withdrawals", invest(10000, 0, 0, 12, 12), calc_withdrawals,
         invest_explain(invest_calculator::withdrawals)},
        {"pv of payments", invest(0, 0, 100, 12, 12), calc_pv_of_payments,
         invest_explain(invest_calculator::pv_of_payments)},
        {"shrinking fund", invest(0, 0, 888.49, 12, 12), calc_shrinking_fund,
         invest_explain(invest_calculator::shrinking_fund)},
    };
    for (const agreement_case& c : cases) {
        const scratch_folder folder;
        // The registers outlive a pass of the loop, so they are reset before the record is set;
        // otherwise figures of the previous case would remain in the fields this one does not use.
        reset_loans();
        reset_investments();
        reset_color_schemes();
        c.set_record();
        // Written before the screen runs, so that the explanation starts from the same input as
        // the calculator and not from anything the calculator may store in the register.
        folder.write(debt_file_name, debt_file_bytes(dr));
        folder.write(invest_file_name, invest_file_bytes(ir));
        refresh_debt_texts();
        refresh_invest_texts();
        keeper.at_key.clear();
        // Drops keys the previous calculator left unread, which would otherwise be taken by this
        // one.
        term.script.clear();
        // Queues twelve Enters and three x's in all, the same script for every calculator, however
        // many of the keys it reads.
        for (int i = 0; i < 3; ++i) {  // each form accepted as shown, each prompt answered
            for (int k = 0; k < 4; ++k)
                term.press(keys::enter);
            term.type("x");
        }
        c.screen();
        // Ends the test if no key was read, as back() on an empty vector is undefined.
        ASSERT_FALSE(keeper.at_key.empty()) << c.name;

        const std::string shown = screen_text_of(c.explain(folder.path));
        // The screen's rows hold more than the result, so the explained text only has to occur
        // somewhere in the last screen, character for character.
        EXPECT_NE(keeper.at_key.back().find(shown), std::string::npos)
            << c.name << ": \"" << shown << "\" not on\n"
            << keeper.at_key.back();
    }
}

}  // namespace
