// `marvo simulate`, run as the real binary: the same bytes on any number of threads and a
// pinned digest of a small run, no spread printing the schedule's own figures, a history's
// cycles, the header, the text's width, and the failures of options and returns tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/frame/shown_name.hpp"
#include "cli/report/html_text.hpp"
#include "cli/report/money_text.hpp"
#include "cli/simulate/sha256.hpp"
#include "cli_text.hpp"
#include "json_value.hpp"
#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace {

// Runs `marvo simulate` in a scratch folder and checks what it prints. SetUp fills the folder with
// the example files; marvo() puts "simulate" in front of the options, and out_of() adds that the
// run succeeds with an empty stderr, so the tests of failures call marvo() itself. Expected
// figures come from literals or from `schedule` over the same folder, which a return spread of 0
// has to reproduce. The report's page is held against simulate's own CSV. The digests rest on
// sha256_hex, which the last test checks by itself.
class simulate_test : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running. The tests name the example's
        // returns.csv and plan.txt without writing them.
        ASSERT_EQ(run_marvo(MARVO_BINARY, {"init", "--example"}, folder.path).status, 0);
    }
    marvo_run marvo(std::vector<std::string> args) const {
        args.insert(args.begin(), "simulate");
        return run_marvo(MARVO_BINARY, args, folder.path);
    }
    std::string out_of(const std::vector<std::string>& args) const {
        const marvo_run run = marvo(args);
        // EXPECT and not ASSERT: a fatal assertion returns no value, so it cannot stand in a
        // function that returns a string. After a failed run the test goes on with whatever was
        // printed.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return run.out;
    }
    scratch_folder folder;
};

TEST_F(simulate_test, prints_the_same_bytes_on_one_thread_and_on_every_core) {
    const std::vector<std::string> args{
        "networth", "--months", "60",       "--paths", "700",           "--seed", "99",
        "--floor",  "15000",    "--format", "json",    "--correlation", "0.4"};
    std::vector<std::string> one = args, five = args;
    one.insert(one.end(), {"--threads", "1"});
    five.insert(five.end(), {"--threads", "5"});
    const std::string all = out_of(args);
    EXPECT_EQ(out_of(one), all);
    EXPECT_EQ(out_of(five), all);
    // Another seed draws other paths.
    std::vector<std::string> other = args;
    // Element 6 is the value after --seed, which is element 5; an option put in before it would
    // move the index.
    other[6] = "100";
    EXPECT_NE(out_of(other), all);
}

TEST_F(simulate_test, gives_a_small_run_the_digest_it_had_when_its_draws_were_fixed) {
    // A change of the generator, its seeding or the transforms changes these bytes (as
    // would a change of the investment schedule's arithmetic: then pin the new digest).
    const std::string csv =
        out_of({"invest", "--months", "24", "--paths", "64", "--seed", "7", "--format", "csv"});
    // The digest covers the whole CSV, header and line ends included, so a change of wording or
    // number format alters it as much as a change of the draws.
    EXPECT_EQ(sha256_hex(csv), "95de90ce29b0dab90bbca94a4885772b763e4d547ee196dcb4304cd1dba65481")
        << csv;
}

TEST_F(simulate_test, with_no_spread_prints_the_schedules_own_year_end_figures) {
    for (const char* schedule : {"invest", "networth"}) {
        const std::vector<std::string> rows =
            lines_of(out_of({schedule, "--returns", "lognormal:0", "--months", "36", "--paths", "5",
                             "--tax-rate", "28", "--format", "csv"}));
        const marvo_run plain = run_marvo(
            MARVO_BINARY,
            {"schedule", schedule, "--months", "36", "--tax-rate", "28", "--format", "csv"},
            folder.path);
        ASSERT_EQ(plain.status, 0) << plain.err;
        // The schedule's Net Worth (and the investment schedule's Capital) at months 12,
        // 24 and 36, by the CSV's own columns.
        std::vector<std::string> year_ends;
        for (const std::string& line : lines_of(plain.out)) {
            // Field 0 is the kind of row and field 1 its month. Asking for "month" keeps out rows
            // of another kind that carry the same month number.
            const std::vector<std::string> f = csv_fields_of(line);
            if (f[0] == "month" && (f[1] == "12" || f[1] == "24" || f[1] == "36"))
                year_ends.push_back(line);
        }
        ASSERT_EQ(year_ends.size(), 3U);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::vector<std::string> f = csv_fields_of(rows[r]);
            // Row 0 is the header, and each figure takes three rows, one a year end: rows 1, 2 and
            // 3 give 0, 1 and 2 (months 12, 24 and 36), and row 4 starts the next figure at 0
            // again.
            const std::size_t year = (r - 1) % 3;
            // Where the schedule's CSV holds the figure, counting the kind as field 0: Capital is
            // field 3, the other figure field 2.
            const std::size_t column = f[0] == "Capital" ? 3 : 2;
            const std::string expected = csv_fields_of(year_ends[year])[column];
            // Every percentile and the median path are that one figure.
            for (std::size_t k = 3; k <= 8; ++k)
                EXPECT_EQ(f[k], expected) << schedule << ": " << rows[r];
        }
    }
}

TEST_F(simulate_test, replays_a_six_row_history_as_four_cycles_of_a_three_year_plan) {
    folder.write("six.csv",
                 "year,stock,bond,cpi\n1990,10,4,2\n1991,-20,4,3\n1992,5,4,1\n1993,30,4,4\n"
                 "1994,0,4,2\n1995,12,4,5\n");
    // A cycle starts at each row that still has three years of table from it on: 1990, 1991, 1992
    // and 1993, so 6 - 3 + 1 = 4.
    const std::string text = out_of({"invest", "--months", "36", "--returns", "history:six.csv"});
    EXPECT_NE(text.find("simulate invest: 4 cycles, one a start row, 36 months"), std::string::npos)
        << text;
    // The digest is of the table's bytes, so this literal has to stay equal to the text written to
    // six.csv above, its last newline included.
    EXPECT_NE(text.find("  sha256 " + sha256_hex(std::string(
                                          "year,stock,bond,cpi\n1990,10,4,2\n1991,-20,4,3\n"
                                          "1992,5,4,1\n1993,30,4,4\n1994,0,4,2\n1995,12,4,5\n"))),
              std::string::npos)
        << text;
    // Six yearly rows cover 72 months, so month 73 has no row. The table is at fault and not the
    // options, hence status 1.
    const marvo_run short_table =
        marvo({"invest", "--months", "73", "--returns", "history:six.csv"});
    EXPECT_EQ(short_table.status, 1);
    EXPECT_NE(short_table.err.find("history:six.csv is shorter than 73 months"), std::string::npos)
        << short_table.err;
}

TEST_F(simulate_test, states_its_header_and_keeps_its_text_within_80_columns) {
    const std::string text = out_of({"networth", "--paths", "300", "--floor", "100000",
                                     "--inflation", "3", "--returns", "bootstrap:returns.csv"});
    const std::string drawn = out_of({"invest", "--paths", "300", "--floor", "60000", "--months",
                                      "30", "--inflation", "3", "--correlation", "0.123456"});
    const std::string assumed = out_of({"invest", "--paths", "10", "--months", "12"});
    // Width is counted in columns and not in bytes: the en dash of an interval is three bytes in
    // UTF-8 but takes one column, so line.size() could refuse a line that fits.
    for (const std::string& output : {text, drawn, assumed})
        for (const std::string& line : lines_of(output))
            EXPECT_LE(shown_width(line), 80U) << line;
    // Neither --seed nor --months was given, so 1 and 360 are the defaults, as is the block=1
    // looked for next.
    EXPECT_NE(text.find("300 paths, seed 1, 360 months"), std::string::npos) << text;
    EXPECT_NE(text.find("bootstrap:returns.csv,block=1"), std::string::npos);
    EXPECT_NE(text.find("pointwise percentiles"), std::string::npos);
    EXPECT_NE(text.find(" of 300 ("), std::string::npos);
    EXPECT_NE(text.find("The month the failed paths failed in, by percentile:\n  5 %: "),
              std::string::npos)
        << text;

    // Every path held: the interval's low end in as many decimals as keep it below 100.
    const std::string all_held = out_of(
        {"invest", "--paths", "10000", "--months", "12", "--floor", "-1000", "--threads", "4"});
    // With one decimal the low end, 99.96, would round to 100.0 and read the same as the high end,
    // so a second decimal is expected there alone.
    EXPECT_NE(all_held.find("  10000 of 10000 (100.0 %, 95 % interval 99.96\u2013100.0 %)"),
              std::string::npos)
        << all_held;

    EXPECT_NE(assumed.find("lognormal:15 (the default), an assumption"), std::string::npos)
        << assumed;
    const std::optional<json_value> json =
        read_json(out_of({"invest", "--paths", "10", "--months", "12", "--format", "json"}));
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["returns"]["source"].text, "lognormal:15");
    EXPECT_TRUE((*json)["returns"]["assumed"].truth);
    EXPECT_EQ((*json)["paths"].number, 10);
    EXPECT_EQ((*json)["version"].text, MARVO_VERSION);
}

// One run that has to fail. The args follow "simulate" and must not be empty, as the failure
// messages print the last of them. Status 2 goes with options that are wrong in themselves, status
// 1 with a returns table that is absent or cannot be used. The message is a part of stderr, not
// the whole.
struct refusal {
    std::vector<std::string> args;
    int status;
    std::string message;
};

TEST_F(simulate_test, refuses_what_it_cannot_run_and_says_what_to_give) {
    folder.write("gap.csv", "year,stock,bond,cpi\n1990,1,2,3\n1992,1,2,3\n");
    folder.write("again.csv", "year,stock,bond,cpi\n1990,1,2,3\n1990,1,2,3\n");
    folder.write("loss.csv", "year,stock,bond,cpi\n1990,-100,2,3\n");
    folder.write("word.csv", "year,stock,bond,cpi\n1990,1,two,3\n");
    // With a month column the rows go on by month: after 1990,12 comes 1991,1, so the row 1991,2
    // leaves one out.
    folder.write("month.csv", "year,month,stock,bond,cpi\n1990,12,1,2,3\n1991,2,1,2,3\n");
    folder.write("head.csv", "year,stocks,bonds,inflation\n1990,1,2,3\n");
    folder.write("empty.csv", "year,stock,bond,cpi\n");
    const std::vector<refusal> cases{
        {{"debt"}, 2, "simulate runs invest or networth"},
        {{"networth", "--extra", "100"}, 2, "--extra is paid in the debt schedule alone"},
        {{"invest", "--start", "2027-01"}, 2, "--start dates no figure of simulate"},
        {{"invest", "--paths", "0"}, 2, "--paths is outside 1 to 1000000"},
        {{"invest", "--returns", "normal:15"}, 2, "is not a source"},
        {{"invest", "--returns", "lognormal:-1"}, 2, "a yearly per cent, 0 to 100"},
        {{"invest", "--correlation", "1.5"}, 2, "--correlation is outside 0 to 1"},
        {{"invest", "--asset", "1=bond"}, 2, "--asset chooses a column of a returns table"},
        {{"invest", "--returns", "history:returns.csv", "--correlation", "0.5"},
         2,
         "--correlation is for lognormal returns"},
        {{"invest", "--returns", "history:returns.csv", "--asset", "Nobody=bond"},
         2,
         "no investment taking part is named Nobody"},
        {{"invest", "--returns", "history:returns.csv", "--asset", "1=120%"},
         2,
         "a per cent of stocks 0 to 100"},
        {{"invest", "--returns", "bootstrap:returns.csv,block=0"}, 2, "1 to 100"},
        {{"invest", "--returns", "history:returns.csv,block=2"}, 2, "it takes no block"},
        {{"invest", "--returns", "history:none.csv"}, 1, "none.csv"},
        {{"invest", "--returns", "history:gap.csv"},
         1,
         "gap.csv line 3: each row must be the year after the row before (1991 expected)"},
        {{"invest", "--returns", "history:again.csv"}, 1, "again.csv line 3: each row must be"},
        {{"invest", "--returns", "history:loss.csv"}, 1, "loss.csv line 2: stock -100"},
        {{"invest", "--returns", "history:word.csv"}, 1, "bond \"two\" is not a number"},
        {{"invest", "--returns", "history:month.csv"}, 1, "(1991,1 expected)"},
        {{"invest", "--returns", "history:head.csv"}, 1, "head.csv line 1: the first line"},
        {{"invest", "--returns", "history:empty.csv"}, 1, "the table has no rows"},
    };
    for (const refusal& c : cases) {
        const marvo_run run = marvo(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args.back() << ": " << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(simulate_test, fails_a_path_in_the_first_month_a_withdrawal_of_the_plan_runs_short) {
    // The sample plan withdraws 4000.00 a month from 2040 on, which the brokerage account
    // cannot keep up: with no spread every path is the schedule, short first where it is.
    const marvo_run plain =
        run_marvo(MARVO_BINARY, {"schedule", "networth", "--plan", "plan.txt"}, folder.path);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::size_t first = plain.out.find("the first month ");
    ASSERT_NE(first, std::string::npos) << plain.out;
    // The text searched for is 16 characters long, so the number starts at first + 16. stoi stops
    // at the first character after the digits, and to_string gives back the bare month.
    const std::string month = std::to_string(std::stoi(plain.out.substr(first + 16)));
    const std::string text =
        out_of({"networth", "--plan", "plan.txt", "--returns", "lognormal:0", "--paths", "20"});
    // With no spread the 20 paths are alike, so the count can be 0 or 20 and nothing between, and
    // the failing month is the same at each percentile.
    EXPECT_NE(text.find("The plan held (every withdrawal met in full) in\n  0 of 20 (0.0 %"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("5 %: " + month + "   25 %: " + month), std::string::npos) << text;

    // A withdrawal the account always meets holds on every path, and a floor joins the rule.
    {
        // The inner block closes the stream at its end, which writes the buffered text to disk
        // before the binary below reads small.txt.
        std::ofstream small(folder.path / "small.txt");
        small << "start 2027-01\n2030-01 withdraw invest \"Brokerage account\" 1.00\n";
    }
    const std::string held = out_of({"networth", "--plan", "small.txt", "--returns", "lognormal:0",
                                     "--paths", "20", "--floor", "-1000000"});
    EXPECT_NE(held.find("The plan held (every withdrawal met in full, Capital never below "
                        "-1000000.00) in\n  20 of 20 (100.0 %"),
              std::string::npos)
        << held;
}

TEST_F(simulate_test, gives_the_report_a_fan_chart_of_the_figures_simulate_prints) {
    const marvo_run page = run_marvo(
        MARVO_BINARY, {"report", "--months", "36", "--simulate", "lognormal:0", "-o", "-"},
        folder.path);
    ASSERT_EQ(page.status, 0) << page.err;
    const std::vector<std::string> csv = lines_of(
        out_of({"networth", "--months", "36", "--returns", "lognormal:0", "--format", "csv"}));
    const std::vector<std::string> year3 = csv_fields_of(csv[3]);
    ASSERT_EQ(year3[2], "36");
    const double median = std::stod(year3[5]);
    EXPECT_NE(
        page.out.find("after 3 years the median Net Worth is " + html_escaped(money_text(median))),
        std::string::npos);
    const std::string cell = ">" + html_escaped(money_text(median)) + "</td>";
    const std::size_t section = page.out.find("<section id=\"simulation\">");
    // The searches below go on from this position, because the same median also stands earlier in
    // the page and must not count for the section.
    ASSERT_NE(section, std::string::npos);
    EXPECT_NE(page.out.find("<svg id=\"fan-chart\"", section), std::string::npos);
    EXPECT_NE(page.out.find(cell, section), std::string::npos) << cell;
    // Page one answers with the same figures, and links to the section.
    const std::size_t answer = page.out.find("Simulated returns");
    // This also catches an answer that is not there: find then gives npos, the largest size_t,
    // which is not below section, and the substr below would throw on it.
    ASSERT_LT(answer, section);
    const std::string sentence = page.out.substr(answer, page.out.find("</", answer) - answer);
    EXPECT_NE(page.out.find("href=\"#simulation\""), std::string::npos);
    EXPECT_NE(page.out.find("in nine of ten paths, the median " + html_escaped(money_text(median)),
                            answer),
              std::string::npos)
        << sentence;

    const marvo_run plain =
        run_marvo(MARVO_BINARY, {"report", "--months", "36", "-o", "-"}, folder.path);
    EXPECT_EQ(plain.out.find("id=\"simulation\""), std::string::npos);
}

TEST(sha256, matches_the_standards_vectors_and_every_padding_boundary) {
    struct case_ {
        std::string message;
        const char* digest;
    };
    // Padding adds one byte and an eight-byte length, and a block is 64 bytes. So 55 bytes just
    // fit one block (55 + 9 = 64), the 56 of the third message need a second, and 64 fill a block
    // and leave the padding to the next. With 1000 bytes, 15 full blocks (960) leave 40 for the
    // last.
    const std::vector<case_> cases{
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000, 'a'),
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const case_& c : cases)
        EXPECT_EQ(sha256_hex(c.message), c.digest) << c.message.size() << " bytes";
}

}  // namespace
