// The calculator screens driven by keys: what each stores in the current investment and its
// texts, and what it prints; the limits a user meets in their fields.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "invest/invest_calculators.hpp"
#include "invest_fixture.hpp"

namespace {

// Drives the calculator screens with scripted keys and checks the answer in the window's lines,
// the current investment and its texts. Each case of the table queues its entries first, then runs
// the calculator until the script has no key left at the closing prompt, which leaves the window
// on the grid to read. The limits tests call several screens in a row, because the texts carry
// over from one to the next. Rates are yearly per cents in the form and the texts but a monthly
// fraction in the record, so 12 becomes 0.01.
struct calculator_case {
    const char* what;
    void (*calculator)();
    int window_col;  // the border's column; the interior starts one further
    const char* title;
    std::vector<std::string> typed;  // one entry a field, in the form's order
    std::vector<std::string> lines;  // what the window shows below the form
    void (*check)();
};

// GoogleTest finds this by name and prints the case with it; without it a failure would show the
// struct's raw bytes.
void PrintTo(const calculator_case& c, std::ostream* out) {
    *out << c.what;
}

// Pairs the form fixture, which skips the test in a build without the form editor, with one table
// case for each run.
class calculator_test : public invest_form_fixture,
                        public ::testing::WithParamInterface<calculator_case> {
  protected:
    // Types each entry and leaves its field, then accepts the form.
    void fill_form(const std::vector<std::string>& typed) {
        for (const std::string& t : typed)
            term.type(t).press(keys::enter);
        term.press(keys::enter);
    }
    // The interior row of the window that starts with the text, or -1.
    int find_line(int col, const std::string& line) const {
        for (int r = 7; r < 17; ++r)
            if (text(r, col, static_cast<int>(line.size())) == line)
                return r;
        return -1;
    }
};

TEST_P(calculator_test, stores_and_prints_its_answer) {
    const calculator_case& c = GetParam();
    fill_form(c.typed);
    run_until_waiting(c.calculator);  // left waiting at the key prompt, its window shown

    const std::string title = c.title;
    // A missing title gives npos, which turns into -1 as an int and so fails the check below.
    const int title_col = static_cast<int>(std::string(text(6, 0, 80)).find(title));
    ASSERT_GE(title_col, c.window_col) << c.what;
    EXPECT_EQ(attr(6, title_col + 1), icolors.border_attr()) << c.what;
    // A line that is not found comes back as -1, which is not greater than this start value, so
    // the one comparison checks both presence and order from top to bottom.
    int last_row = -1;
    for (const std::string& line : c.lines) {
        const int r = find_line(c.window_col + 1, line);
        EXPECT_GT(r, last_row) << c.what << ": \"" << line << "\"";
        last_row = r;
    }
    EXPECT_EQ(term.text(23, 41, 35), "  Please hit any key to continue.  ") << c.what;
    c.check();
}

const investment& v() {
    return ir.invests[static_cast<std::size_t>(ci)];
}
// Reads up to the first NUL and ignores the span's length, so the text must be terminated.
std::string text_of(std::span<const char> t) {
    return t.data();
}

// Many cases rest on one growth factor: 12 per cent a year over 12 months is 1.01 to the 12th
// power, or 1.126825. It takes 1000 to 1126.83, and the present value case divides by it to get
// back to 1000.
INSTANTIATE_TEST_SUITE_P(
    journeys, calculator_test,
    ::testing::Values(
        calculator_case{
            "compound rate",
            calc_compound_rate,
            4,
            " Calculate Compound Interest Rate ",
            {"1000", "12", "1126.83"},
            {"   implies an interest rate of 1.00% per month.", "   or, 12.00% per year."},
            [] {
                // The typed 1126.83 is rounded, so the 12th root of 1.12683 lies about 4e-7 above
                // 1.01.
                EXPECT_NEAR(v().rate, 0.01, 1e-6);
                EXPECT_EQ(text_of(invest_texts.rate), "12.00");
            }},
        calculator_case{"future value",
                        calc_future_value,
                        9,
                        " Calculate Future Value ",
                        {"1000", "12", "12"},
                        {"   is $   1126.83"},
                        [] {
                            EXPECT_NEAR(v().future_value, 1126.825, 0.001);
                            EXPECT_EQ(text_of(invest_texts.future_value), "   1126.83");
                            EXPECT_DOUBLE_EQ(v().rate, 0.01);
                            EXPECT_EQ(text_of(invest_texts.rate).substr(0, 2), "12");
                        }},
        calculator_case{"future value of deposits",
                        calc_fv_of_deposits,
                        9,
                        " Calculate Future Value of Payments ",
                        {"100", "12", "12"},
                        {"   will produce $   1280.93"},
                        [] {
                            // Each payment earns interest from the start of its month: 100 *
                            // 0.126825 / 0.01 is 1268.25, and one month more at 1.01 makes
                            // 1280.93.
                            EXPECT_EQ(text_of(invest_texts.future_value), "   1280.93");
                            EXPECT_EQ(v().contribution, 100.0);
                            EXPECT_EQ(v().period, 12);
                        }},
        calculator_case{"deposits for a future value",
                        calc_deposits_for_fv,
                        9,
                        " Present Contribution for Future Value ",
                        {"1280.93", "12", "12"},
                        {"   you must deposit $  100.00 each month."},
                        [] {
                            // Reverses the case before: 1280.93 over 12.8093 is 100, within half a
                            // cent as the typed sum is rounded.
                            EXPECT_NEAR(v().contribution, 100.0, 0.005);
                            // Ten characters wide here, while the withdrawals case below expects
                            // eight in this same text.
                            EXPECT_EQ(text_of(invest_texts.contribution), "    100.00");
                        }},
        calculator_case{"present value",
                        calc_present_value,
                        9,
                        " Present Value of Future Promise ",
                        {"1126.83", "12", "12"},
                        {"   is $   1000.00"},
                        [] {
                            EXPECT_NEAR(v().present_value, 1000.0, 0.005);
                            EXPECT_EQ(v().capital, v().present_value);
                            EXPECT_EQ(text_of(invest_texts.present_value), "   1000.00");
                            EXPECT_EQ(text_of(invest_texts.capital), "   1000.00");
                        }},
        calculator_case{"present value of payments",
                        calc_pv_of_payments,
                        9,
                        " Present Value of Periodic Payments ",
                        {"100", "12", "12"},
                        {"   is $   1125.51 "},
                        [] {
                            // Here the payments come at the end of each month: 100 * (1 - 1 /
                            // 1.126825) / 0.01 is 1125.51.
                            EXPECT_EQ(v().capital, v().present_value);
                            EXPECT_EQ(text_of(invest_texts.capital), "   1125.51");
                        }},
        calculator_case{"withdrawals",
                        calc_withdrawals,
                        9,
                        " Shrinking Fund Withdrawals ",
                        {"10000", "12", "12"},
                        {"   will support monthly", "   withdrawals of $    888.49"},
                        [] { EXPECT_EQ(text_of(invest_texts.contribution), "  888.49"); }},
        calculator_case{"shrinking fund",
                        calc_shrinking_fund,
                        9,
                        " Shrinking Fund ",
                        {"888.49", "12", "12"},
                        {"   will require an", "   investment of $  10000.02"},
                        [] { EXPECT_EQ(text_of(invest_texts.future_value), "  10000.02"); }},
        calculator_case{"withdrawals without interest",
                        calc_withdrawals,
                        9,
                        " Shrinking Fund Withdrawals ",
                        {"1200", "12", "0"},
                        {"   withdrawals of $    100.00"},
                        [] { EXPECT_EQ(v().contribution, 100.0); }},
        calculator_case{"withdrawals over no months",
                        calc_withdrawals,
                        9,
                        " Shrinking Fund Withdrawals ",
                        {"1200", "0", "12"},
                        {"   supports no withdrawals over", "   a period of 0 months."},
                        [] {
                            // The payment formula divides by 1 - 1.01^-n, which is 0 for no
                            // months, so the case expects a zero and an empty text instead of a
                            // computed payment.
                            EXPECT_EQ(v().contribution, 0.0);
                            EXPECT_EQ(text_of(invest_texts.contribution), "");
                        }},
        calculator_case{"a fund without interest",
                        calc_shrinking_fund,
                        9,
                        " Shrinking Fund ",
                        {"100", "12", "0"},
                        {"   investment of $   1200.00"},
                        [] { EXPECT_EQ(v().future_value, 1200.0); }},
        calculator_case{"a power past a double",
                        calc_future_value,
                        9,
                        " Calculate Future Value ",
                        {"99999999", "9999", "99.99"},
                        {"   The answer is too large to show."},
                        [] {
                            // 8.3325 per cent a month over 9999 months is a factor of about 10 to
                            // the 347th, past the largest double of about 1.8e308, so the record
                            // gets a zero and the text stays empty.
                            EXPECT_EQ(v().future_value, 0.0);
                            EXPECT_EQ(text_of(invest_texts.future_value), "");
                        }}));

struct calculator_limits_test : invest_form_fixture {};

TEST_F(calculator_limits_test, a_period_of_0_is_kept_and_the_future_value_is_the_present_one) {
    term.type("0").press(keys::enter).press(keys::enter);
    enter_period();
    EXPECT_EQ(current().period, 0);
    EXPECT_STREQ(invest_texts.period.data(), "    0");  // digits moved to the right

    // These two texts and the period of 0 just entered fill the form, so three Enters pass its
    // fields and the fourth accepts it; x answers the closing prompt. Growth over 0 months is a
    // factor of 1, which leaves 1000.
    std::strcpy(invest_texts.present_value.data(), "   1000.00");
    std::strcpy(invest_texts.rate.data(), "12.00");
    term.press({keys::enter, keys::enter, keys::enter, keys::enter}).type("x");
    calc_future_value();
    EXPECT_EQ(current().future_value, 1000.0);
}

TEST_F(calculator_limits_test, a_period_of_1_is_refused_by_the_compound_rate_alone) {
    term.type("1000").press(keys::enter).type("1").press(keys::enter);
    run_until_waiting(calc_compound_rate);
    EXPECT_EQ(text(24, 0, 15), " # MUST be > 1 ");

    // The first screen was left by an exception in the middle of its form, so the terminal is
    // attached anew before the next one.
    kit_attach(term);
    std::strcpy(invest_texts.period.data(), "    1");
    std::strcpy(invest_texts.rate.data(), "12.00");
    term.type("100").press({keys::enter, keys::enter, keys::enter, keys::enter}).type("x");
    calc_fv_of_deposits();  // its error text says > 1, its limit is 1
    EXPECT_EQ(current().period, 1);
}

TEST_F(calculator_limits_test, a_computed_rate_past_the_limit_is_refused_until_retyped) {
    // 1.00 grows to 4.00 in 2 months at 100 % a month: 1200 % a year.
    term.type("1").press(keys::enter).type("2").press(keys::enter).type("4");
    term.press({keys::enter, keys::enter}).type("x");
    calc_compound_rate();
    EXPECT_DOUBLE_EQ(current().rate, 1.0);
    // The calculator writes its answer into the text without holding it to the limit that the rate
    // field sets for entries.
    EXPECT_STREQ(invest_texts.rate.data(), "1200.00");

    std::strcpy(invest_texts.present_value.data(), "   1000.00");
    std::strcpy(invest_texts.period.data(), "   12");
    // Two Enters pass the present value and the period; the third is refused at the rate, where
    // 1200.00 is waiting.
    term.press({keys::enter, keys::enter, keys::enter});
    run_until_waiting(calc_future_value);
    EXPECT_EQ(text(24, 0, 31), " You must enter a valid value. ");
    EXPECT_DOUBLE_EQ(current().rate, 1.0);  // the refused text never reached the record

    kit_attach(term);
    term.press({keys::enter, keys::enter, keys::enter});  // refused once more
    term.press(keys::space).press(keys::home);            // the error bar goes; clear the field
    // Seven deletes, one for each character of 1200.00.
    for (int i = 0; i < 7; ++i)
        term.press(keys::del);
    term.type("12").press({keys::enter, keys::enter}).type("x");
    calc_future_value();
    EXPECT_DOUBLE_EQ(current().rate, 0.01);
    EXPECT_STREQ(invest_texts.future_value.data(), "   1126.83");
}

}  // namespace
