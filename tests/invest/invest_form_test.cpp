// The entry form driven by keys: per cents into fractions, the character fields as typed,
// the present value, the list line, and the texts a first visit starts from.
#include <gtest/gtest.h>

#include <string>

#include "invest/invest_form.hpp"
#include "invest_fixture.hpp"

namespace {

constexpr int form_fields = 12;  // input fields; the help line is shown, not edited

struct invest_form_test : invest_form_fixture {
    // Answers the selection screen with the given keys, types text into the fields by number
    // (the others are left as they are) and accepts the form.
    void fill(std::initializer_list<std::pair<int, std::string>> typed) {
        for (int field = 0; field < form_fields; ++field) {
            for (const auto& [n, t] : typed)
                if (n == field)
                    term.type(t);
            term.press(keys::enter);
        }
        term.press(keys::enter);
    }
    void pick_line(int i) {
        term.type("s");
        press_times(keys::down, i);
        term.press(keys::enter);
    }
};

TEST_F(invest_form_test, per_cents_become_fractions_and_the_capital_the_present_value) {
    pick_line(0);
    fill({{0, "Pension"},
          {1, "2500"},
          {2, "6"},
          {3, "D"},
          {4, "6"},
          {5, "3"},
          {6, "100"},
          {7, "5"},
          {8, "n"},
          {9, "300"},
          {10, "50"},
          {11, "12"}});
    enter_investment();
    const investment& v = current();
    EXPECT_EQ(std::string(v.name.data()), "Pension" + std::string(21, ' '));
    EXPECT_EQ(v.capital, 2500.0);
    EXPECT_DOUBLE_EQ(v.rate, 0.005);
    EXPECT_EQ(v.tax_status, 'D');  // kept as typed; only lower case means something later
    EXPECT_EQ(v.cycle, 6);
    EXPECT_DOUBLE_EQ(v.alt_rate, 0.0025);
    EXPECT_EQ(v.contribution, 100.0);
    EXPECT_DOUBLE_EQ(v.growth, 0.05);
    EXPECT_EQ(v.before_tax, 'n');
    EXPECT_EQ(v.matched_fund, 300.0);
    EXPECT_DOUBLE_EQ(v.matching, 0.5);
    EXPECT_DOUBLE_EQ(v.matching_rate, 0.01);
    EXPECT_EQ(v.present_value, 2500.0);
    EXPECT_STREQ(invest_texts.present_value.data(), "   2500.00");
    EXPECT_EQ(std::string(invest_lines[0].data()), "Pension" + std::string(21, ' '));
    // The texts keep the per cents, laid out on the field's point, so the form shows them again.
    EXPECT_STREQ(invest_texts.rate.data(), " 6.00");
}

TEST_F(invest_form_test, a_blank_line_gives_the_defaults_of_a_new_entry) {
    ir.invests[4].name = {};
    pick_line(4);
    run_until_waiting([] { enter_investment(); });
    // The form shows the new entry's defaults under its title.
    EXPECT_EQ(text(4, 25, 31), " Enter Investment Description. ");
    EXPECT_EQ(attr(4, 26), icolors.title_attr());
    EXPECT_EQ(text(8, 10, 20), "Capital: $______0.00");  // blanks show as fill
    EXPECT_EQ(text(8, 35, 12), "Rate: %_0.00");
    EXPECT_EQ(text(8, 55, 13), "Tax Status: d");
    EXPECT_EQ(text(10, 10, 12), "Cycle: ____0");
    EXPECT_EQ(text(13, 55, 13), "Before Tax: y");
    EXPECT_EQ(text(19, 39, 31), "F1 key will display field help.");

    kit_attach(term);
    pick_line(4);
    fill({});
    enter_investment();
    const investment& v = current();
    EXPECT_EQ(ci, 4);
    EXPECT_EQ(std::string(v.name.data()), std::string(28, ' '));
    EXPECT_EQ(std::string(invest_lines[4].data()), std::string(28, ' '));
    EXPECT_EQ(v.tax_status, 'd');
    EXPECT_EQ(v.before_tax, 'y');
    EXPECT_EQ(v.capital, 0.0);
    EXPECT_EQ(v.rate, 0.0);
    EXPECT_STREQ(invest_texts.present_value.data(), "      0.00");
}

TEST_F(invest_form_test, a_first_visit_without_a_choice_stores_zeros_and_blanks) {
    name(0, "Kept name");
    ir.invests[0].capital = 750.0;
    ir.invests[0].rate = 0.01;
    term.type("x");  // no new choice: the texts are still empty
    fill({});
    enter_investment();
    const investment& v = current();
    EXPECT_EQ(std::string(v.name.data()), "Kept name" + std::string(19, ' '));
    EXPECT_EQ(v.capital, 0.0);
    EXPECT_EQ(v.rate, 0.0);
    EXPECT_EQ(v.present_value, 0.0);
    EXPECT_EQ(v.tax_status, ' ');
    EXPECT_EQ(v.before_tax, ' ');
}

TEST_F(invest_form_test, a_name_of_28_letters_is_kept_whole) {
    const std::string long_name = "Twenty-eight letters in here";
    ASSERT_EQ(long_name.size(), 28u);
    term.type("x");
    fill({{0, long_name}});
    enter_investment();
    EXPECT_EQ(std::string(current().name.data()), long_name);
    EXPECT_EQ(std::string(invest_lines[0].data()), long_name);
}

}  // namespace
