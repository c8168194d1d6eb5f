// A shared folder with the sticky bit (as /tmp is) where a second user planted links to the
// user's own folder: no command goes through one, whatever part of a path it is, and the
// folder it leads to stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "another_user.hpp"
#include "run_marvo.hpp"
#include "scratch_folder.hpp"

namespace fs = std::filesystem;

namespace {

// Takes a snapshot that two calls can compare with ==. Folders get an empty value, so a newly made
// empty folder still shows as an extra key. Links to folders are listed but not entered, the
// iterator's default.
std::map<std::string, std::vector<std::uint8_t>> contents(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> seen;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        seen[entry.path().string()] =
            entry.is_regular_file() ? read_bytes(entry.path()) : std::vector<std::uint8_t>{};
    return seen;
}

TEST(shared_folder, no_command_goes_through_a_folder_link_another_user_planted) {
    if (!can_be_another_user())
        GTEST_SKIP() << "a second user's links are made by a child that becomes another uid, "
                        "which needs the superuser";
    // A named local, so it lives until the test ends and covers each command run below.
    const kernel_link_guard_off no_kernel_help;
    const scratch_folder top;
    // Others may pass through the top folder but not list it, which is enough for the second user
    // to reach shared by its path.
    fs::permissions(top.path,
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path finance = top.path / "finance";
    ASSERT_EQ(run_marvo(MARVO_BINARY, {"init", "--example", "finance"}, top.path).status, 0);
    // A dump of a real register gives undump well-formed input for the first command below.
    const marvo_run dump = run_marvo(MARVO_BINARY, {"dump", "finance/debt.mrv"}, top.path);
    ASSERT_EQ(dump.status, 0);
    top.write("text.txt", dump.out);
    fs::create_directory(top.path / "shared");
    fs::permissions(top.path / "shared", fs::perms::all | fs::perms::sticky_bit);
    ASSERT_TRUE(as_another_user([&] {
        return ::symlink(finance.c_str(), (top.path / "shared/sub").c_str()) == 0 &&
               ::symlink(finance.c_str(), (top.path / "shared/work").c_str()) == 0;
    }));
    // Taken only after init has filled the folder, as the baseline for each refused command.
    const auto before = contents(finance);

    // The link stands as the parent of an output file, as the named folder itself, above a folder
    // yet to be made, and on the way to an input.
    const std::vector<std::vector<std::string>> commands{
        {"undump", "text.txt", "-o", "shared/sub/debt.mrv", "--force"},
        {"init", "shared/sub", "--force"},
        {"init", "shared/work/newdir", "--example"},
        {"report", "--dir", "shared/sub", "-o", "shared/sub/plan.html"},
        {"report", "--dir", "finance", "-o", "shared/sub/plan.html"},
        {"schedule", "debt", "--debt", "shared/sub/debt.mrv"},
    };
    for (const auto& args : commands) {
        const marvo_run run = run_marvo(MARVO_BINARY, args, top.path);
        const std::string said = args[0] + " " + args[1] + ": " + run.err;
        EXPECT_EQ(run.status, 1) << said;
        EXPECT_NE(run.err.find("a symbolic link another user made in a shared folder; it was "
                               "not followed"),
                  std::string::npos)
            << said;
        // The first line break must be the last character: "abc\n" gives 3 == 4 - 1.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << said;
        // Compared inside the loop, so a change is pinned to the command that made it.
        EXPECT_EQ(contents(finance), before) << said;
    }
    // The user's own link there is the user's choice, and is followed.
    fs::create_symlink(finance, top.path / "shared" / "mine");
    const marvo_run own = run_marvo(MARVO_BINARY, {"report", "--dir", "shared/mine"}, top.path);
    EXPECT_EQ(own.status, 0) << own.err;
}

}  // namespace
