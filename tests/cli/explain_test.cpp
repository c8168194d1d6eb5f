// `marvo explain`: the calculators' worked figures, their rules, the forms' refusals and
// inputs taken from the register, from the real binary.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cli/explain/explanation.hpp"
#include "cli_text.hpp"
#include "json_value.hpp"
#include "loans/debt.hpp"
#include "loans/debt_file.hpp"
#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace {

// Runs the real binary's explain command in a scratch folder and checks its exit status, its two
// output streams and the text it prints. Two parameterised suites carry most of the cases: one
// expects status 0 and looks for worked figures in the output, the other expects status 2, no
// output and the field's error. Both go through one helper that puts the command name before the
// case's arguments. Further tests write a register first to read a loan from it, compare the JSON
// with the text of the same calculation, and hold the text to 80 columns.
struct explain_case {
    std::vector<std::string> args;  // after "explain"
    std::vector<std::string> shown;
};

// Googletest prints a parameter with this operator when a case fails, so the failure names the
// command's arguments rather than the raw bytes of the struct. It must stay in the namespace of
// explain_case to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const explain_case& c) {
    for (const auto& a : c.args)
        os << a << ' ';
    return os;
}

// The command name has to come first, so the arguments are appended to a vector that already holds
// it. The caller owns the folder and can write a register into it before the call or run several
// commands over the same files.
marvo_run explain(const std::vector<std::string>& args, const scratch_folder& folder) {
    std::vector<std::string> all{"explain"};
    all.insert(all.end(), args.begin(), args.end());
    return run_marvo(MARVO_BINARY, all, folder.path);
}

// The fixture has no state of its own. Three instantiations share it, and their prefixes (loans,
// investments, rules) must differ to keep the test names apart.
class explains : public ::testing::TestWithParam<explain_case> {};

// A shown text matches anywhere in the output, so neither the order nor the rest of the line is
// checked: "888.48788" is found inside 888.4878867834161. The status is asserted, because looking
// for figures after a failed run would only bury its error, while the figures are expected one by
// one so that a single run reports all that are missing.
TEST_P(explains, every_figure_on_the_way) {
    const scratch_folder folder;
    const marvo_run run = explain(GetParam().args, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& figure : GetParam().shown)
        EXPECT_NE(run.out.find(figure), std::string::npos) << figure << "\n" << run.out;
}

// The loan cases feed one another. 10000 at 1 % a month over 12 months gives 100 / (1 - 0.88745) =
// 888.48788, shown as 888.49. That rounded payment is worth slightly more, 10000.02, and as a
// duration it gives 11.99997 months, which truncation turns into 11 months and 0 years. A payment
// of 200 gives 69.66, so 69 months and 5 years. The cost is 12 * 888.48788 - 10000 = 661.85.
INSTANTIATE_TEST_SUITE_P(
    loans, explains,
    ::testing::Values(
        explain_case{
            {"payment", "--amount", "10000", "--rate", "12", "--months", "12"},
            {"M = P * r / (1 - (1 + r)^-n)", "r  rate, a month           = 12 / 1200 = 0.01",
             "(1 + r)^-n                 = 0.8874492252651536",
             "payment                    = 888.4878867834161", "\"$  888.49\""}},
        explain_case{{"payoff", "--payment", "888.49", "--rate", "12", "--months", "12"},
                     {"amount                     = 10000.02", "\"$  10000.02\""}},
        explain_case{{"duration", "--amount", "10000", "--rate", "12", "--payment", "888.49"},
                     {"log10(1 + r)", "(about 11.99997)", "truncated toward zero", "months give 11",
                      "\" 11 months,\"", "\"or   0 years\""}},
        explain_case{{"duration", "--amount", "10000", "--rate", "12", "--payment", "200"},
                     {"= 69.66", "\" 69 months,\"", "\"or   5 years\""}},
        explain_case{{"cost", "--amount", "10000", "--rate", "12", "--months", "12"},
                     {"a duration of its own: 12 months", "payment                    = 888.48788",
                      "cost                       = 661.85", "\"$    661.85\""}}));

// One case a calculator, with the intermediates of its formula.
INSTANTIATE_TEST_SUITE_P(
    investments, explains,
    ::testing::Values(
        explain_case{{"future-value", "--present-value", "1000", "--months", "12", "--rate", "12"},
                     {"(1 + r)^n                  = 1.1268250301319698", "\"is $   1126.83\""}},
        explain_case{
            {"present-value", "--future-value", "1126.83", "--months", "12", "--rate", "12"},
            {"(1 + r)^-n                 = 0.8874492252651536",
             "stored as the investment's present value and capital", "\"is $   1000.00\""}},
        explain_case{
            {"compound-rate", "--present-value", "1000", "--months", "12", "--future-value",
             "1126.83"},
            {"FV / PV                    = 1.12683", "1 / n                      = 0.08333",
             "\"1.00% per month.\"", "\"or, 12.00% per year.\"", "\"12.00\""}},
        explain_case{{"fv-of-deposits", "--contribution", "100", "--rate", "12", "--months", "12"},
                     {"(1 + r)^(n + 1)            = 1.138", "(1 + r)^(n + 1) - r - 1",
                      "\"will produce $   1280.93\""}},
        explain_case{
            {"deposits-for-fv", "--future-value", "1280.93", "--months", "12", "--rate", "12"},
            {"(1 + r)^(n + 1) - r - 1", "\"you must deposit $  100.00 each month.\""}},
        explain_case{{"pv-of-payments", "--contribution", "100", "--months", "12", "--rate", "12"},
                     {"1 - (1 + r)^-n             = 0.11255077473484", "\"is $   1125.51 \""}},
        explain_case{
            {"withdrawals", "--future-value", "10000", "--months", "12", "--rate", "12"},
            {"r / ((1 + r)^n - 1) + r    = 0.0888487886783", "\"withdrawals of $    888.49\""}},
        explain_case{
            {"shrinking-fund", "--contribution", "888.49", "--months", "12", "--rate", "12"},
            {"1 - 1 / (1 + r)^n", "M / r                      = 88849",
             "\"investment of $  10000.02\""}}));

// The rules a calculation goes by on the way.
INSTANTIATE_TEST_SUITE_P(
    rules, explains,
    ::testing::Values(
        // A payment that only just covers the first month's interest never gets past it.
        explain_case{{"duration", "--amount", "10000", "--rate", "12", "--payment", "100"},
                     {"never covers the interest", "duration                   = 9999 months"}},
        // A payment a little above the interest takes longer than the field holds.
        explain_case{
            {"duration", "--amount", "200000", "--rate", "0.01", "--payment", "2"},
            {"more months than the field holds", "duration                   = 9999 months"}},
        explain_case{{"cost", "--amount", "4999.99", "--rate", "12"},
                     {"neither a duration nor a payment", "is 36 months",
                      "n  duration, months        = 36  (read from the field's text \"   36\")"}},
        explain_case{{"cost", "--amount", "5000", "--rate", "12"}, {"is 48 months"}},
        explain_case{{"cost", "--amount", "100000", "--rate", "12", "--months", "-3"},
                     {"is 360 months"}},
        explain_case{{"cost", "--amount", "10000", "--rate", "12", "--payment", "888.49"},
                     {"the duration calculator finds it first", "months give 11",
                      "n  duration, months        = 11", "cost                       = "}},
        explain_case{{"withdrawals", "--future-value", "1200", "--months", "12", "--rate", "0"},
                     {"its limit, FV / n", "contribution               = 100\n"}},
        explain_case{{"withdrawals", "--future-value", "1200", "--months", "0", "--rate", "1"},
                     {"supports no withdrawals", "keeps what it held"}},
        explain_case{{"shrinking-fund", "--contribution", "100", "--months", "12", "--rate", "0"},
                     {"its limit, M * n", "future value               = 1200\n"}},
        explain_case{{"future-value", "--present-value", "1000", "--months", "0", "--rate", "0"},
                     {"(1 + r)^n is 1", "future value               = 1000\n"}},
        explain_case{
            {"future-value", "--present-value", "99999999", "--months", "9999", "--rate", "99.99"},
            {"too large", "\"The answer is too large to show.\""}}));

// The error is a fragment to be found in the error output. Some cases give the whole sentence with
// the option and its range, others only the field's message at its end.
struct refusal_case {
    std::vector<std::string> args;
    std::string error;  // the field's own error text
};

// Does for the refusals what the operator above does for the worked cases: a failure prints the
// arguments.
std::ostream& operator<<(std::ostream& os, const refusal_case& c) {
    for (const auto& a : c.args)
        os << a << ' ';
    return os;
}

class refuses : public ::testing::TestWithParam<refusal_case> {};

// Status 2 stands for input refused on the command line, unlike the status 1 that the register
// tests below expect for a fault of the file. Standard output must stay empty, so that a script
// reading it never takes part of an explanation for a result.
TEST_P(refuses, what_its_form_refuses_with_the_fields_error_and_status_2) {
    const scratch_folder folder;
    const marvo_run run = explain(GetParam().args, folder);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().error), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    forms, refuses,
    ::testing::Values(
        // Left out, the rate is a blank field, which the form refuses: said as not given.
        refusal_case{
            {"payment", "--amount", "10000", "--months", "12"},
            "--rate not given: the payment form takes 0.01 to 99.99: # MUST be > 0 & < 100"},
        refusal_case{
            {"payment", "--amount", "10000", "--months", "12", "--rate", "0"},
            "--rate 0 is refused by the payment form (0.01 to 99.99): # MUST be > 0 & < 100"},
        refusal_case{{"payment", "--amount", "10000", "--rate", "12"}, "# MUST be > 1 & < 10000"},
        refusal_case{{"payment", "--amount", "1000000", "--rate", "12", "--months", "3"},
                     "You must enter a valid value."},
        refusal_case{{"duration", "--amount", "10000", "--rate", "12", "--payment", "99.99"},
                     "# MUST be > interest"},
        refusal_case{{"payoff", "--payment", "100", "--rate", "0.05", "--months", "3"},
                     "# MUST be > 0 & < 100"},
        refusal_case{
            {"compound-rate", "--present-value", "1000", "--months", "1", "--future-value", "2000"},
            "--months 1 is refused by the compound-rate form (2 to 999): # MUST be > 1"},
        refusal_case{{"compound-rate", "--months", "12", "--future-value", "2000"},
                     "# MUST be > $.01"},
        refusal_case{{"pv-of-payments", "--contribution", "1", "--months", "3", "--rate", "99.95"},
                     "# MUST be > 0 & < 100"},
        refusal_case{{"shrinking-fund", "--contribution", "100000", "--months", "3"},
                     "You must enter a valid value."},
        refusal_case{{"future-value", "--months", "10000"}, "You must enter a valid value."},
        // An option the calculator's form does not have.
        refusal_case{{"future-value", "--payment", "3"}, "--payment"}));

// The loan of the register is read through its field texts, as its form shows them: the
// rate of 0.0123456 a month shows as 14.81 and is read back as that.
TEST(explain_from_register, takes_the_loans_fields_as_its_form_shows_them) {
    const scratch_folder folder;
    // Only one loan is filled in here. The others keep what the register starts with, which the
    // last part of this test relies on.
    debt_register r{};
    // Index 2 is the loan that the command line calls --loan 3, since the option counts from 1.
    r.debts[2].amount = 10000;
    // The record holds the rate as a fraction a month: 0.0123456 * 1200 = 14.81472, which the
    // form's two decimals cut to 14.81.
    r.debts[2].rate = 0.0123456;
    r.debts[2].duration = 12;
    // The binary is a process of its own and sees the register only through the file, so it must
    // be written before the first run.
    folder.write(debt_file_name, debt_file_bytes(r));
    const marvo_run run = explain({"payment", "--loan", "3"}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Loan 3 \"UnNamed\" of ./debt.mrv"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("= 14.81  (read from the field's text \"14.81\")"), std::string::npos)
        << run.out;
    // The calculation itself must start from the rounded 14.81. Working from the stored 0.0123456
    // would give a payment that differs from the one the form gives.
    EXPECT_NE(run.out.find("= 14.81 / 1200 = "), std::string::npos);

    // An option given beside --loan takes the place of that one field.
    const marvo_run typed = explain({"payment", "--loan", "3", "--rate", "12"}, folder);
    // With the rate replaced by 12, the record's amount of 10000 and its 12 months are still used,
    // so the payment is the same one as in the first loan case, digit for digit.
    EXPECT_NE(typed.out.find("payment                    = 888.4878867834161"), std::string::npos)
        << typed.out;

    // A field of the record that its form refuses is the record's, not an option's: a fault
    // of the file, status 1.
    const marvo_run empty = explain({"payment", "--loan", "4"}, folder);
    // Loan 4 was never filled in, so its rate is 0, below the form's least of 0.01.
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("marvo: the record's rate, 0, is refused by the payment form (0.01 "
                             "to 99.99): # MUST be > 0 & < 100; give --rate in its place"),
              std::string::npos)
        << empty.err;
}

// The folder is left empty on purpose. The message has to name the file and the ways out of it,
// and the status is 1 because the arguments themselves are in order.
TEST(explain_from_register, a_missing_register_is_named_with_status_1) {
    const scratch_folder folder;
    const marvo_run run = explain({"future-value", "--investment", "2"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(
                  "marvo: invest.mrv does not exist (save the investments from the program first, "
                  "or give --dir or --invest)"),
              std::string::npos)
        << run.err;
}

}  // namespace

namespace {

// The JSON holds the lines of the text, each value that is a number as that number.
TEST(explain_json, holds_the_texts_lines_and_its_figures_as_numbers) {
    scratch_folder folder;
    const std::vector<std::string> args{"payment", "--amount", "10000", "--rate",
                                        "12",      "--months", "12"};
    // The same arguments are run twice, differing only in the format, so whatever the JSON holds
    // can be checked against the text.
    std::vector<std::string> json_args = args;
    json_args.insert(json_args.end(), {"--format", "json"});
    const marvo_run text = explain(args, folder);
    const marvo_run json = explain(json_args, folder);
    ASSERT_EQ(json.status, 0) << json.err;
    const auto doc = read_json(json.out);
    // The parse result is dereferenced on the next line, so the test must stop here when the
    // output is not valid JSON.
    ASSERT_TRUE(doc) << json.out;
    const std::vector<json_value>& lines = (*doc)["lines"].items;
    // Guards the lines[0] below, which would be undefined on an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["kind"].text, "heading");
    // A search backwards from position 0 can match only at the very start, so this checks that the
    // text output begins with the heading on a line of its own.
    EXPECT_EQ(text.out.rfind(lines[0]["text"].text + "\n", 0), 0u);
    // Without this flag the loop would pass even if no line matched, as its checks run only on a
    // payment value.
    bool payment_seen = false;
    for (const json_value& line : lines) {
        if (line["kind"].text != "value" || line["label"].text != "payment")
            continue;
        payment_seen = true;
        EXPECT_EQ(line["value"].type, json_value::kind::number);
        // The comparison is exact on purpose: the printed number must have enough digits to read
        // back as the very double that the formula gives. Printing fewer digits, or multiplying
        // and dividing in another order, could fail it by the last bit.
        EXPECT_EQ(line["value"].number, 10000 * 0.01 / (1 - std::pow(1.01, -12)));
        // The text must show the same figure with the same digits, so neither format rounds on its
        // own.
        EXPECT_NE(text.out.find("payment                    = " + full(line["value"].number)),
                  std::string::npos);
    }
    EXPECT_TRUE(payment_seen) << json.out;
    // A step worked out is its result with the formula; the screen's text, with its format.
    const auto line_labelled = [&](const std::string& label) {
        // Returns the first line with the label. If none has it, the failure is recorded and an
        // empty value comes back, so the remaining checks still run instead of ending the test.
        for (const json_value& line : lines)
            if (line["label"].text == label)
                return line;
        ADD_FAILURE() << "no line " << label << " in " << json.out;
        return json_value{};
    };
    const json_value monthly = line_labelled("r  rate, a month");
    EXPECT_EQ(monthly["value"].number, 12.0 / 1200.0);
    EXPECT_EQ(monthly["formula"].text, "12 / 1200");
    const json_value shown = line_labelled("as the screen shows it");
    EXPECT_EQ(shown["value"].text, "$  888.49");
    // The format pads the figure to 8 characters: 888.49 takes 6, so two blanks stand between the
    // dollar sign and the digits in the value checked above.
    EXPECT_EQ(shown["format"].text, "$%#8.2lf");
    EXPECT_EQ(explain({"payment", "--format", "csv"}, folder).status, 2);
}

// Every explanation fits an 80-column terminal, its longest rules and screen texts too.
class fits_80_columns : public ::testing::TestWithParam<std::vector<std::string>> {};

// The size of a line is its count of bytes, so a character that takes several bytes in UTF-8 would
// count for more than its one column.
TEST_P(fits_80_columns, every_line) {
    const scratch_folder folder;
    const marvo_run run = explain(GetParam(), folder);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : lines_of(run.out))
        EXPECT_LE(line.size(), 80U) << line;
}

// The cases aim at long lines. A cost with a payment and no duration has to work the duration out
// first. A payment of 10.01 is one cent above the first month's interest of 1000 * 0.01 = 10. The
// last case takes the amount, rate and months to large values together, which makes for wide
// figures.
INSTANTIATE_TEST_SUITE_P(
    explain, fits_80_columns,
    ::testing::Values(std::vector<std::string>{"cost", "--amount", "10000", "--rate", "12",
                                               "--payment", "888.49"},
                      std::vector<std::string>{"duration", "--amount", "1000", "--rate", "12",
                                               "--payment", "10.01"},
                      std::vector<std::string>{"withdrawals", "--future-value", "1000", "--rate",
                                               "5", "--months", "12"},
                      std::vector<std::string>{"shrinking-fund", "--contribution", "100", "--rate",
                                               "5", "--months", "12"},
                      std::vector<std::string>{"deposits-for-fv", "--future-value", "99999999",
                                               "--rate", "99.99", "--months", "9999"}));

}  // namespace
