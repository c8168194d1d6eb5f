// --debt FILE and --invest FILE: a register kept as a dump's text (in git, say) serves every
// command as the binary file does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// Runs the built program on registers given by --debt and --invest and checks its status, output
// and errors. Each test starts from kept_registers, which writes the binary files and then has the
// program dump them to texts beside them. The parameterised cases swap the placeholders DEBT and
// INVEST for real paths and run in another folder, so the options alone lead to a register. Other
// tests feed the standard input through a shell. Refusals are told apart by status: 1 when what is
// read is no register, 2 when the options clash or ask for a loan that is not there.
struct source_case {
    const char* what;
    std::vector<std::string> args;  // the --debt and --invest options are added
};

// GoogleTest prints a parameter through this operator; without it a failing case would show as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const source_case& c) {
    return os << c.what;
}

// The registers in a folder apart, as binary files and as their dumps' texts.
struct kept_registers {
    // The folders are declared below but are ready before this body runs. The binary files must be
    // written first, because the dumps are made from them.
    kept_registers() {
        debt_register loans;
        // Slots are put by index from 0, while --loan and --investment count from 1, so "Car" is
        // loan 1. The rate is monthly: 0.005 is 6 % a year.
        put_loan(loans, 0, "Car", 5000, 0.005, 300, 0.5);
        put_loan(loans, 1, "Card", 800, 0.015, 60);
        investment_register invests;
        put_investment(invests, 0, "Fund", 2000, 0.004, 100);
        write_registers(folder, loans, invests);
        dump_into(debt_file_name, "loans.txt");
        dump_into(invest_file_name, "savings.txt");
    }
    // Runs in the register folder, so the bare file name is enough. A failed dump is recorded, but
    // the constructor goes on and stores whatever was printed.
    void dump_into(const char* file, const char* text) const {
        const marvo_run run = run_marvo(MARVO_BINARY, {"dump", file}, folder.path);
        EXPECT_EQ(run.status, 0) << run.err;
        folder.write(text, std::vector<std::uint8_t>(run.out.begin(), run.out.end()));
    }
    scratch_folder folder;
    scratch_folder elsewhere;  // the commands run here, where no register is
};

// The body is empty because the base class supplies GetParam. The plain TESTs of the same name
// form a suite apart, since the instantiated one carries the prefix every_command.
class register_sources : public ::testing::TestWithParam<source_case> {};

// No output is spelled out here: the run on the binary files sets what is expected, and the run on
// the texts has to match it.
TEST_P(register_sources, a_text_and_a_binary_register_give_the_same_output) {
    const kept_registers kept;
    // DEBT and INVEST stand for the files each run names.
    const auto run_with = [&](const std::string& debt, const std::string& invest) {
        // A fresh copy for each run, so that the placeholders are still there for the second one.
        std::vector<std::string> args = GetParam().args;
        // Only a whole argument in capitals is replaced: in 'chart invest --invest INVEST' the
        // last word changes, and the subject and the option stay.
        for (std::string& arg : args)
            arg = arg == "DEBT" ? debt : arg == "INVEST" ? invest : arg;
        return run_marvo(MARVO_BINARY, args, kept.elsewhere.path);
    };
    const std::string dir = kept.folder.path.string() + "/";
    const marvo_run binary = run_with(dir + debt_file_name, dir + invest_file_name);
    const marvo_run text = run_with(dir + "loans.txt", dir + "savings.txt");
    // If the reference run fails, comparing with it says nothing, so the test stops here.
    ASSERT_EQ(binary.status, 0) << binary.err;
    EXPECT_EQ(text.status, 0) << text.err;
    // Two empty outputs would compare equal; this keeps them from passing.
    EXPECT_FALSE(binary.out.empty());
    // The two runs name different files, so explain's output cannot be compared whole. The comma
    // after the path pins where the file name ends, and either name will do because each explain
    // case gives a single option.
    if (GetParam().args[0] == "explain") {
        // The note names the file it read; everything else is the same.
        EXPECT_TRUE(text.out.find(dir + "loans.txt,") != std::string::npos ||
                    text.out.find(dir + "savings.txt,") != std::string::npos)
            << text.out;
    } else {
        EXPECT_EQ(text.out, binary.out);
    }
    EXPECT_EQ(text.err, binary.err);
}

// The first string labels the case, and the command has to come first in the arguments, because
// the test looks at args[0] to spot explain.
INSTANTIATE_TEST_SUITE_P(
    every_command, register_sources,
    ::testing::Values(
        source_case{
            "schedule_networth",
            {"schedule", "networth", "--months", "24", "--debt", "DEBT", "--invest", "INVEST"}},
        source_case{"schedule_csv", {"schedule", "debt", "--format", "csv", "--debt", "DEBT"}},
        source_case{"chart", {"chart", "invest", "--months", "36", "--invest", "INVEST"}},
        source_case{"compare_payoff", {"compare-payoff", "--extra", "50", "--debt", "DEBT"}},
        source_case{"explain_loan",
                    {"explain", "payment", "--loan", "1", "--months", "24", "--debt", "DEBT"}},
        source_case{"explain_investment",
                    {"explain", "future-value", "--investment", "1", "--months", "24", "--invest",
                     "INVEST"}}));

// - is the standard input, as for dump: a dump piped in serves as its file does.
TEST(register_sources, a_dash_reads_the_register_from_the_standard_input) {
    const kept_registers kept;
    // Redirection needs a shell. The program's path travels in the environment and is quoted as
    // "$MARVO", so a path with spaces stays one word.
    const auto shell = [&](const std::string& line) {
        return run_marvo("/bin/sh", {"-c", line}, kept.folder.path, {"MARVO=" MARVO_BINARY});
    };
    const marvo_run named = shell("\"$MARVO\" schedule debt --months 24 --debt loans.txt");
    const marvo_run piped = shell("\"$MARVO\" schedule debt --months 24 --debt - < loans.txt");
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, named.out);
    // The standard input can be read through only once, so two options claiming it are refused,
    // whatever it holds.
    const marvo_run both = shell("\"$MARVO\" schedule networth --debt - --invest - < loans.txt");
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--debt - and --invest - cannot both read the standard input"),
              std::string::npos)
        << both.err;
}

struct other_kind_case {
    const char* what;
    const char* option;
    const char* file;  // in the folder of the kept registers
    // Begins with a space because the test joins it straight after the file's path, and has no
    // newline because the test adds it.
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const other_kind_case& c) {
    return os << c.what;
}

class another_kind : public ::testing::TestWithParam<other_kind_case> {};

// The file named is another of the program's files: said so, with the option it is for.
TEST_P(another_kind, is_refused_by_what_it_is) {
    const kept_registers kept;
    const other_kind_case& c = GetParam();
    // Each case writes all of these files but names just one. This one has filler for its content;
    // the expected message goes by its 26 bytes.
    kept.folder.write("ucolors.mrv", std::vector<std::uint8_t>(26, 1));
    kept.folder.write("marvo.hlp", std::string_view{"%debt\nThe loans.\n*END*\n"});
    kept.folder.write("notes.txt", std::string_view{"Car 5000\nCard 800\n"});
    kept.folder.write("empty.mrv", std::string_view{});
    // One byte past the register's 1480 is the least excess there can be, hence the 1481 in the
    // message.
    std::vector<std::uint8_t> long_file(debt_file_size + 1, 0);
    kept.folder.write("long.mrv", long_file);
    const std::string file = (kept.folder.path / c.file).string();
    const marvo_run run = run_marvo(
        MARVO_BINARY,
        {"schedule", std::string(c.option) == "--debt" ? "debt" : "invest", c.option, file},
        kept.elsewhere.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The whole error stream is compared, so the path has to come back as it was given and no
    // second line may follow.
    EXPECT_EQ(run.err, "marvo: " + file + c.error + "\n");
}

// A case's file has to be one that kept_registers or the test body writes.
INSTANTIATE_TEST_SUITE_P(
    debt_and_invest, another_kind,
    ::testing::Values(
        other_kind_case{"investments_text_for_loans", "--debt", "savings.txt",
                        " is a dump of the investments, not of the loans; give it with --invest"},
        other_kind_case{
            "investments_register_for_loans", "--debt", invest_file_name,
            " holds 2400 bytes, as the investments register does, not the loans; give it with "
            "--invest"},
        other_kind_case{
            "loans_register_for_investments", "--invest", debt_file_name,
            " holds 1480 bytes, as the loans register does, not the investments; give it with "
            "--debt"},
        other_kind_case{
            "colour_file_for_loans", "--debt", "ucolors.mrv",
            " holds 26 bytes, as a colour file does; name the loans register or its dump"},
        other_kind_case{"help_file_for_loans", "--debt", "marvo.hlp",
                        " is a help file: give --debt the loans register or its dump"},
        other_kind_case{"text_for_investments", "--invest", "notes.txt",
                        " is a text that is not a dump (a dump begins 'kind invest'): give "
                        "--invest the investments register or its dump"},
        other_kind_case{"empty_file_for_loans", "--debt", "empty.mrv",
                        " is empty: give --debt the loans register or its dump"},
        other_kind_case{"longer_than_the_register", "--debt", "long.mrv",
                        " is a file of 1481 bytes, more than the 1480 of the loans register: "
                        "give --debt the loans register or its dump"}));

// The standard input is refused as a file is, by what it holds, and named as what it is;
// so is the folder's own register, with what to do about it.
TEST(register_sources, what_is_no_register_is_refused_wherever_it_comes_from) {
    const kept_registers kept;
    // The statement case below gives no option, so it picks up this empty register from the folder
    // it runs in.
    kept.elsewhere.write(debt_file_name, std::string_view{});
    const auto shell = [&](const std::string& line) {
        return run_marvo("/bin/sh", {"-c", line}, kept.elsewhere.path, {"MARVO=" MARVO_BINARY});
    };
    // The bare echo sends one newline, which is enough to count as a text and not as empty input.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"\"$MARVO\" schedule debt --debt - < /dev/null",
         "the standard input is empty: give --debt the loans register or its dump"},
        {"echo | \"$MARVO\" schedule debt --debt -",
         "the standard input is a text that is not a dump (a dump begins 'kind debt'): give "
         "--debt the loans register or its dump"},
        {"\"$MARVO\" statement",
         "debt.mrv is empty: save the loans from the program, or give --dir or --debt"},
    };
    for (const auto& c : cases) {
        const marvo_run run = shell(c.line);
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_EQ(run.out, "") << c.line;
        EXPECT_EQ(run.err, std::string("marvo: ") + c.error + "\n") << c.line;
    }
}

// A text with records left out holds fewer loans; --loan names one it does not hold.
TEST(register_sources, a_loan_the_register_does_not_hold_is_said_so) {
    const kept_registers kept;
    const std::vector<std::uint8_t> text = kept.folder.read("loans.txt");
    std::string two(text.begin(), text.end());
    // Cuts from the third record to the end, leaving records 1 and 2. The dump writes unused slots
    // too, so there is a record 3 to find although two loans were put.
    two.erase(two.find("record 3"));
    kept.folder.write("two.txt", std::vector<std::uint8_t>(two.begin(), two.end()));
    const marvo_run run = run_marvo(
        MARVO_BINARY, {"explain", "payment", "--loan", "3", "--debt", "two.txt"}, kept.folder.path);
    // The file itself reads well; it is the option's number that is wrong, hence 2 and not 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("marvo: two.txt has no loan 3 (it holds 2)"), std::string::npos)
        << run.err;
}

}  // namespace
