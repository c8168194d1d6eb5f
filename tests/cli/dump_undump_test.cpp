// `marvo dump` and `marvo undump` from the real binary: the kind told by name or --kind, the
// text written back byte for byte, refusals that write nothing, and files kept unless forced.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "run_marvo.hpp"
#include "scratch_folder.hpp"
#include "shell/color_scheme.hpp"

namespace {

using bytes = std::vector<std::uint8_t>;

// Besides one loan at index 4, which the text calls record 5, the bytes carry two things that no
// field shows: a stray byte inside the first name's space and one byte after the last record. A
// dump that printed only field values would lose both, so the round trip below depends on them
// being there.
bytes some_debts() {
    debt_register r{};
    r.debts[4].amount = 10000;
    r.debts[4].rate = 0.01;
    r.debts[4].duration = 12;
    const auto file = debt_file_bytes(r);
    bytes b(file.begin(), file.end());
    b[10] = 0xAB;       // after the first name's NUL
    b.push_back(0x42);  // past the last record
    return b;
}

// Each file goes through dump, is saved as text and comes back through undump; the bytes must
// match exactly. The invest file is three bytes short and filled with 0x7F, so its last record is
// cut off and its names have no NUL to end them. The colors file is built from the scheme
// icolors_at_start.
TEST(dump_undump, a_dumped_file_is_written_back_byte_for_byte) {
    const scratch_folder folder;
    const struct {
        std::string name;
        bytes file;
        std::string first_line;
    } files[] = {
        {"debt.mrv", some_debts(), "kind debt"},
        {"invest.mrv", bytes(invest_file_size - 3, 0x7F), "kind invest"},
        {"icolors.mrv",
         [] {
             const auto b = color_file_bytes(icolors_at_start);
             return bytes(b.begin(), b.end());
         }(),
         "kind colors"},
    };
    for (const auto& f : files) {
        folder.write(f.name, f.file);
        const marvo_run dump = run_marvo(MARVO_BINARY, {"dump", f.name}, folder.path);
        ASSERT_EQ(dump.status, 0) << dump.err;
        // The dump is given no --kind here, so the first line shows that the kind was told from
        // the file's name.
        EXPECT_EQ(dump.out.substr(0, dump.out.find('\n')), f.first_line);
        folder.write(f.name + ".txt", bytes(dump.out.begin(), dump.out.end()));
        // back.mrv is the target in every pass, so from the second pass on it already exists and
        // undump would refuse it without --force.
        const marvo_run undump = run_marvo(
            MARVO_BINARY, {"undump", f.name + ".txt", "-o", "back.mrv", "--force"}, folder.path);
        ASSERT_EQ(undump.status, 0) << undump.err;
        EXPECT_EQ(folder.read("back.mrv"), f.file) << f.name;
    }
}

// Status 2 answers a command line that leaves the kind open, status 1 a path that cannot be
// dumped. The same bytes are dumped twice under a name that says nothing, first without --kind and
// then with it.
TEST(dump_undump, the_kind_comes_from_the_name_or_from_kind) {
    const scratch_folder folder;
    folder.write("old-loans.bin", some_debts());
    const marvo_run untold = run_marvo(MARVO_BINARY, {"dump", "old-loans.bin"}, folder.path);
    EXPECT_EQ(untold.status, 2);
    EXPECT_NE(untold.err.find("cannot tell what old-loans.bin holds from its name; give --kind"),
              std::string::npos)
        << untold.err;
    const marvo_run told =
        run_marvo(MARVO_BINARY, {"dump", "old-loans.bin", "--kind", "debt"}, folder.path);
    EXPECT_EQ(told.status, 0) << told.err;
    // Index 4 is printed as record 5, and the monthly rate 0.01 is annotated as 0.01 x 12 x 100 =
    // 12.00 % a year.
    EXPECT_NE(told.out.find(
                  "record 5\n  name \"UnNamed\"\n  amount 10000\n  rate 0.01  # 12.00 % a year\n"),
              std::string::npos)
        << told.out;
    // The name debt.mrv settles the kind by itself, so the missing file is what fails here.
    const marvo_run missing = run_marvo(MARVO_BINARY, {"dump", "debt.mrv"}, folder.path);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("marvo: debt.mrv does not exist"), std::string::npos);
    // With --kind given, the folder is refused for being a folder and not for an unknown kind. The
    // option also stands before the path here, so both orders are covered.
    const marvo_run folder_named =
        run_marvo(MARVO_BINARY, {"dump", "--kind", "debt", "."}, folder.path);
    EXPECT_EQ(folder_named.status, 1);
    EXPECT_EQ(folder_named.err, "marvo: . is a folder; name a file to dump\n");
}

TEST(dump_undump, a_text_it_cannot_read_names_its_line_and_writes_nothing) {
    const scratch_folder folder;
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "marvo: bad.txt:1: expected 'kind debt', 'kind invest' or 'kind colors'"},
        {"kind colors\n  border 7\n  borderbkgrnd x\n",
         "marvo: bad.txt:3: expected 'borderbkgrnd WHOLE NUMBER'"},
    };
    for (const auto& c : cases) {
        folder.write("bad.txt", bytes(c.text.begin(), c.text.end()));
        const marvo_run run =
            run_marvo(MARVO_BINARY, {"undump", "bad.txt", "-o", "ucolors.mrv"}, folder.path);
        EXPECT_EQ(run.status, 1);
        // rfind from position 0 matches only at the start, so this pins the beginning of the
        // message and leaves the rest of it open.
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.path / "ucolors.mrv"));
    }
}

TEST(dump_undump, an_existing_file_is_kept_unless_forced) {
    const scratch_folder folder;
    const std::string text = "kind debt\n";  // no records: an empty file
    folder.write("empty.txt", bytes(text.begin(), text.end()));
    const bytes mine{1, 2, 3};
    folder.write("debt.mrv", mine);
    const marvo_run kept =
        run_marvo(MARVO_BINARY, {"undump", "empty.txt", "-o", "debt.mrv"}, folder.path);
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("debt.mrv is already there and was left as it is; give --force"),
              std::string::npos)
        << kept.err;
    EXPECT_EQ(folder.read("debt.mrv"), mine);
    // Forcing replaces the whole content: the text has no records, so none of the three old bytes
    // may remain.
    const marvo_run forced =
        run_marvo(MARVO_BINARY, {"undump", "empty.txt", "-o", "debt.mrv", "--force"}, folder.path);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(folder.read("debt.mrv"), bytes{});
}

// The warning names the text, its line and the record, and the file is written all the
// same, as the text says: status 0.
TEST(dump_undump, a_rate_no_form_takes_is_told_and_written_as_the_text_says) {
    const scratch_folder folder;
    debt_register r{};
    std::snprintf(r.debts[1].name.data(), r.debts[1].name.size(), "Car loan");
    const auto file = debt_file_bytes(r);
    folder.write("debt.mrv", bytes(file.begin(), file.end()));
    std::string text = run_marvo(MARVO_BINARY, {"dump", "debt.mrv"}, folder.path).out;
    const std::string rate_line = "  rate 0  # 0.00 % a year\n";
    // Every untouched record prints the same rate line, so the search starts at record 2; from the
    // top it would find record 1's line and change the wrong loan.
    const std::size_t at = text.find(rate_line, text.find("record 2\n"));
    // Stops the test here, since replace at npos would throw.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, rate_line.size(), "  rate 7.9\n");
    folder.write("loans.txt", bytes(text.begin(), text.end()));
    const marvo_run run =
        run_marvo(MARVO_BINARY, {"undump", "loans.txt", "-o", "debt.mrv", "--force"}, folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    // The 9480 in the message is 7.9 x 12 x 100, the monthly figure taken as a yearly percentage.
    EXPECT_EQ(run.err,
              "marvo: warning: loans.txt:16: record 2 (\"Car loan\"), rate 7.9: a monthly rate "
              "above 1 (9480 % a year), which no form takes; for 7.9 % a year write 'rate 7.9 "
              "%'\n");
    // The register is loaded again from the written file, so the check below sees what undump
    // stored and not the rate r started with.
    apply_debt_file_bytes(r, folder.read("debt.mrv"));
    EXPECT_EQ(r.debts[1].rate, 7.9);
}

}  // namespace
