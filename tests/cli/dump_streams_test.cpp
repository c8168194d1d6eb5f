// `dump` and `undump` with the standard streams, missing files, names that say another
// kind, short files, and a file that appears while the text is read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli_text.hpp"
#include "loans/debt_file.hpp"
#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace {

using bytes = std::vector<std::uint8_t>;

bytes two_loans() {
    debt_register r{};
    r.debts[0].amount = 1000;
    r.debts[1].amount = 250.5;
    const auto file = debt_file_bytes(r);
    return {file.begin(), file.end()};
}

// The command as a shell line, so that its standard streams can be redirected.
marvo_run shell(const scratch_folder& folder, const std::string& line) {
    return run_marvo("/bin/sh", {"-c", line}, folder.path, {"MARVO=" MARVO_BINARY});
}

TEST(dump_streams, a_dash_is_the_standard_input_of_dump_and_the_output_of_undump) {
    const scratch_folder folder;
    folder.write("debt.mrv", two_loans());
    const marvo_run named = run_marvo(MARVO_BINARY, {"dump", "debt.mrv"}, folder.path);
    ASSERT_EQ(named.status, 0) << named.err;

    const marvo_run piped = shell(folder, "\"$MARVO\" dump - --kind debt < debt.mrv");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, named.out);
    const marvo_run untold = shell(folder, "\"$MARVO\" dump - < debt.mrv");
    EXPECT_EQ(untold.status, 2);
    EXPECT_NE(untold.err.find("cannot tell what the standard input holds; give --kind"),
              std::string::npos)
        << untold.err;

    const marvo_run back = shell(folder, "\"$MARVO\" dump debt.mrv | \"$MARVO\" undump - -o -");
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.err, "");
    EXPECT_EQ(bytes(back.out.begin(), back.out.end()), two_loans());
    EXPECT_FALSE(std::filesystem::exists(folder.path / "-"));
}

// The command with its standard output on a terminal of its own: what reached that
// terminal, what it said on standard error (a pipe) and its status.
marvo_run with_output_on_a_terminal(const scratch_folder& folder,
                                    const std::vector<std::string>& args) {
    marvo_run run;
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    int err_pipe[2];
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0 ||
        ::pipe(err_pipe) != 0)
        return run;
    const std::string side = ::ptsname(terminal);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int out = ::open(side.c_str(), O_WRONLY);
        ::dup2(out, 1);
        ::dup2(err_pipe[1], 2);
        if (::chdir(folder.path.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(MARVO_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(MARVO_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(err_pipe[1]);
    run.err = run_marvo_detail::drain(err_pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    run.out = run_marvo_detail::drain(terminal);
    return run;
}

// The file's bytes, its names among them, would drive the terminal.
TEST(dump_streams, undump_writes_no_binary_file_to_a_terminal) {
    const scratch_folder folder;
    folder.write("debt.mrv", two_loans());
    const marvo_run text = run_marvo(MARVO_BINARY, {"dump", "debt.mrv"}, folder.path);
    folder.write("loans.txt", bytes(text.out.begin(), text.out.end()));
    const marvo_run run = with_output_on_a_terminal(folder, {"undump", "loans.txt", "-o", "-"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "marvo: the standard output is a terminal, and the file is binary: redirect it "
              "(-o - > FILE) or give -o FILE; nothing was written\n");
}

// A device that never ends and a stream larger than any dump's text are refused, not read
// without end.
TEST(dump_streams, undump_reads_no_text_without_end) {
    const scratch_folder folder;
    const marvo_run device =
        run_marvo(MARVO_BINARY, {"undump", "/dev/zero", "-o", "x.mrv"}, folder.path);
    EXPECT_EQ(device.status, 1);
    EXPECT_EQ(device.err, "marvo: /dev/zero is a device, not a file; nothing was written\n");
    const marvo_run stream =
        shell(folder, "head -c 1048577 /dev/zero | \"$MARVO\" undump - -o x.mrv");
    EXPECT_EQ(stream.status, 1);
    EXPECT_EQ(stream.err,
              "marvo: the standard input is larger than 1 MiB: not the text of a dump; nothing "
              "was written\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "x.mrv"));
}

TEST(dump_streams, a_file_that_is_not_there_is_said_so_with_status_1) {
    const scratch_folder folder;
    const marvo_run run = run_marvo(MARVO_BINARY, {"dump", "old-loans.bin"}, folder.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marvo: old-loans.bin does not exist; name a file to dump\n");
}

TEST(dump_streams, a_name_of_another_kind_and_a_short_file_are_told_before_writing) {
    const scratch_folder folder;
    folder.write("debt.mrv", two_loans());
    const marvo_run text = run_marvo(MARVO_BINARY, {"dump", "debt.mrv"}, folder.path);
    ASSERT_EQ(text.status, 0);
    // The first two records alone: the text up to the third.
    const std::string two = text.out.substr(0, text.out.find("record 3"));
    folder.write("two.txt", bytes(two.begin(), two.end()));

    const marvo_run run =
        run_marvo(MARVO_BINARY, {"undump", "two.txt", "-o", "invest.mrv"}, folder.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines_of(run.err),
              (std::vector<std::string>{
                  "marvo: warning: invest.mrv is named as the invest file, but the text is of the "
                  "debt file",
                  "marvo: warning: the text holds 148 bytes of the 1480 of the debt file; "
                  "invest.mrv gets the short file, which the program reads as far as it goes"}));
    const bytes whole = two_loans();
    EXPECT_EQ(folder.read("invest.mrv"), bytes(whole.begin(), whole.begin() + 148));
}

// The check that no file is there comes before the text is read; a file that appears while
// it is read is kept all the same.
TEST(dump_streams, a_file_that_appears_while_the_text_is_read_is_kept) {
    const scratch_folder folder;
    folder.write("debt.mrv", two_loans());
    // More comment than a pipe holds: the writer cannot get past it before marvo reads.
    const marvo_run run = shell(
        folder,
        "{ \"$MARVO\" dump debt.mrv; yes '# padding' | head -c 300000; echo mine > new.mrv; } | "
        "\"$MARVO\" undump - -o new.mrv");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("new.mrv appeared while the text was read and was left as it is"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder.read("new.mrv"), (bytes{'m', 'i', 'n', 'e', '\n'}));
}

}  // namespace
