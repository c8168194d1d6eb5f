// `marvo init`: the default files into a folder, the user's colours kept, bad folders refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace fs = std::filesystem;

namespace {

// Reads the expected bytes from the data folder, so the tests follow a change to a default file
// without being edited. A file that cannot be opened gives an empty vector and no error. Binary
// mode keeps line ends as they are.
std::vector<std::uint8_t> data_file(const std::string& name) {
    std::ifstream in(fs::path(MARVO_DATA_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The elements are plain char pointers, which is why the tests turn one operand into a std::string
// before joining a path.
constexpr std::array all_files{"ucolors.mrv", "dcolors.mrv", "icolors.mrv", "marvo.hlp",
                               "marvo.ndx"};
// Must differ from the shipped dcolors.mrv; if they were equal, the --force test would pass
// without anything being replaced.
const std::vector<std::uint8_t> user_colours(26, 0x47);

// The folder work does not exist yet, so init has to make it. The paths it reports begin with the
// folder as it was given on the command line.
TEST(init, fills_an_empty_folder_with_the_default_files_and_says_so) {
    scratch_folder folder;
    const marvo_run run = run_marvo(MARVO_BINARY, {"init", "work"}, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : all_files) {
        EXPECT_EQ(folder.read(std::string("work/") + name), data_file(name)) << name;
        EXPECT_NE(run.out.find(std::string("wrote work/") + name), std::string::npos) << name;
    }
}

TEST(init, the_current_folder_is_the_default) {
    scratch_folder folder;
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"init"}, folder.path).status, 0);
    for (const char* name : all_files)
        EXPECT_EQ(folder.read(name), data_file(name)) << name;
}

// Shows the two rules side by side without --force: an existing colour file stays, while an
// existing help file is overwritten. A colour file that is missing is still written, so one kept
// file does not hold back the others.
TEST(init, keeps_the_users_colours_but_brings_the_help_up_to_date) {
    scratch_folder folder;
    folder.write("dcolors.mrv", user_colours);
    folder.write("marvo.hlp", std::vector<std::uint8_t>{'o', 'l', 'd'});
    const marvo_run run = run_marvo(MARVO_BINARY, {"init", "."}, folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("dcolors.mrv"), user_colours);
    EXPECT_NE(run.out.find("kept  ./dcolors.mrv"), std::string::npos) << run.out;
    EXPECT_EQ(folder.read("ucolors.mrv"), data_file("ucolors.mrv"));
    EXPECT_EQ(folder.read("marvo.hlp"), data_file("marvo.hlp"));
}

TEST(init, force_replaces_the_users_colours) {
    scratch_folder folder;
    folder.write("dcolors.mrv", user_colours);
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"init", "--force"}, folder.path).status, 0);
    EXPECT_EQ(folder.read("dcolors.mrv"), data_file("dcolors.mrv"));
}

// The full message is compared, so nothing else may appear on stderr, and the file's single byte
// must survive.
TEST(init, a_folder_that_is_a_file_is_refused_and_left_alone) {
    scratch_folder folder;
    folder.write("notes", std::vector<std::uint8_t>{'x'});
    const marvo_run run = run_marvo(MARVO_BINARY, {"init", "notes"}, folder.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "marvo: notes is not a folder; name a folder to init\n");
    EXPECT_EQ(folder.read("notes"), std::vector<std::uint8_t>{'x'});
}

TEST(init, a_folder_that_cannot_be_written_is_refused_and_nothing_changes) {
    // Root writes through permission bits: a folder that cannot be made at all (under a
    // file) is refused the same way and holds for every user.
    scratch_folder folder;
    folder.write("notes", std::vector<std::uint8_t>{'x'});
    const marvo_run under_file = run_marvo(MARVO_BINARY, {"init", "notes/work"}, folder.path);
    EXPECT_EQ(under_file.status, 1);
    // Just the beginning is compared, because the reason after the colon comes from the system and
    // its wording varies.
    EXPECT_EQ(under_file.err.rfind("marvo: cannot make the folder notes/work: ", 0), 0u)
        << under_file.err;

    if (::geteuid() == 0)
        return;  // permission bits do not stop root; the case above covers it
    fs::create_directory(folder.path / "locked");
    // Reading and entering stay allowed, so init can find the folder and fails at writing into it.
    fs::permissions(folder.path / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const marvo_run locked = run_marvo(MARVO_BINARY, {"init", "locked"}, folder.path);
    // Write permission is given back before the checks, so the scratch folder can be removed
    // whatever they find.
    fs::permissions(folder.path / "locked", fs::perms::owner_all);
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find("cannot write into locked"), std::string::npos) << locked.err;
    // A refusal must come before the first file is left behind, so not even one of the defaults
    // may be there.
    EXPECT_TRUE(fs::is_empty(folder.path / "locked"));
}

}  // namespace
