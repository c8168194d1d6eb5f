// The file layer: reads that refuse anything but a regular file without ever waiting, and
// saves that keep the old file's permissions, its symbolic link and the folder's entry.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "another_user.hpp"
#include "scratch_folder.hpp"
#include "shell/file_io.hpp"

namespace {

namespace fs = std::filesystem;

// The zero byte in the middle would cut the contents short if they were ever handled as a C
// string.
const std::vector<std::uint8_t> new_bytes{'n', 'e', 'w', 0, 1, 2};

struct file_io_test : ::testing::Test, scratch_directory {
    file_io_test() { forget_unopened_files(); }
    ~file_io_test() override {
        forget_unopened_files();
        // Puts the default sync back after a test that installed recording_sync, so later saves
        // are neither recorded nor made to fail.
        set_save_sync(nullptr);
        ::umask(mask_before);
    }
    static mode_t mode_of(const std::string& name) {
        struct stat st {};
        ::stat(name.c_str(), &st);
        // Keeps the permission bits together with the set-user-ID, set-group-ID and sticky bits,
        // and drops the file type.
        return st.st_mode & 07777;
    }
    bool save(const std::string& name) { return save_file_atomically(name, new_bytes); }

    // umask belongs to the whole process and returns the mask it replaces. Setting it here gives
    // every test the same 022, whatever the caller had, and the old mask is kept for the
    // destructor.
    mode_t mask_before = ::umask(022);
};

struct special_file {
    const char* kind;
    std::function<void(const std::string&)> make;
    const char* why;  // after the file's name
};

// bind creates the socket's name in the folder, and the name stays after the descriptor is closed.
// The function returns void because ASSERT_EQ leaves it with a plain return.
void make_socket(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was cleared to zeros and at most size - 1 bytes are copied, so the path always
    // ends in a zero byte.
    std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST_F(file_io_test, anything_but_a_regular_file_is_refused_at_once_and_named_with_why) {
    // The device is a link to /dev/null because making a device node needs the superuser. So the
    // type that counts is that of the link's target.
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
             // Each of the two links names the other, so following them never reaches a file.
             fs::create_symlink(n + ".b", n);
             fs::create_symlink(n, n + ".b");
         },
         " is a loop of symbolic links"},
        {"missing", [](const std::string&) {}, " does not exist"},
    };
    for (const special_file& c : cases) {
        // Every case has a name of its own. Refusals are listed by file, so a shared name would
        // hide the later cases.
        const std::string name = std::string("debt-") + c.kind + ".mrv";
        c.make(name);
        // A FIFO would block an ordinary open for ever, with nobody to write to it.
        EXPECT_FALSE(read_file_bytes(name, 100)) << c.kind;
        // The second refusal of the same name must not add a second line; the count after the loop
        // depends on it.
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
    // The limit cuts the result to its first four bytes; a file longer than the limit is not an
    // error for this function.
    EXPECT_EQ(read_file_bytes("debt.mrv", 4), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(read_file_bytes("debt.mrv", 100)->size(), 6u);
    EXPECT_TRUE(unopened_files().empty());
}

// A save that must not replace: a new file is written, one that is there (however it came)
// is kept, the save fails with EEXIST and leaves no temporary file.
TEST_F(file_io_test, a_save_that_keeps_what_is_there_never_replaces_a_file) {
    ASSERT_TRUE(save_file_atomically("debt.mrv", new_bytes, save_mode::keep_existing));
    EXPECT_EQ(read("debt.mrv"), new_bytes);
    write("invest.mrv", std::string_view{"mine"});
    // errno is cleared first, so the EEXIST below can only come from this save.
    errno = 0;
    EXPECT_FALSE(save_file_atomically("invest.mrv", new_bytes, save_mode::keep_existing));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read("invest.mrv"), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
    // Counts what is in the folder, names beginning with a dot included, so a hidden temporary
    // file would make it 3.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 2);
}

TEST_F(file_io_test, a_save_keeps_the_old_permission_bits_and_a_new_file_gets_fopens) {
    write("debt.mrv", std::string_view{"old"});
    ::chmod("debt.mrv", 0600);
    ASSERT_TRUE(save("debt.mrv"));
    // Under the fixture's mask of 022 a newly made file would get 0644, so 0600 can only have been
    // taken over from the old file.
    EXPECT_EQ(mode_of("debt.mrv"), 0600u);
    EXPECT_EQ(read("debt.mrv"), new_bytes);

    ::umask(027);
    ASSERT_TRUE(save("invest.mrv"));
    // A new file asks for 0666, as fopen does, and the mask takes its bits away: 0666 without 027
    // is 0640.
    EXPECT_EQ(mode_of("invest.mrv"), 0640u);
}

TEST_F(file_io_test, a_save_keeps_the_owner_and_group_where_this_user_may_give_them) {
    write("debt.mrv", std::string_view{"old"});
    const bool superuser = ::geteuid() == 0;
    // Only the superuser may give a file to arbitrary ids. Any other user sets the ids it already
    // has, so the chown succeeds either way.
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
    // The target's own mode is kept. A link has no useful permission bits, so they have to be read
    // through the whole chain.
    EXPECT_EQ(mode_of("store/debt.mrv"), 0600u);
    EXPECT_EQ(names().size(), 3u);  // nothing new beside the links
    EXPECT_EQ(fs::directory_iterator("store")->path().filename(), "debt.mrv");

    // A dangling link gets its target made; a loop saves nothing.
    fs::create_symlink("store/invest.mrv", "invest.mrv");
    // The save follows the link although its target does not exist yet, and creates the file
    // inside store.
    ASSERT_TRUE(save("invest.mrv"));
    EXPECT_EQ(read("store/invest.mrv"), new_bytes);
    fs::create_symlink("loop.b", "loop.a");
    fs::create_symlink("loop.a", "loop.b");
    EXPECT_FALSE(save("loop.a"));
}

// A process that holds a lock on `name` until it is told to let go: a save under way in
// another copy of the program, whatever pid namespace it runs in.
class lock_holder {
  public:
    explicit lock_holder(const std::string& name) {
        int ready[2];
        // Without its pipes no lock is held, and the test that wanted one fails on held().
        if (::pipe(ready) != 0 || ::pipe(release_) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            const int fd = ::open(name.c_str(), O_RDONLY);
            const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            char c = held ? 'y' : 'n';
            if (::write(ready[1], &c, 1) != 1)
                ::_exit(1);
            // Told to let go, or the parent gone: either way the lock goes with the process.
            [[maybe_unused]] const ssize_t told = ::read(release_[0], &c, 1);
            ::_exit(0);
        }
        char c = 'n';
        held_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~lock_holder() {
        if (child_ < 0)  // no pipes or no child: nothing to let go of
            return;
        // Closed below in any case, which lets the child go as well.
        [[maybe_unused]] const ssize_t told = ::write(release_[1], "x", 1);
        int status = 0;
        ::waitpid(child_, &status, 0);
        ::close(release_[0]);
        ::close(release_[1]);
    }
    lock_holder(const lock_holder&) = delete;
    lock_holder& operator=(const lock_holder&) = delete;
    bool held() const { return held_; }

  private:
    int release_[2]{};
    pid_t child_ = -1;
    bool held_ = false;
};

TEST_F(file_io_test, a_save_removes_only_its_own_kind_of_leftover_and_only_one_no_save_holds) {
    // Left by a killed save, whatever its process id says (0 and 1 are never a dead process).
    write(".marvo-1-a1B2c3", std::string_view{"left by a killed save"});
    write(".marvo-" + std::to_string(::getpid()) + "-Zz9Yy8", std::string_view{"left"});
    // The user's own files of every shape a save's name once had, a save under way in
    // another copy, and names of our shape that are no regular file of this user's.
    const std::string under_way = ".marvo-77-Under1";
    write(under_way, std::string_view{"being written"});
    const lock_holder writer(under_way);
    ASSERT_TRUE(writer.held());
    const std::vector<std::string> kept{
        "debt.mrv.a1B2c3",  "debt.mrv.backup", "debt.mrv.2023v1",          "marvo.hlp.mynote",
        under_way,          ".marvo-9-a1B2c",  ".marvo-9-a1B2c34",         ".marvo-9-a1B_c3",
        ".marvo-x9-a1B2c3", "marvo-9-a1B2c3",  ".marvo-12345678901-a1B2c3"};
    for (const std::string& name : kept)
        if (name != under_way)
            write(name, std::string_view{"someone else's"});
    const std::string dir = ".marvo-9-Folder", link = ".marvo-9-Link01";
    fs::create_directory(dir);
    fs::create_symlink("elsewhere", link);
    const std::string others = ".marvo-9-Other1";
    write(others, std::string_view{"another user's"});
    ASSERT_EQ(::chown(others.c_str(), 4242, 4242), ::geteuid() == 0 ? 0 : -1);

    ASSERT_TRUE(save("debt.mrv"));
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"debt.mrv", dir, link});
    if (::geteuid() == 0)
        expected.push_back(others);
    std::vector<std::string> found = names();
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(read(under_way), (std::vector<std::uint8_t>{'b', 'e', 'i', 'n', 'g', ' ', 'w', 'r',
                                                          'i', 't', 't', 'e', 'n'}));
}

// What the seam saw at each sync: a folder's inode, and what the saved file held then.
struct sync_record {
    bool folder;
    // The inode tells which folder was synced; a descriptor alone gives no path.
    ino_t inode;
    std::vector<std::uint8_t> saved_then;
};
// recording_sync is installed as a plain function and cannot carry state of its own, so its record
// and its failure switch live outside it.
std::vector<sync_record> syncs;
int fail_folder_sync = 0;

int recording_sync(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    // The saved file is read by name at the moment of the sync. Old bytes mean that the rename has
    // not happened yet, new ones that it has.
    syncs.push_back({S_ISDIR(st.st_mode), st.st_ino, read_bytes("store/debt.mrv")});
    if (S_ISDIR(st.st_mode) && fail_folder_sync != 0) {
        // Imitates fsync failing: -1 with errno set. Only folders fail, so the temporary file's
        // sync still succeeds and the save gets as far as the rename.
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

    // Exactly two syncs, in this order. If the rename came before the file's bytes were synced, a
    // crash could leave the new name on incomplete contents.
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

// A folder like /tmp (anyone may write, the sticky bit set), owned by `owner`, with a link
// in it owned by `link_owner` to a file outside it.
struct shared_folder_case {
    const char* who_made_the_link;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
};

TEST_F(file_io_test, in_a_shared_folder_only_a_link_of_this_user_or_the_folders_owner_is_followed) {
    // The cases need links and folders that belong to several users, and only the superuser can
    // hand them out. From here on "this user" is therefore id 0.
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users are made by the superuser";
    // A link is followed if its owner is the user running the save or the owner of the folder. In
    // the last case the folder belongs to this user, but the link's owner, 4343, is neither.
    const std::vector<shared_folder_case> cases{
        {"this user", 4242, 0, true},
        {"the folder's owner", 4242, 4242, true},
        {"another user", 4242, 4343, false},
        {"another user, in the superuser's folder", 0, 4343, false},
    };
    fs::create_directory("secret");
    ::chmod("secret", 0700);
    for (const shared_folder_case& c : cases) {
        write("secret/kept.mrv", std::string_view{"secret"});
        ::chmod("secret/kept.mrv", 0600);
        fs::create_directory("shared");
        ASSERT_EQ(::chown("shared", c.folder_owner, c.folder_owner), 0);
        // 01777 is write permission for everyone plus the sticky bit, the combination that makes
        // the rule about links apply.
        ASSERT_EQ(::chmod("shared", 01777), 0);
        // A relative target is resolved from the link's own folder, so "../secret" leads out of
        // shared and not out of the test's folder.
        fs::create_symlink("../secret/kept.mrv", "shared/debt.mrv");
        fs::create_symlink("../secret/new.mrv", "shared/invest.mrv");
        // lchown changes the link itself. chown would follow it and change the target, or fail for
        // invest.mrv, whose target does not exist yet.
        ASSERT_EQ(::lchown("shared/debt.mrv", c.link_owner, c.link_owner), 0);
        ASSERT_EQ(::lchown("shared/invest.mrv", c.link_owner, c.link_owner), 0);
        forget_unopened_files();

        EXPECT_EQ(read_file_bytes("shared/debt.mrv", 100).has_value(), c.followed)
            << c.who_made_the_link;
        EXPECT_EQ(save("shared/debt.mrv"), c.followed) << c.who_made_the_link;
        // invest.mrv is a dangling link: following it would create a file in secret, and this is
        // checked apart from replacing one.
        EXPECT_EQ(save("shared/invest.mrv"), c.followed) << c.who_made_the_link;
        EXPECT_EQ(read("secret/kept.mrv") == new_bytes, c.followed) << c.who_made_the_link;
        EXPECT_EQ(fs::exists("secret/new.mrv"), c.followed) << c.who_made_the_link;
        if (!c.followed) {
            const std::string why =
                "shared/invest.mrv is a symbolic link another user made in "
                "a shared folder; it was not followed; nothing was written";
            // The failure kept is that of the latest save, so it names invest.mrv although
            // debt.mrv was refused as well.
            EXPECT_EQ(last_save_failure(), why);
            EXPECT_TRUE(fs::is_symlink("shared/debt.mrv"));
            std::vector<std::string> in_shared;
            for (const auto& entry : fs::directory_iterator("shared"))
                in_shared.push_back(entry.path().filename().string());
            std::sort(in_shared.begin(), in_shared.end());
            EXPECT_EQ(in_shared, (std::vector<std::string>{"debt.mrv", "invest.mrv"}));
        }
        // remove_all deletes the links without following them, so secret stays. new.mrv is removed
        // separately so that the next case finds its link dangling again; where it was never made,
        // this does nothing.
        fs::remove_all("shared");
        fs::remove("secret/new.mrv");
    }
}

TEST_F(file_io_test, a_save_never_replaces_what_is_not_a_regular_file) {
    const std::vector<special_file> cases{
        {"FIFO", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); },
         " is a FIFO, not a file; it was left as it is"},
        {"folder", [](const std::string& n) { fs::create_directory(n); },
         " is a directory, not a file; it was left as it is"},
        {"device", [](const std::string& n) { fs::create_symlink("/dev/null", n); },
         " is a device, not a file; it was left as it is"},
        {"socket", make_socket, " is a socket, not a file; it was left as it is"},
    };
    for (const special_file& c : cases) {
        const std::string name = std::string("debt-") + c.kind + ".mrv";
        c.make(name);
        // stat follows links, so for the device case the comparison is made on /dev/null itself.
        struct stat before {};
        ASSERT_EQ(::stat(name.c_str(), &before), 0);
        EXPECT_FALSE(save(name)) << c.kind;
        EXPECT_EQ(last_save_failure(), name + c.why);
        struct stat after {};
        ASSERT_EQ(::stat(name.c_str(), &after), 0);
        // A replacement by rename would put another inode under the name even if it had the same
        // type and mode.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.kind;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.kind;
    }
    EXPECT_EQ(names().size(), cases.size()) << "no temporary file left";
}

TEST_F(file_io_test, saves_of_one_file_at_once_all_succeed_and_it_is_always_one_whole_version) {
    constexpr int writers = 3;
    constexpr int rounds = 200;
    // The file exists before the writers start, so the reader below finds a whole version from its
    // first look.
    write("debt.mrv", std::vector<std::uint8_t>(1480, 'a'));
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Each writer's version is one repeated letter: 'b', 'c' or 'd'. Any mixture of two
            // versions therefore shows up as more than one letter.
            const std::vector<std::uint8_t> version(1480, static_cast<std::uint8_t>('b' + w));
            int failed = 0;
            for (int r = 0; r < rounds; ++r)
                failed += save_file_atomically("debt.mrv", version) ? 0 : 1;
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    int torn = 0;
    for (int looks = 0; looks < 500; ++looks) {
        const std::vector<std::uint8_t> seen = read("debt.mrv");
        // The size is tested first, so seen[0] is never touched when the read gave nothing back.
        if (seen.size() != 1480 || std::count(seen.begin(), seen.end(), seen[0]) != 1480)
            ++torn;
    }
    // Every child is waited for, so none is still saving when the folder is listed at the end. The
    // exit status is 0 only if all 200 of its saves succeeded.
    for (const pid_t child : children) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_EQ(torn, 0);
    // No temporary file of any writer is left, although each save also clears away leftovers while
    // other writers are at work.
    EXPECT_EQ(names(), std::vector<std::string>{"debt.mrv"});
}

// A writer of `rounds` saves of one register in a child; with `own_namespace` the child
// runs in a pid namespace of its own (as in a container sharing the home folder), where
// no process of the others' is seen.
pid_t start_writer(int rounds, std::uint8_t fill, bool own_namespace) {
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (own_namespace) {
        if (::unshare(CLONE_NEWPID) != 0)
            ::_exit(2);
        const pid_t inner = ::fork();
        if (inner != 0) {
            int status = -1;
            ::waitpid(inner, &status, 0);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
        }
    }
    const std::vector<std::uint8_t> version(1480, fill);
    int failed = 0;
    for (int r = 0; r < rounds; ++r)
        failed += save_file_atomically("debt.mrv", version) ? 0 : 1;
    ::_exit(failed == 0 ? 0 : 1);
}

TEST_F(file_io_test, writers_in_other_pid_namespaces_never_remove_each_others_saves) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a pid namespace of its own is made by the superuser";
    write("debt.mrv", std::vector<std::uint8_t>(1480, 'a'));
    std::vector<pid_t> writers;
    for (int w = 0; w < 4; ++w)
        writers.push_back(start_writer(300, static_cast<std::uint8_t>('b' + w), w % 2 == 1));
    std::vector<int> statuses;
    for (const pid_t writer : writers) {
        int status = -1;
        ::waitpid(writer, &status, 0);
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    }
    if (statuses[1] == 2 || statuses[3] == 2)
        GTEST_SKIP() << "this machine makes no pid namespace (unshare refused)";
    EXPECT_EQ(statuses, std::vector<int>(4, 0)) << "1: a writer's save failed";
    EXPECT_EQ(names(), std::vector<std::string>{"debt.mrv"});
}

// In a folder others may write to, a file its owner keeps read-only to them is not replaced
// by another user's save (which the folder's bits alone would let rename over it).
TEST_F(file_io_test, a_save_never_replaces_a_file_the_user_may_not_write) {
    if (!can_be_another_user())
        GTEST_SKIP() << "another user's save is made by a child that becomes another uid, "
                        "which needs the superuser";
    fs::permissions(".", fs::perms::all);
    write("debt.mrv", std::string_view{"the owner's"});
    ::chmod("debt.mrv", 0644);
    const std::string why = "debt.mrv is read-only: you may not write it; it was left as it is";
    EXPECT_TRUE(as_another_user([&] { return !save("debt.mrv") && last_save_failure() == why; }));
    struct stat st {};
    ASSERT_EQ(::stat("debt.mrv", &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(read("debt.mrv"),
              (std::vector<std::uint8_t>{'t', 'h', 'e', ' ', 'o', 'w', 'n', 'e', 'r', '\'', 's'}));
    // The same user's save of a file of its own that it may write still replaces it.
    ::chmod("debt.mrv", 0666);
    EXPECT_TRUE(as_another_user([&] { return save("debt.mrv"); }));
    EXPECT_EQ(read("debt.mrv"), new_bytes);
    EXPECT_EQ(names(), std::vector<std::string>{"debt.mrv"});
}

TEST_F(file_io_test, a_whole_file_is_read_up_to_sixteen_mib_and_a_larger_one_is_refused) {
    // The limit itself is still accepted: 16 MiB is 16 * 1024 * 1024 = 16777216 bytes. One byte
    // more is refused, and nothing is returned in place of a cut file.
    write("big.txt", std::vector<std::uint8_t>(largest_outside_file, 'x'));
    EXPECT_EQ(read_whole_file("big.txt")->size(), largest_outside_file);
    write("big.txt", std::vector<std::uint8_t>(largest_outside_file + 1, 'x'));
    EXPECT_FALSE(read_whole_file("big.txt"));
    EXPECT_EQ(last_refusal(), "big.txt is larger than 16 MiB: not a file of marvo's");
    // /dev/zero never ends, so it has to be refused for its type, before any reading towards the
    // limit.
    EXPECT_FALSE(read_whole_file("/dev/zero"));
    EXPECT_EQ(last_refusal(), "/dev/zero is a device, not a file");
}

}  // namespace
