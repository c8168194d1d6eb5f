// Names read from the register files, as every command that prints one shows it: no byte
// of a name reaches the terminal as a control, and columns after a name stay in place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace {

// ESC with a sequence after it, CR, LF, TAB, DEL and a byte that cannot start a character.
constexpr const char* hostile = "E\x1b[2J\r\n\t\x7f\xffZ";
const std::string hostile_shown = "E\\x1b[2J\\x0d\\x0a\\x09\\x7f\\xffZ";

// A byte the terminal would act on, other than the line ends the command writes itself.
bool holds_raw_control(const std::string& text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\n') || b == 0x7F || b == 0xFF)
            return true;
    }
    return false;
}

struct name_case {
    const char* what;
    std::vector<std::string> args;
    int status;
};

std::ostream& operator<<(std::ostream& os, const name_case& c) {
    return os << c.what;
}

class shows_names : public ::testing::TestWithParam<name_case> {};

TEST_P(shows_names, escaped_as_dump_writes_them) {
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, hostile, 100, 0.001, 50);  // paid off in month 3
    investment_register invests;
    put_investment(invests, 0, hostile, 1000, 0.01, 10);
    write_registers(folder, loans, invests);
    const marvo_run run = run_marvo(MARVO_BINARY, GetParam().args, folder.path, {"LANG=C.UTF-8"});
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    const std::string all = run.out + run.err;
    EXPECT_FALSE(holds_raw_control(all)) << all;
    EXPECT_NE(all.find(hostile_shown), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    every_command, shows_names,
    ::testing::Values(
        name_case{"schedule_event", {"schedule", "debt", "--months", "3"}, 0},
        name_case{"schedule_csv_note", {"schedule", "debt", "--months", "3", "--format", "csv"}, 0},
        name_case{"compare_payoff_table", {"compare-payoff"}, 0},
        name_case{"explain_loan", {"explain", "payment", "--loan", "1", "--months", "12"}, 0},
        name_case{"explain_investment", {"explain", "future-value", "--investment", "1"}, 0},
        name_case{"name_given_back_in_an_error",
                  {"schedule", "debt", "--loans", std::string(hostile) + "Q"},
                  2},
        name_case{"paid_off_item_in_an_error", {"schedule", "debt", "--paid-off", hostile}, 2},
        // Words of the line and file names are shown as names are.
        name_case{"file_name_in_an_error", {"dump", std::string(hostile) + ".mrv"}, 1},
        name_case{"word_of_the_line_in_an_error", {hostile}, 2},
        name_case{"folder_named_in_what_init_wrote", {"init", hostile}, 0}));

// Padding counts the columns shown: an escaped name and one of wide characters keep the
// figures after them in their columns.
TEST(shows_names, padding_counts_what_is_shown) {
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, hostile, 100, 0.001, 50);
    put_loan(loans, 1, "Caf\xc3\xa9 \xe6\x97\xa5", 100, 0.0, 100);  // é, and a wide 日
    write_registers(folder, loans);
    const marvo_run run =
        run_marvo(MARVO_BINARY, {"compare-payoff"}, folder.path, {"LANG=C.UTF-8"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GE(lines.size(), 8U) << run.out;
    EXPECT_EQ(lines[6], "  " + hostile_shown + "   " + "           2           2           2");
    EXPECT_EQ(lines[7], "  Caf\xc3\xa9 \xe6\x97\xa5" + std::string(25, ' ') +
                            "           1           1           1");
}

// A right-to-left override in a name would turn the figures after it around ("Loan Paid
// Off: 34.63098 tnemyap wen"); every output shows it as bytes, or in JSON as \u202e, and
// no output holds it raw.
TEST(shows_names, a_bidi_override_is_shown_and_never_obeyed_in_text_csv_json_and_the_page) {
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, "Car\xe2\x80\xaeloan", 1000, 0.01, 100);  // paid off in month 11
    put_loan(loans, 1, "Big", 5000, 0.01, 100);
    investment_register invests;
    investment& fund = put_investment(invests, 0,
                                      "Fund\xe2\x80\xae"
                                      "1",
                                      1000, 0.01, 10);
    fund.tax_status = 't';
    write_registers(folder, loans, invests);
    const std::string shown = "Car\\xe2\\x80\\xaeloan";
    const std::string fund_shown =
        "Fund\\xe2\\x80\\xae"
        "1";
    const struct {
        std::vector<std::string> args;
        std::string holds;
    } runs[] = {
        {{"schedule", "debt", "--months", "12"}, "Loan Paid Off: " + shown + ", new payment"},
        {{"schedule", "debt", "--months", "12", "--format", "csv"},
         "\"Loan Paid Off: " + shown + ", new payment 100.00\""},
        {{"statement", "--loans", "1"}, shown + ": $1000.00 at 12 % a year"},
        {{"statement", "--loans", "1", "--format", "csv"}, "\n" + shown + ",month,1,"},
        {{"statement", "--loans", "1", "--format", "json"}, "\"loan\":\"Car\\u202eloan\""},
        {{"compare-payoff", "--format", "json"}, "Car\\u202eloan"},
        {{"report", "--months", "12"}, "<th scope=\"row\" class=\"name\">" + shown + "</th>"},
        {{"compare-payoff"}, "  " + shown + " "},
        // An investment's name, in the what-if's table and in its verdict.
        {{"what-if", "deferral", "--months", "12"}, "\n" + fund_shown + " "},
        {{"what-if", "deferral", "--months", "12", "--format", "csv"}, "\n" + fund_shown + ","},
        {{"what-if", "deferral", "--months", "12", "--format", "json"},
         "\"Holding\":\"Fund\\u202e"
         "1\""},
    };
    for (const auto& r : runs) {
        const marvo_run run = run_marvo(MARVO_BINARY, r.args, folder.path, {"LANG=C.UTF-8"});
        EXPECT_EQ(run.status, 0) << r.args[0] << ": " << run.err;
        EXPECT_NE(run.out.find(r.holds), std::string::npos) << r.args[0] << ": " << run.out;
        EXPECT_EQ(run.out.find("\xe2\x80\xae"), std::string::npos) << r.args[0];
    }
}

// The events' notes in JSON carry the name as the JSON writer escapes any string (a
// control byte and the override as \uXXXX, a byte that is no UTF-8 as U+FFFD), so that a
// JSON reader gets the name back; CSV and text keep the terminal's \xHH.
TEST(shows_names, json_notes_carry_the_name_as_json_escapes_it_and_csv_as_the_terminal) {
    scratch_folder folder;
    debt_register loans;
    const char* name = "Car\xe2\x80\xae\x01\xffloan";
    put_loan(loans, 0, name, 1000, 0.01, 100);  // paid off in month 11
    put_loan(loans, 1, "Big", 5000, 0.01, 100);
    investment_register invests;
    put_investment(invests, 0, name, 10000, 0.01, 10).tax_status = 't';  // advised at once
    write_registers(folder, loans, invests);
    // The name as a JSON reader decodes it, and as the terminal shows it.
    const std::string decoded = "Car\xe2\x80\xae\x01\xef\xbf\xbdloan";
    const std::string shown = "Car\\xe2\\x80\\xae\\x01\\xffloan";
    const struct {
        std::string schedule;
        std::string note;  // with the name as the reader gets it
    } cases[] = {
        {"debt", "Loan Paid Off: %s, new payment 100.00"},
        {"invest", "Tax Deferral Advisory: %s (interest)"},
    };
    const auto with_name = [](std::string note, const std::string& n) {
        return note.replace(note.find("%s"), 2, n);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schedule);
        const std::vector<std::string> args{"schedule",   c.schedule, "--months", "12",
                                            "--tax-rate", "50",       "--format"};
        std::vector<std::string> json_args = args, csv_args = args;
        json_args.push_back("json");
        csv_args.push_back("csv");
        const marvo_run json = run_marvo(MARVO_BINARY, json_args, folder.path, {"LANG=C.UTF-8"});
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_NE(json.out.find("Car\\u202e\\u0001\\ufffdloan"), std::string::npos) << json.out;
        EXPECT_EQ(json.out.find("\\\\x"), std::string::npos) << "no terminal escapes in JSON";
        // Python's JSON reader gives back every note of an event, one a line, in UTF-8.
        folder.write("rows.json", std::vector<std::uint8_t>(json.out.begin(), json.out.end()));
        const std::string notes_file = (folder.path / "notes.txt").string();
        const std::string read_notes =
            "python3 -c 'import json,sys; rows=json.load(open(sys.argv[1])); "
            "sys.stdout.buffer.write(b\"\".join(r[\"note\"].encode()+b\"\\n\" for r in rows "
            "if r[\"note\"].startswith((\"Loan\",\"Tax\"))))' " +
            (folder.path / "rows.json").string() + " > " + notes_file;
        ASSERT_EQ(std::system(read_notes.c_str()), 0);
        std::ifstream notes_in(notes_file, std::ios::binary);
        const std::string notes{std::istreambuf_iterator<char>(notes_in), {}};
        EXPECT_NE(notes.find(with_name(c.note, decoded)), std::string::npos) << notes;
        const marvo_run csv = run_marvo(MARVO_BINARY, csv_args, folder.path, {"LANG=C.UTF-8"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        EXPECT_NE(csv.out.find(with_name(c.note, shown)), std::string::npos) << csv.out;
    }
}

// Where the locale's characters are not UTF-8, a byte above 127 is no character of it.
TEST(shows_names, outside_utf8_every_byte_above_127_is_escaped) {
    scratch_folder folder;
    debt_register loans;
    put_loan(loans, 0, "Caf\xc3\xa9", 100, 0.0, 100);
    write_registers(folder, loans);
    const marvo_run run =
        run_marvo(MARVO_BINARY, {"compare-payoff"}, folder.path, {"LANG=C", "LC_ALL=C"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  Caf\\xc3\\xa9 "), std::string::npos) << run.out;
}

}  // namespace
