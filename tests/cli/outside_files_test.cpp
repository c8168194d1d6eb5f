// The command line on files an attacker or an accident leaves: folders it may not search,
// loops of links, FIFOs and devices, files too large, the user's own files beside the
// registers, other copies saving at once, and output that cannot be written. Each is one
// line naming the file, at once, and the statuses say what happened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "register_fixture.hpp"
#include "run_marvo.hpp"

namespace fs = std::filesystem;

namespace {

using bytes = std::vector<std::uint8_t>;

// marvo as a user without the superuser's power to enter any folder, where setpriv can
// take it away; as any other user, marvo itself.
marvo_run run_as_a_user(const std::vector<std::string>& args, const fs::path& cwd) {
    // setpriv is needed on the superuser's branch alone, so an ordinary user can run these tests
    // where it is not installed.
    if (::geteuid() != 0)
        return run_marvo(MARVO_BINARY, args, cwd);
    // When the superuser runs a program, it gets what the inheritable and bounding sets hold
    // between them, so both capabilities must leave both sets; left in either one, they would come
    // back. The bare -- ends setpriv's own options, so that a --dir meant for marvo is not taken
    // by setpriv.
    std::vector<std::string> wrapped{"--inh-caps=-dac_override,-dac_read_search",
                                     "--bounding-set=-dac_override,-dac_read_search", "--",
                                     MARVO_BINARY};
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    return run_marvo("/usr/bin/setpriv", wrapped, cwd);
}

// What is said after the warnings that come before any write (a short text, a name of
// another kind).
std::string after_warnings(std::string err) {
    // The search for a newline also keeps the loop finite. Without it, a last warning with no
    // newline would give npos + 1, which is 0, so erase would remove nothing and the same warning
    // would match again. Such a warning stays in the result and fails the caller's check.
    while (err.starts_with("marvo: warning: ") && err.find('\n') != std::string::npos)
        err.erase(0, err.find('\n') + 1);
    return err;
}

// Checks for status 1 and one complete line, with leading warnings set aside. The failure text
// shows the whole of run.err, warnings included. starting is a prefix without "marvo: ", so a
// message may go on after it.
void expect_one_line(const marvo_run& run, const std::string& starting, const char* what) {
    const std::string err = after_warnings(run.err);
    EXPECT_EQ(run.status, 1) << what << ": " << run.err;
    // rfind from position 0 can match nowhere but at the start, so this is a test of the prefix.
    EXPECT_EQ(err.rfind("marvo: " + starting, 0), 0u) << what << ": " << run.err;
    // The first newline must be the last character, which refuses both a second line and a missing
    // line end. Empty output would pass here, since npos equals 0 - 1, but the prefix check above
    // has failed by then.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << what << ": " << run.err;
}

// Three folders by two commands give six runs. The checks are EXPECTs, which do not leave the
// test, so the mode of the locked folder is put back after the loop even when one of them fails.
TEST(outside_files, a_dir_that_cannot_be_searched_looped_or_too_long_is_one_line_and_status_1) {
    const scratch_folder folder;
    fs::create_directory(folder.path / "locked");
    write_registers(folder, debt_register{});
    // The register is moved in before the mode becomes 0, because afterwards an ordinary user
    // could not enter the folder to put it there.
    fs::rename(folder.path / "debt.mrv", folder.path / "locked" / "debt.mrv");
    ::chmod((folder.path / "locked").c_str(), 0);
    // The link's target is its own name, so looking it up leads back to itself until the system
    // gives up.
    fs::create_symlink("loop", folder.path / "loop");
    // 10000 characters is beyond what Linux takes for one name (255 bytes) or a whole path (4096),
    // so the lookup fails whatever the folder holds.
    const std::string long_name(10000, 'd');
    const struct {
        std::string dir;
        std::string starting;
    } cases[] = {
        {"locked", "locked/debt.mrv cannot be opened: Permission denied"},
        {"loop", "loop/debt.mrv is a loop of symbolic links"},
        {long_name, long_name + "/debt.mrv cannot be opened: File name too long"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"schedule", "explain"}) {
            const std::vector<std::string> args =
                std::string(command) == "schedule"
                    ? std::vector<std::string>{"schedule", "debt", "--dir", c.dir}
                    : std::vector<std::string>{"explain", "payment", "--loan", "1", "--dir", c.dir};
            // The locked case depends on run_as_a_user: with its full powers the superuser would
            // open the register in spite of mode 0.
            expect_one_line(run_as_a_user(args, folder.path), c.starting, command);
        }
    }
    ::chmod((folder.path / "locked").c_str(), 0700);
}

// Opening a FIFO that has no writer normally blocks, and the two devices have no end, so a command
// that simply opened and read its input would hang here and not fail.
TEST(outside_files, undump_of_a_fifo_a_device_or_a_file_over_16_mib_is_refused_at_once) {
    const scratch_folder folder;
    ASSERT_EQ(::mkfifo((folder.path / "text.fifo").c_str(), 0600), 0);
    std::string big = "kind debt\n";
    // 20 << 20 is 20971520 bytes, or 20 MiB, against the 1 MiB the message gives as the limit.
    // resize keeps the "kind debt" line in front, so the text begins as a good dump does and its
    // size is what refuses it.
    big.resize(20 << 20, '#');
    folder.write("big.txt", bytes(big.begin(), big.end()));
    const struct {
        std::string text;
        std::string starting;
    } cases[] = {
        {"text.fifo", "text.fifo is a FIFO, not a file; nothing was written"},
        {"/dev/zero", "/dev/zero is a device, not a file; nothing was written"},
        {"/dev/urandom", "/dev/urandom is a device, not a file; nothing was written"},
        {"big.txt", "big.txt is larger than 1 MiB: not the text of a dump; nothing was written"},
    };
    for (const auto& c : cases) {
        const marvo_run run =
            run_marvo(MARVO_BINARY, {"undump", c.text, "-o", "debt.mrv"}, folder.path);
        expect_one_line(run, c.starting, c.text.c_str());
        // Looking after each case shows which input left a file behind, and confirms that the next
        // run starts without a debt.mrv.
        EXPECT_FALSE(fs::exists(folder.path / "debt.mrv"));
    }
    expect_one_line(run_marvo(MARVO_BINARY, {"dump", "/dev/zero", "--kind", "debt"}, folder.path),
                    "/dev/zero is a device, not a file", "dump");
    // The standard input, which may be anything, stops being read past what a dump's text
    // can hold.
    for (const char* input : {"/dev/zero", "big.txt"}) {
        // The shell is there for the redirection, which an argument list cannot express. A lone -
        // as the text's name stands for the standard input, and the messages call it that.
        const marvo_run run = run_marvo(
            "/bin/sh", {"-c", std::string(MARVO_BINARY) + " undump - -o debt.mrv < " + input},
            folder.path);
        // On the standard input /dev/zero is refused for its size, not as a device as it is when
        // named. The reading itself has to stop at the limit, since this input never ends.
        expect_one_line(run,
                        "the standard input is larger than 1 MiB: not the text of a dump; "
                        "nothing was written",
                        input);
        EXPECT_FALSE(fs::exists(folder.path / "debt.mrv"));
    }
    folder.write("empty.txt", bytes{'k', 'i', 'n', 'd', ' ', 'd', 'e', 'b', 't', '\n'});
    // The same command with a ten-byte text must succeed, which shows that the two refusals above
    // come from the size and not from reading the standard input.
    const marvo_run small = run_marvo(
        "/bin/sh", {"-c", std::string(MARVO_BINARY) + " undump - -o debt.mrv < empty.txt"},
        folder.path);
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_TRUE(fs::exists(folder.path / "debt.mrv"));
}

TEST(outside_files, undump_never_replaces_a_fifo_or_a_device_even_when_forced) {
    const scratch_folder folder;
    folder.write("empty.txt", bytes{'k', 'i', 'n', 'd', ' ', 'd', 'e', 'b', 't', '\n'});
    ASSERT_EQ(::mkfifo((folder.path / "debt.mrv").c_str(), 0600), 0);
    // The FIFO stands at the output name itself, while the device is reached through a link, so
    // the link's target has to be looked at too.
    fs::create_symlink("/dev/null", folder.path / "invest.mrv");
    for (const std::string name : {"debt.mrv", "invest.mrv"}) {
        const marvo_run run =
            run_marvo(MARVO_BINARY, {"undump", "empty.txt", "-o", name, "--force"}, folder.path);
        // The prefix stops at "is a" so that it fits both the FIFO and the device.
        expect_one_line(run, name + " is a", name.c_str());
    }
    EXPECT_TRUE(fs::is_fifo(folder.path / "debt.mrv"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A save that renamed a new file into place would leave /dev/null alone and still destroy the
    // link, so the link is checked apart from its target.
    EXPECT_EQ(fs::read_symlink(folder.path / "invest.mrv"), "/dev/null");
}

// Sorted, because a directory is listed in no set order and the callers compare whole lists.
// Hidden files are included, so a leftover temporary file shows up whatever its name.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(outside_files, the_users_own_files_beside_the_registers_survive_every_save) {
    const scratch_folder folder;
    // Each name is that of a file marvo keeps, a dot and six characters, the shape mkstemp gives
    // to temporary files. A save that cleared away leftovers by that pattern would take these with
    // them.
    const std::vector<std::string> users_own{"debt.mrv.backup", "debt.mrv.2023v1",
                                             "marvo.hlp.mynote", "ucolors.mrv.Ab12Cd"};
    for (const std::string& name : users_own)
        folder.write(name, bytes{'m', 'i', 'n', 'e'});
    folder.write("empty.txt", bytes{'k', 'i', 'n', 'd', ' ', 'd', 'e', 'b', 't', '\n'});
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"init", "--force"}, folder.path).status, 0);
    ASSERT_EQ(
        run_marvo(MARVO_BINARY, {"undump", "empty.txt", "-o", "debt.mrv"}, folder.path).status, 0);
    // This second save finds debt.mrv already there, so replacing a file is covered as well as
    // making one.
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"undump", "empty.txt", "-o", "debt.mrv", "-f"}, folder.path)
                  .status,
              0);
    for (const std::string& name : users_own)
        EXPECT_EQ(folder.read(name), (bytes{'m', 'i', 'n', 'e'})) << name;
    // The whole list is compared, the four files of the user and seven others, so one stray
    // temporary file is enough to fail the test.
    std::vector<std::string> expected = users_own;
    expected.insert(expected.end(), {"debt.mrv", "empty.txt", "ucolors.mrv", "dcolors.mrv",
                                     "icolors.mrv", "marvo.hlp", "marvo.ndx"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(folder.path), expected);
}

TEST(outside_files, three_copies_undumping_one_register_at_once_all_succeed_and_it_stays_whole) {
    const scratch_folder folder;
    for (int w = 0; w < 3; ++w) {
        debt_register r{};
        // Both the slot and the balance depend on w: v0 holds 1000 in the first slot, v1 holds
        // 2000 in the second, v2 holds 3000 in the third. The three files therefore differ, and a
        // mixture of two can be told from any of them.
        put_loan(r, w, "Loan", 1000.0 * (w + 1), 0.01, 100);
        folder.write("v" + std::to_string(w) + ".mrv", debt_file_bytes(r));
        // The texts are marvo's own dumps of these registers. The script counts on undump turning
        // each one back into the very bytes of its .mrv file.
        ASSERT_EQ(run_marvo("/bin/sh",
                            {"-c", std::string(MARVO_BINARY) + " dump --kind debt v" +
                                       std::to_string(w) + ".mrv > v" + std::to_string(w) + ".txt"},
                            folder.path)
                      .status,
                  0);
    }
    // debt.mrv must exist before the script starts, or the watcher could look before the first
    // save, and cat's complaint would land in run.err.
    fs::copy_file(folder.path / "v0.mrv", folder.path / "debt.mrv");
    // Each loop prints a line for a save that failed; the watcher one for a torn file.
    const std::string script =
        "for w in 0 1 2; do (for i in $(seq 100); do '" + std::string(MARVO_BINARY) +
        "' undump v$w.txt -o debt.mrv --force > /dev/null || echo failed; done) & done; "
        "for i in $(seq 300); do cat debt.mrv > seen; cmp -s seen v0.mrv || cmp -s seen v1.mrv || "
        "cmp -s seen v2.mrv || echo torn; done; wait; rm seen";
    // Three loops of 100 saves run beside 300 looks. Each look copies debt.mrv to seen first, so
    // that the three comparisons judge one state; compared directly, the file could change between
    // them and seem torn. The wait lets the last save end before the folder is listed.
    const marvo_run run = run_marvo("/bin/sh", {"-c", script}, folder.path);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(names_in(folder.path),
              (std::vector<std::string>{"debt.mrv", "v0.mrv", "v0.txt", "v1.mrv", "v1.txt",
                                        "v2.mrv", "v2.txt"}));
}

// No command writes over what it reads in the same run, nor over the folder's own files,
// by their names or through another name: one line, status 1, every file as it was.
TEST(outside_files, no_command_writes_over_a_file_it_reads_or_one_of_the_folders_own) {
    const scratch_folder folder;
    // The example registers give the report something to read and the dump below a debt.mrv to
    // work from.
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"init", "--example"}, folder.path).status, 0);
    const marvo_run dump = run_marvo(MARVO_BINARY, {"dump", "debt.mrv"}, folder.path);
    folder.write("loans.txt", dump.out);
    fs::create_symlink("debt.mrv", folder.path / "alias.html");
    fs::create_directory(folder.path / "other");
    const struct {
        std::vector<std::string> args;
        const char* starting;
    } cases[] = {
        {{"report", "-o", "debt.mrv"}, "debt.mrv is the loans register: "},
        {{"report", "-o", "alias.html"}, "alias.html is debt.mrv, the loans register: "},
        {{"report", "-o", "ucolors.mrv"}, "ucolors.mrv is a colour file: "},
        {{"report", "--debt", "loans.txt", "-o", "loans.txt"},
         "loans.txt is the file --debt reads: "},
        {{"report", "-o", "other/invest.mrv"}, "other/invest.mrv is named as the investments "},
        {{"undump", "loans.txt", "-o", "loans.txt", "--force"},
         "loans.txt is the text undump reads: "},
        {{"undump", "loans.txt", "-o", "marvo.hlp", "--force"}, "marvo.hlp is the help text: "},
    };
    // is_regular_file follows links, so alias.html is recorded with the bytes of debt.mrv, while
    // the folder other is left out.
    std::map<std::string, std::vector<std::uint8_t>> before;
    for (const std::string& name : folder.names())
        if (fs::is_regular_file(folder.path / name))
            before[name] = folder.read(name);
    for (const auto& c : cases) {
        const marvo_run run = run_marvo(MARVO_BINARY, c.args, folder.path);
        expect_one_line(run, c.starting, c.args[2].c_str());
        // Compared after each case and not once at the end, so a change is reported beside the
        // command that made it.
        for (const auto& [name, was] : before)
            EXPECT_EQ(folder.read(name), was) << name << " after " << c.args[2];
        // This file did not exist when the contents were recorded, so its absence needs a check of
        // its own. A register's name is refused as the report's output even in another folder.
        EXPECT_FALSE(fs::exists(folder.path / "other" / "invest.mrv"));
    }
    // undump's own work, a register from its dump, goes on.
    const marvo_run restore =
        run_marvo(MARVO_BINARY, {"undump", "loans.txt", "-o", "debt.mrv", "--force"}, folder.path);
    EXPECT_EQ(restore.status, 0) << restore.err;
}

TEST(outside_files, undump_to_a_full_output_says_the_file_was_written_and_only_the_report_not) {
    const scratch_folder folder;
    folder.write("empty.txt", bytes{'k', 'i', 'n', 'd', ' ', 'd', 'e', 'b', 't', '\n'});
    // Each write to /dev/full fails with "No space left on device", so the register can be saved
    // while the report of it cannot be printed.
    const marvo_run run = run_marvo(
        "/bin/sh", {"-c", std::string(MARVO_BINARY) + " undump empty.txt -o debt.mrv > /dev/full"},
        folder.path);
    // Status 1 does not mean here that nothing was written: the message says what was, and
    // debt.mrv stays in place.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(after_warnings(run.err),
              "marvo: wrote debt.mrv (debt, 0 bytes), but this report of it could not be written "
              "to the standard output: No space left on device\n");
    EXPECT_TRUE(fs::exists(folder.path / "debt.mrv"));
}

// What init would write over is looked at first: a FIFO in place of any of its files, a
// colour file or a register among them, stops it before it writes anything, and is never
// called the user's colours or a register.
TEST(outside_files, init_refuses_a_fifo_in_place_of_any_of_its_files_before_writing_anything) {
    // One help text, one colour file and one register, each in a fresh folder, so that the FIFO is
    // the sole thing init finds there.
    for (const char* name : {"marvo.hlp", "dcolors.mrv", "debt.mrv"}) {
        const scratch_folder folder;
        ASSERT_EQ(::mkfifo((folder.path / name).c_str(), 0600), 0);
        const marvo_run run = run_marvo(MARVO_BINARY, {"init", "--example"}, folder.path);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.err, "marvo: ./" + std::string(name) +
                               " is a FIFO, not a file; it was left as it is, and nothing was "
                               "written\n");
        EXPECT_EQ(run.out, "") << name;
        // The FIFO's name alone must remain. Had init checked each file just before writing it,
        // those earlier in its order would be here too.
        EXPECT_EQ(folder.names(), std::vector<std::string>{name});
    }
}

// An installed tree of its own, whose data folder holds a FIFO in place of a default file.
TEST(outside_files, init_from_a_data_folder_with_a_fifo_refuses_it_at_once) {
    // The copied program must take its defaults from the share/marvo beside its own bin; the path
    // in the message below shows that it looked in this tree.
    const scratch_folder tree;
    fs::create_directories(tree.path / "bin");
    fs::create_directories(tree.path / "share" / "marvo");
    fs::copy_file(MARVO_BINARY, tree.path / "bin" / "marvo");
    for (const char* name : {"ucolors.mrv", "dcolors.mrv", "icolors.mrv", "marvo.hlp"})
        fs::copy_file(fs::path(MARVO_DATA_DIR) / name, tree.path / "share" / "marvo" / name);
    const fs::path fifo = tree.path / "share" / "marvo" / "marvo.ndx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(tree.path / "work");
    const marvo_run run =
        run_marvo((tree.path / "bin" / "marvo").string(), {"init", "work"}, tree.path);
    EXPECT_EQ(run.status, 1);
    // Unlike a FIFO in the target folder, one among the defaults is met while init is copying. The
    // four files already written stay, and the message lists what was written and what was not.
    EXPECT_EQ(run.err, "marvo: " + fifo.string() +
                           " is a FIFO, not a file; reinstall marvo; wrote ucolors.mrv, "
                           "dcolors.mrv, icolors.mrv, marvo.hlp; not written: marvo.ndx\n");
    EXPECT_FALSE(fs::exists(tree.path / "work" / "marvo.ndx"));
}

}  // namespace
