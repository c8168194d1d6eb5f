// The file layer: reads that refuse anything but a regular file without ever waiting, and
// saves that keep the old file's permissions, its symbolic link and the folder's entry.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scratch_folder.hpp"
#include "shell/file_io.hpp"

namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> new_bytes{'n', 'e', 'w', 0, 1, 2};

struct file_io_test : ::testing::Test, scratch_directory {
    file_io_test() { forget_unopened_files(); }
    ~file_io_test() override {
        forget_unopened_files();
        set_save_sync(nullptr);
        ::umask(mask_before);
    }
    static mode_t mode_of(const std::string& name) {
        struct stat st {};
        ::stat(name.c_str(), &st);
        return st.st_mode & 07777;
    }
    bool save(const std::string& name) { return save_file_atomically(name, new_bytes); }

    mode_t mask_before = ::umask(022);
};

struct special_file {
    const char* kind;
    std::function<void(const std::string&)> make;
    const char* why;  // after the file's name
};

void make_socket(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST_F(file_io_test, anything_but_a_regular_file_is_refused_at_once_and_named_with_why) {
    const std::vector<special_file> cases{
        {"FIFO", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); },
         " is a FIFO, not a file"},
        {"folder", [](const std::string& n) { fs::create_directory(n); },
         " is a directory, not a file"},
        {"device", [](const std::string& n) { fs::create_symlink("/dev/null", n); },
         " is a device, not a file"},
        {"socket", make_socket, " is a socket, not a file"},
        {"dangling link", [](const std::string& n) { fs::create_symlink("gone.mrv", n); },
         " is a symbolic link to nothing"},
        {"link loop",
         [](const std::string& n) {
             fs::create_symlink(n + ".b", n);
             fs::create_symlink(n, n + ".b");
         },
         " is a loop of symbolic links"},
        {"missing", [](const std::string&) {}, " does not exist"},
    };
    for (const special_file& c : cases) {
        const std::string name = std::string("debt-") + c.kind + ".mrv";
        c.make(name);
        // A FIFO would block an ordinary open for ever, with nobody to write to it.
        EXPECT_FALSE(read_file_bytes(name, 100)) << c.kind;
        EXPECT_FALSE(open_regular_file(name)) << c.kind;
        ASSERT_FALSE(unopened_files().empty()) << c.kind;
        EXPECT_EQ(unopened_files().back(), name + c.why) << c.kind;
    }
    // Each file is named once, however often it was refused.
    EXPECT_EQ(unopened_files().size(), cases.size());
}

TEST_F(file_io_test, a_regular_file_is_read_through_its_link_up_to_the_limit) {
    write("target.mrv", std::string_view{"abcdef"});
    fs::create_symlink("target.mrv", "debt.mrv");
    EXPECT_EQ(read_file_bytes("debt.mrv", 4), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(read_file_bytes("debt.mrv", 100)->size(), 6u);
    EXPECT_TRUE(unopened_files().empty());
}

TEST_F(file_io_test, a_save_keeps_the_old_permission_bits_and_a_new_file_gets_fopens) {
    write("debt.mrv", std::string_view{"old"});
    ::chmod("debt.mrv", 0600);
    ASSERT_TRUE(save("debt.mrv"));
    EXPECT_EQ(mode_of("debt.mrv"), 0600u);
    EXPECT_EQ(read("debt.mrv"), new_bytes);

    ::umask(027);
    ASSERT_TRUE(save("invest.mrv"));
    EXPECT_EQ(mode_of("invest.mrv"), 0640u);
}

TEST_F(file_io_test, a_save_keeps_the_owner_and_group_where_this_user_may_give_them) {
    write("debt.mrv", std::string_view{"old"});
    const bool superuser = ::geteuid() == 0;
    const uid_t owner = superuser ? 4242 : ::geteuid();
    const gid_t group = superuser ? 4343 : ::getegid();
    ASSERT_EQ(::chown("debt.mrv", owner, group), 0);
    ASSERT_TRUE(save("debt.mrv"));
    struct stat st {};
    ::stat("debt.mrv", &st);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
}

TEST_F(file_io_test, a_save_through_a_link_replaces_the_target_in_its_folder_and_keeps_the_link) {
    fs::create_directory("store");
    write("store/debt.mrv", std::string_view{"old"});
    ::chmod("store/debt.mrv", 0600);
    fs::create_symlink("store/debt.mrv", "debt.mrv");
    fs::create_symlink("debt.mrv", "alias.mrv");  // a chain of two links

    ASSERT_TRUE(save("alias.mrv"));
    EXPECT_TRUE(fs::is_symlink("alias.mrv"));
    EXPECT_TRUE(fs::is_symlink("debt.mrv"));
    EXPECT_EQ(read("store/debt.mrv"), new_bytes);
    EXPECT_EQ(mode_of("store/debt.mrv"), 0600u);
    EXPECT_EQ(names().size(), 3u);  // nothing new beside the links
    EXPECT_EQ(fs::directory_iterator("store")->path().filename(), "debt.mrv");

    // A dangling link gets its target made; a loop saves nothing.
    fs::create_symlink("store/invest.mrv", "invest.mrv");
    ASSERT_TRUE(save("invest.mrv"));
    EXPECT_EQ(read("store/invest.mrv"), new_bytes);
    fs::create_symlink("loop.b", "loop.a");
    fs::create_symlink("loop.a", "loop.b");
    EXPECT_FALSE(save("loop.a"));
}

TEST_F(file_io_test, a_save_removes_the_temporary_files_an_interrupted_save_left_and_nothing_else) {
    write("debt.mrv.a1B2c3", std::string_view{"left by a killed save"});
    const std::vector<std::string> kept{"debt.mrv.a1B2c",  "debt.mrv.a1B2c34", "debt.mrv-a1B2c3",
                                        "debt.mrv.a1B2_3", "xdebt.mrv.a1B2c3", "invest.mrv.a1B2c3"};
    for (const std::string& name : kept)
        write(name, std::string_view{"someone else's"});
    fs::create_directory("debt.mrv.Folder");
    fs::create_symlink("elsewhere", "debt.mrv.Link01");

    ASSERT_TRUE(save("debt.mrv"));
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"debt.mrv", "debt.mrv.Folder", "debt.mrv.Link01"});
    std::vector<std::string> found = names();
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

// What the seam saw at each sync: a folder's inode, and what the saved file held then.
struct sync_record {
    bool folder;
    ino_t inode;
    std::vector<std::uint8_t> saved_then;
};
std::vector<sync_record> syncs;
int fail_folder_sync = 0;

int recording_sync(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    syncs.push_back({S_ISDIR(st.st_mode), st.st_ino, read_bytes("store/debt.mrv")});
    if (S_ISDIR(st.st_mode) && fail_folder_sync != 0) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

TEST_F(file_io_test, the_folder_holding_the_file_is_synced_after_the_rename) {
    fs::create_directory("store");
    write("store/debt.mrv", std::string_view{"old"});
    fs::create_symlink("store/debt.mrv", "debt.mrv");
    syncs.clear();
    fail_folder_sync = 0;
    set_save_sync(recording_sync);
    ASSERT_TRUE(save("debt.mrv"));

    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_FALSE(syncs[0].folder);  // the temporary file's bytes first
    EXPECT_TRUE(syncs[1].folder);
    struct stat store {};
    ::stat("store", &store);
    EXPECT_EQ(syncs[1].inode, store.st_ino);  // the target's folder, not the link's
    EXPECT_EQ(syncs[1].saved_then, new_bytes);

    // A folder that cannot be synced may lose the new name: the save is not reported done.
    fail_folder_sync = 1;
    EXPECT_FALSE(save("debt.mrv"));
    fail_folder_sync = 0;
}

}  // namespace
