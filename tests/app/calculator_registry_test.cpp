// The calculators' rows as the screens read them: each pull-down shows its actions and its
// calculators on the lines it always had, each calculator's line opens that calculator's
// form, and every row has its screen bound (and no screen is bound to an id without a row).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/calculator_screens.hpp"
#include "app/investments_menu.hpp"
#include "app/loans_menu.hpp"
#include "invest/invest_calculator_rows.hpp"
#include "invest/invest_state.hpp"
#include "loans/debt_state.hpp"
#include "loans/loan_calculator_rows.hpp"
#include "register_screens_fixture.hpp"

namespace {

// A calculator's line of the pull-down and a text its form shows once it is open.
struct calculator_line {
    // Counted from 0, which makes it the number of Down presses from the first line as well as an
    // index into registry_case::lines.
    int line;
    std::string shown;
};

struct registry_case {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* color_file;
    const color_scheme* colors_at_start;
    void (*reset)();
    void (*menu)();
    int col;  // of the pull-down's left border
    // The pull-down as it has always read, top to bottom.
    std::vector<const char*> lines;
    // Taken from the calculator tables, while lines is written out by hand; a row whose line
    // number drifts from the pull-down therefore shows up as a failure.
    std::vector<calculator_line> calculators;
};

// Expects the first prompt of each loan form. A row without a form has a screen of its own,
// recognised by "Calculate Loan Cost".
std::vector<calculator_line> loan_lines() {
    std::vector<calculator_line> lines;
    for (const loan_calculator_row& row : loan_calculator_rows)
        lines.push_back({row.menu.line, row.form ? row.form->first.prompt : "Calculate Loan Cost"});
    return lines;
}

// Expects the title of each form. Every investment row must have one, as the pointer is followed
// without a test.
std::vector<calculator_line> invest_lines() {
    std::vector<calculator_line> lines;
    for (const invest_calculator_row& row : invest_calculator_rows)
        lines.push_back({row.menu.line, row.form->title});
    return lines;
}

const registry_case loans{"loans",
                          "dcolors.mrv",
                          &dcolors_at_start,
                          reset_loans,
                          loans_menu,
                          41,
                          {"Amortize", "Cost", "Duration", "Enter/Edit", "Help", "Load", "Payment",
                           "Payoff", "Save", "Select New"},
                          loan_lines()};

const registry_case investments{
    "investments",
    "icolors.mrv",
    &icolors_at_start,
    reset_investments,
    investments_menu,
    23,
    {"Amortize", "Compound Rate", "Enter/Edit", "Future Value", "FV of Deposits", "Deposits for FV",
     "Help", "Load", "Period", "Present Value", "PV of Payments", "Save", "Select New",
     "Shrinking Fund", "Withdrawals"},
    invest_lines()};

struct calculator_registry_test : register_screens_fixture,
                                  ::testing::WithParamInterface<registry_case> {
    calculator_registry_test()
        : register_screens_fixture(GetParam().color_file, *GetParam().colors_at_start) {
        // The fixture's base knows only the colour file, so the register's own state is reset
        // here, before each test.
        GetParam().reset();
    }
    // Looks within one row at a time; a text split over two rows is not found.
    bool on_screen(const std::string& wanted) const {
        for (int r = 0; r < screen_rows; ++r)
            if (row(r).find(wanted) != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(calculator_registry_test, the_pull_down_reads_as_it_always_has_and_ends_below_it) {
    const registry_case& c = GetParam();
    // With no key queued the menu draws itself and throws at its first wait, which leaves the
    // pull-down on the grid to be read.
    EXPECT_THROW(c.menu(), script_exhausted);
    const int first_row = 6;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const int r = first_row + static_cast<int>(i);
        EXPECT_EQ(text(r, c.col + 1, static_cast<int>(std::strlen(c.lines[i]))), c.lines[i])
            << "line " << i;
    }
    // The row after the last item: 6 + 10 = 16 for Loans, 6 + 15 = 21 for Investments. Blanks
    // there show that no further item was added.
    const int below = first_row + static_cast<int>(c.lines.size());
    EXPECT_EQ(text(below, c.col + 1, 4), "    ") << "a line past the last";
}

TEST_P(calculator_registry_test, each_calculators_line_opens_its_form) {
    const registry_case& c = GetParam();
    for (const calculator_line& calculator : c.calculators) {
        // Each calculator starts from a fresh screen and register, with no keys left over, because
        // the previous pass was cut off inside an open form.
        kit_attach(term);
        c.reset();
        term.script.clear();
        for (int i = 0; i < calculator.line; ++i)
            term.press(keys::down);
        term.press(keys::enter);
        // The keys run out once the form is open and waiting, so its text is still on the screen
        // for the search below.
        EXPECT_THROW(c.menu(), script_exhausted);
        EXPECT_TRUE(on_screen(calculator.shown))
            << c.lines[static_cast<std::size_t>(calculator.line)] << ": \"" << calculator.shown
            << "\" not on the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(registers, calculator_registry_test, ::testing::Values(loans, investments),
                         [](const ::testing::TestParamInfo<registry_case>& p) {
                             // Names the cases loans and investments in the test output instead of
                             // numbering them.
                             return std::string(p.param.name);
                         });

TEST(calculator_screens, every_row_has_its_screen_and_every_screen_its_row) {
    // One set for both tables, so an id may not be shared between a loan and an investment
    // calculator either.
    std::set<std::string> ids;
    const auto bound = [&](const char* id) {
        // insert reports false in second when the id is already there, so collecting the ids also
        // finds duplicates.
        EXPECT_TRUE(ids.insert(id).second) << id << ": two rows of that id";
        EXPECT_NE(screen_of_calculator(id), nullptr) << id << ": no screen bound";
    };
    for (const loan_calculator_row& row : loan_calculator_rows)
        bound(row.id);
    for (const invest_calculator_row& row : invest_calculator_rows)
        bound(row.id);
    // The other direction, possible only after both tables have filled ids: a screen whose row was
    // removed or renamed is caught here.
    for (const calculator_screen& screen : calculator_screens())
        EXPECT_TRUE(ids.contains(screen.id)) << screen.id << ": a screen without a row";
}

}  // namespace
