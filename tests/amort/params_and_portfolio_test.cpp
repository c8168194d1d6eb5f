// The parameters form (texts kept between runs, per cent turned into a fraction, ranges)
// and the Portfolio pull-down.
#include <gtest/gtest.h>

#include <string>

#include "amort/amort_params.hpp"
#include "amort_screen_fixture.hpp"
#include "app/portfolio_menu.hpp"
#include "loans/debt_file.hpp"

namespace {

// Each test scripts the form's keys first and then reads the two results, amort_months and
// tax_rate, which the form leaves in globals.
struct params_test : amort_form_fixture {};

TEST_F(params_test, blank_fields_store_zero_months_and_no_tax) {
    // Both globals start with other values, so the zeros checked below must have been stored by
    // the form and cannot be left from before.
    amort_months = 12;
    tax_rate = 0.5;
    answer_params("");
    enter_amort_params();

    EXPECT_EQ(amort_months, 0);
    EXPECT_EQ(tax_rate, 0.0);
    // The first screen is taken before any key is read and so shows the form with its fields still
    // empty.
    const cell_grid& first = term.shots.front();
    EXPECT_EQ(first.row_text(9, 9, 31), " Enter Amortization Parameters ");
    EXPECT_EQ(first.at(9, 9).attr, ucolors.title_attr());
    EXPECT_EQ(first.at(9, 7).attr, ucolors.border_attr());
    EXPECT_EQ(first.row_text(11, 12, 18), "Number of Months: ");
    EXPECT_EQ(first.at(11, 12).attr, ucolors.window_attr());
    EXPECT_EQ(first.at(11, 30).attr, ucolors.field_attr());
    EXPECT_EQ(first.row_text(13, 12, 19), "Marginal Tax Rate %");
    // The window closed again, leaving the screen as it found it.
    EXPECT_EQ(kit_screen().row_text(11, 12, 18), std::string(18, ' '));
}

// The form keeps the typed text, "28", apart from the converted rate, 0.28. Each run converts the
// text afresh; showing the stored fraction in the field instead would divide by 100 again.
TEST_F(params_test, per_cent_becomes_a_fraction_and_the_text_stays_for_the_next_run) {
    answer_params("24", "28");
    enter_amort_params();
    EXPECT_EQ(amort_months, 24);
    EXPECT_DOUBLE_EQ(tax_rate, 0.28);

    // Accepted unchanged, the kept text is converted again: 0.28, not 0.0028.
    keys().press({keys::enter, keys::enter, keys::enter});
    enter_amort_params();
    EXPECT_EQ(amort_months, 24);
    EXPECT_DOUBLE_EQ(tax_rate, 0.28);
    const cell_grid& again = term.shots.back();
    EXPECT_NE(again.row_text(11, 30, 5).find("24"), std::string::npos);
    EXPECT_NE(again.row_text(13, 31, 5).find("28"), std::string::npos);
}

TEST_F(params_test, the_largest_values_are_accepted) {
    answer_params("9999", "99.99");
    enter_amort_params();
    EXPECT_EQ(amort_months, 9999);
    EXPECT_DOUBLE_EQ(tax_rate, 0.9999);
}

// An empty rate means that the months are already refused, so the script stops there and no key is
// typed for the second field.
struct refused_case {
    const char* what;
    const char* months;
    const char* rate;
};

class params_refused : public amort_form_fixture,
                       public ::testing::WithParamInterface<refused_case> {};

TEST_P(params_refused, shows_the_error_and_keeps_the_user_in_the_field) {
    keys().type(GetParam().months).press(keys::enter);
    if (GetParam().rate[0] != '\0')
        keys().type(GetParam().rate).press(keys::enter);
    // A refused value keeps the form open and asking for keys until the script runs out. The
    // exception is therefore the expected sign that the user was not let out of the field.
    EXPECT_THROW(enter_amort_params(), script_exhausted);
    EXPECT_EQ(term.keys.shown.row_text(24, 0, 31), " You must enter a valid value. ");
    // The months are stored as soon as their own field is left, so 12 is already there when the
    // rate is refused. Refused months leave the 0.
    EXPECT_EQ(amort_months, GetParam().rate[0] != '\0' ? 12 : 0);
    EXPECT_EQ(tax_rate, 0.0);
}

INSTANTIATE_TEST_SUITE_P(values, params_refused,
                         ::testing::Values(refused_case{"ten_thousand_months", "10000", ""},
                                           refused_case{"negative_months", "-1", ""},
                                           refused_case{"negative_rate", "12", "-5"}),
                         [](const auto& test) { return std::string(test.param.what); });

struct help_case {
    const char* what;
    int field;  // fields to move past before F1
    const char* help;
};

class params_help : public amort_form_fixture, public ::testing::WithParamInterface<help_case> {};

// A screen is recorded at each wait for a key. With c.field Enters and then F1 before it, the help
// text is on screen number c.field + 1, counting from 0: screen 1 for the months, 2 for the rate.
TEST_P(params_help, f1_shows_the_field_help_in_the_bottom_row) {
    const help_case& c = GetParam();
    for (int i = 0; i < c.field; ++i)
        keys().press(keys::enter);
    keys().press(keys::f1).press(keys::enter);  // the key that closes the help is not typed
    // Three Enters finish the form from the first field: one for each field and one to accept.
    // Every field already passed saves one.
    for (int i = c.field; i < 3; ++i)           // leave the fields and accept
        keys().press(keys::enter);
    enter_amort_params();
    EXPECT_TRUE(keys().script.empty());
    const std::string help(c.help);
    EXPECT_EQ(term.shots[static_cast<std::size_t>(c.field) + 1].row_text(
                  24, 0, static_cast<int>(help.size())),
              help);
}

INSTANTIATE_TEST_SUITE_P(fields, params_help,
                         ::testing::Values(help_case{"months", 0,
                                                     " Evaluation period, in months. "},
                                           help_case{"rate", 1, " Tax Rate paid on next dollar. "}),
                         [](const auto& test) { return std::string(test.param.what); });

struct portfolio_test : amort_screen_fixture {};

TEST_F(portfolio_test, escape_leaves_and_the_bar_comes_back_on_the_last_choice) {
    // Six steps down from the first item on row 6 bring the bar to row 12, where it must be found
    // again after the save.
    keys().press({keys::down, keys::down, keys::down, keys::down, keys::down, keys::down});
    keys().press(keys::enter);   // "Save Loans"
    keys().press(keys::enter);   // the saved prompt
    keys().press(keys::escape);  // back on the bar
    portfolio_menu();

    const cell_grid& first = term.shots.front();
    EXPECT_EQ(first.row_text(6, 53, 18), "Amortize Net Worth");
    EXPECT_EQ(first.row_text(7, 53, 16), "Amortize Invests");
    EXPECT_EQ(first.row_text(8, 53, 14), "Amortize Loans");
    EXPECT_EQ(first.row_text(9, 53, 17), "Help on Portfolio");
    EXPECT_EQ(first.row_text(13, 53, 16), "Save Investments");
    EXPECT_EQ(first.at(6, 53).attr, bar_attr(ucolors.menu_attr()));
    EXPECT_EQ(first.at(7, 53).attr, ucolors.menu_attr());

    const cell_grid& back = term.shots.back();
    EXPECT_EQ(back.at(12, 53).attr, bar_attr(ucolors.menu_attr()));
    EXPECT_EQ(back.at(6, 53).attr, ucolors.menu_attr());
    // The item really ran: the loan file is on disk in its full size, not just a prompt on the
    // screen.
    EXPECT_EQ(read_file_size("debt.mrv"), debt_file_size);
    EXPECT_EQ(portfolio_table.is_open, 0);
    EXPECT_TRUE(keys().script.empty());
}

// Three steps down reach the help item. The error leaves by an exception and not by a return, so
// reaching FAIL means that the menu carried on. The exit status is 0 even here, and only the
// message tells the error.
TEST_F(portfolio_test, help_without_help_files_is_a_critical_error) {
    keys().press({keys::down, keys::down, keys::down, keys::enter, keys::enter});
    try {
        portfolio_menu();
        FAIL() << "returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, " Help return PORT. ");
    }
}

// "lists" has to match the schedule, because each selection list takes one Enter: two for the net
// worth, which asks for loans and investments, and one for the others.
struct schedule_item_case {
    int downs;
    const char* title;
    int title_col;
    int lists;  // selection lists the schedule shows
};

class portfolio_schedules : public amort_form_fixture,
                            public ::testing::WithParamInterface<schedule_item_case> {};

// Zero months keep the script short, with no rows and no pauses. The last three keys are for the
// starting figure, the closing lines and, back on the menu, Escape to leave it.
TEST_P(portfolio_schedules, each_amortize_item_runs_its_schedule) {
    const schedule_item_case& c = GetParam();
    for (int i = 0; i < c.downs; ++i)
        keys().press(keys::down);
    keys().press(keys::enter);
    answer_params("0");
    for (int i = 0; i < c.lists; ++i)
        keys().press(keys::enter);
    keys().press({keys::enter, keys::enter, keys::escape});
    portfolio_menu();

    const std::string title(c.title);
    // The title at the first wait tells which schedule the chosen item started, since the three
    // share the rest of the key sequence.
    EXPECT_EQ(shot_at(carry_on).row_text(3, c.title_col, static_cast<int>(title.size())), title);
}

INSTANTIATE_TEST_SUITE_P(
    items, portfolio_schedules,
    ::testing::Values(schedule_item_case{0, " Net Worth Amortization. ", 28, 2},
                      schedule_item_case{1, " Investment Amortization. ", 27, 1},
                      schedule_item_case{2, " Debt Amortization. ", 30, 1}));

}  // namespace
