// What `marvo explain` says the screen shows is what the calculator's screen shows, for the
// same record: the same functions, the same formats, to the character; for every row of the
// calculators' tables, each bound to its screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/calculator_screens.hpp"
#include "cli/explain/invest_explain.hpp"
#include "cli/explain/loan_explain.hpp"
#include "invest/invest_file.hpp"
#include "invest/invest_state.hpp"
#include "loans/debt_file.hpp"
#include "loans/debt_state.hpp"
#include "scratch_folder.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_scheme.hpp"

namespace {

// Keeps the rows on the screen at every key the kit waits for.
class row_keeper final : public terminal {
  public:
    explicit row_keeper(scripted_terminal& keys) : keys_(keys) {}
    void present(const cell_grid& grid) override { keys_.present(grid); }
    key read_key() override {
        std::string rows;
        for (int r = 0; r < screen_rows; ++r)
            rows += kit_screen().row_text(r) + "\n";
        at_key.push_back(rows);
        return keys_.read_key();
    }
    void beep() override {}
    std::vector<std::string> at_key;

  private:
    scripted_terminal& keys_;
};

// The last calculator to run is the one whose window the last key was read under.
std::string screen_text_of(const std::string& explanation) {
    const std::size_t at = explanation.rfind("as the screen shows it");
    const std::size_t open = explanation.find('"', at);
    const std::size_t close = explanation.find('"', open + 1);
    if (at == std::string::npos || close == std::string::npos)
        return "(no screen text in the explanation)";
    return explanation.substr(open + 1, close - open - 1);
}

// A calculator's row, the record it starts from and its explanation over that record.
struct agreement_case {
    const char* id;
    std::function<void()> set_record;  // the first record of its register
    std::function<std::string(const std::filesystem::path&)> explain;
};

struct explain_agrees : ::testing::Test, kit_fixture {
    explain_agrees() { kit_attach(keeper); }
    row_keeper keeper{term};
};

TEST_F(explain_agrees, with_the_screens_result_line) {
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
    const auto loan_explain = [](loan_calculator c) {
        return [c](const std::filesystem::path& dir) {
            return explain_loan(c, {{}, {}, {}, {}, 1, {dir, {}}}).text();
        };
    };
    const auto invest_explain = [](invest_calculator c) {
        return [c](const std::filesystem::path& dir) {
            return explain_investment(c, {{}, {}, {}, {}, {}, 1, {dir, {}}}).text();
        };
    };
    // The record each calculator starts from, by its row's id.
    const std::map<std::string, std::function<void()>> records{
        {"payment", loan(10000, 12, 0, 12)},
        {"payoff", loan(0, 12, 888.49, 12)},
        {"duration", loan(10000, 12, 200, 0)},
        {"cost", loan(4999.99, 9.5, 0, 0)},
        {"compound-rate", invest(1000, 2000, 0, 0, 120)},
        {"future-value", invest(1000, 0, 0, 12, 12)},
        {"fv-of-deposits", invest(0, 0, 100, 12, 12)},
        {"deposits-for-fv", invest(0, 10000, 0, 12, 12)},
        {"present-value", invest(0, 1000, 0, 12, 12)},
        {"withdrawals", invest(10000, 0, 0, 12, 12)},
        {"pv-of-payments", invest(0, 0, 100, 12, 12)},
        {"shrinking-fund", invest(0, 0, 888.49, 12, 12)},
    };
    const auto record_of = [&](const char* id) -> std::function<void()> {
        const auto found = records.find(id);
        if (found != records.end())
            return found->second;
        ADD_FAILURE() << id << ": no record to start from in this test";
        return [] {};
    };
    std::vector<agreement_case> cases;
    for (const loan_calculator_row& row : loan_calculator_rows)
        cases.push_back({row.id, record_of(row.id), loan_explain(row.calculator)});
    for (const invest_calculator_row& row : invest_calculator_rows)
        cases.push_back({row.id, record_of(row.id), invest_explain(row.calculator)});
    for (const agreement_case& c : cases) {
        const scratch_folder folder;
        reset_loans();
        reset_investments();
        reset_color_schemes();
        c.set_record();
        folder.write(debt_file_name, debt_file_bytes(dr));
        folder.write(invest_file_name, invest_file_bytes(ir));
        refresh_debt_texts();
        refresh_invest_texts();
        keeper.at_key.clear();
        term.script.clear();
        for (int i = 0; i < 3; ++i) {  // each form accepted as shown, each prompt answered
            for (int k = 0; k < 4; ++k)
                term.press(keys::enter);
            term.type("x");
        }
        const calculator_screen* screen = screen_of_calculator(c.id);
        ASSERT_NE(screen, nullptr) << c.id << ": no screen bound";
        screen->run();
        ASSERT_FALSE(keeper.at_key.empty()) << c.id;

        const std::string shown = screen_text_of(c.explain(folder.path));
        EXPECT_NE(keeper.at_key.back().find(shown), std::string::npos)
            << c.id << ": \"" << shown << "\" not on\n"
            << keeper.at_key.back();
    }
}

}  // namespace
