// The one way any file is saved: the command line's init and undump, and every save of
// the screens.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#include "shell/file_io.hpp"
#include "shell/file_links.hpp"
#include "shell/file_refusals.hpp"

namespace {

sync_call save_sync = ::fsync;
std::string save_failure;
bool save_in_place = false;

constexpr std::string_view temp_prefix = ".marvo-";
constexpr std::size_t temp_tail = 6;

// ".marvo-<pid>-<six letters or digits>": the process that writes it, and a part no other
// process can guess, so that a name planted beforehand is never taken over.
std::string temp_name(std::mt19937& random) {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = std::string(temp_prefix) + std::to_string(::getpid()) + "-";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (std::size_t i = 0; i < temp_tail; ++i)
        name += letters[pick(random)];
    return name;
}

// Whether a folder's entry has the shape of our temporary files' names.
bool is_temp_name(std::string_view entry) {
    if (!entry.starts_with(temp_prefix))
        return false;
    entry.remove_prefix(temp_prefix.size());
    const std::size_t dash = entry.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 ||
        entry.size() != dash + 1 + temp_tail)
        return false;
    for (const char c : entry.substr(0, dash))
        if (c < '0' || c > '9')
            return false;
    for (const char c : entry.substr(dash + 1))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes one leftover when no writer holds it: a save holds a lock on its temporary file
// for the file's whole life, so a lock taken without waiting means the save is over (its
// program killed, the machine stopped), in whatever pid namespace it ran.
void remove_if_unheld(int list_fd, const char* entry) {
    const int fd =
        ::openat(list_fd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::fstatat(list_fd, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(held, named))
        ::unlinkat(list_fd, entry, 0);
    ::close(fd);
}

// Temporary files of saves cut short: ours by their name, this user's, and held by no save.
void remove_leftovers(int folder_fd) {
    const int list_fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (list_fd < 0)
        return;
    DIR* dir = ::fdopendir(list_fd);
    if (dir == nullptr) {
        ::close(list_fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (is_temp_name(entry->d_name) &&
            ::fstatat(list_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            remove_if_unheld(list_fd, entry->d_name);
    }
    ::closedir(dir);
}

// The owner, group and permission bits of the file replaced, or what fopen would give a
// new one. The owner and group are kept only where the system lets this process.
void take_over_permissions(int fd, const link_walk& target) {
    if (!target.exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    const bool owner_kept = ::fchown(fd, target.st.st_uid, target.st.st_gid) == 0;
    if (!owner_kept && ::fchown(fd, static_cast<uid_t>(-1), target.st.st_gid) != 0) {
        // Not one of this user's groups: the file has the user's own, as a new one would.
    }
    ::fchmod(fd, target.st.st_mode & 07777);
}

// File systems that cannot sync a folder say so with EINVAL, and a folder this user may
// write to but not read cannot be opened to sync it: the rename is then as safe as the
// system makes it. Only a sync that fails (an I/O error) puts the new name in doubt.
bool sync_folder(int folder_fd) {
    const int fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ok = save_sync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

bool fail(const std::string& why) {
    save_failure = why;
    note_refusal(why);
    return false;
}

// errno stays the cause, for a caller that tells one cause from another.
bool fail_writing(const std::string& name, int error) {
    fail("cannot write " + name + ": " + std::strerror(error) + "; nothing was changed");
    errno = error;
    return false;
}

// Whether the file made as `temp` is locked by this save and still has that name: another
// save's clean-up may have taken the lock first, in the moment between the two, and
// removed it. On a file system that has no locks the file is taken unlocked: a clean-up
// there can take no lock either, so it removes nothing.
bool locked_as_named(int folder_fd, int fd, const std::string& temp) {
    struct stat held {};
    struct stat named {};
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    return (locked || errno != EWOULDBLOCK) && ::fstat(fd, &held) == 0 &&
           ::fstatat(folder_fd, temp.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           same_file(held, named);
}

// A new temporary file in the folder, made by this call (never one that was there) and
// locked for as long as the descriptor is open, or -1.
int make_temp(int folder_fd, std::string& temp) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int tries = 0; tries < 100; ++tries) {
        temp = temp_name(random);
        const int fd = ::openat(folder_fd, temp.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return fd;
        if (fd >= 0 && locked_as_named(folder_fd, fd, temp))
            return fd;
        if (fd >= 0)
            ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Writes and syncs the temporary file, and closes `fd`, which a file system may use to say
// a write failed; the lock stays held through `lock`, a second descriptor of the same open
// file, until the temporary name is gone.
bool write_temp(int fd, int& lock, const link_walk& target, std::span<const std::uint8_t> bytes) {
    take_over_permissions(fd, target);
    lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    bool ok = lock >= 0 && write_all(fd, bytes) && save_sync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 && ok)
        return false;
    errno = error;
    return ok;
}

// The temporary file given the target's name only when no file has it: renameat2's
// RENAME_NOREPLACE, or where the file system has none, a hard link that cannot replace.
bool rename_without_replacing(int folder_fd, const std::string& temp, const std::string& base) {
    if (::renameat2(folder_fd, temp.c_str(), folder_fd, base.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (::linkat(folder_fd, temp.c_str(), folder_fd, base.c_str(), 0) != 0)
        return false;
    ::unlinkat(folder_fd, temp.c_str(), 0);
    return true;
}

bool rename_into_place(int folder_fd, const std::string& temp, const std::string& base,
                       save_mode mode) {
    if (mode == save_mode::keep_existing)
        return rename_without_replacing(folder_fd, temp, base);
    return ::renameat(folder_fd, temp.c_str(), folder_fd, base.c_str()) == 0;
}

}  // namespace

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void set_save_sync(sync_call call) {
    save_sync = call == nullptr ? ::fsync : call;
}

const std::string& last_save_failure() {
    return save_failure;
}

bool last_save_in_place() {
    return save_in_place;
}

namespace {

// The file the user may not write is not replaced, as a shell's > would not write it.
bool may_replace(const link_walk& target) {
    return !target.exists ||
           ::faccessat(target.folder.fd(), target.base.c_str(), W_OK, AT_EACCESS) == 0 ||
           errno != EACCES;
}

}  // namespace

bool save_file_atomically(const std::string& name, std::span<const std::uint8_t> bytes,
                          save_mode mode) {
    save_failure.clear();
    save_in_place = false;
    const link_walk target = walk_links(name);
    if (!target.refusal.empty() && !target.absent)
        return fail(target.refusal + "; nothing was written");
    if (!target.folder || target.base.empty())
        return fail_writing(name, ENOENT);
    if (target.exists && !S_ISREG(target.st.st_mode))
        return fail(special_file_refusal(name, target.st.st_mode) + "; it was left as it is");
    if (mode == save_mode::replace && !may_replace(target))
        return fail(name + " is read-only: you may not write it; it was left as it is");
    const int folder_fd = target.folder.fd();
    remove_leftovers(folder_fd);
    std::string temp;
    const int fd = make_temp(folder_fd, temp);
    int lock = -1;
    bool ok = fd >= 0 && write_temp(fd, lock, target, bytes) &&
              rename_into_place(folder_fd, temp, target.base, mode);
    const int error = errno;
    if (!ok && fd >= 0)
        ::unlinkat(folder_fd, temp.c_str(), 0);
    if (lock >= 0)
        ::close(lock);
    if (ok && !sync_folder(folder_fd)) {
        save_in_place = true;
        return fail(name + " was written, but its folder could not be synced: " +
                    std::strerror(errno) + "; it may be lost if the system stops now");
    }
    return ok || fail_writing(name, error);
}

namespace {

// A FIFO or device another user made in a shared folder with the sticky bit (such as /tmp),
// where anyone may plant one to read what is written into it.
bool planted_in_shared_folder(const link_walk& target) {
    return target.in_shared_folder && target.st.st_uid != ::geteuid() &&
           target.st.st_uid != target.shared_owner;
}

}  // namespace

bool write_output_file(const std::string& name, std::span<const std::uint8_t> bytes) {
    const link_walk target = walk_links(name);
    if (!target.refusal.empty() || !target.exists || S_ISREG(target.st.st_mode) ||
        S_ISDIR(target.st.st_mode))
        return save_file_atomically(name, bytes);
    save_failure.clear();
    save_in_place = false;
    if (planted_in_shared_folder(target))
        return fail(name + " is a " + (S_ISFIFO(target.st.st_mode) ? "FIFO" : "special file") +
                    " another user made in a shared folder; nothing was written");
    // What was written into a stream stays written: no "nothing was changed" here.
    const auto cannot_write = [&](int error) {
        fail("cannot write " + name + ": " + std::strerror(error));
        errno = error;
        return false;
    };
    const int fd = ::openat(target.folder.fd(), target.base.c_str(),
                            O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return cannot_write(errno);
    const bool written = write_all(fd, bytes);
    const int error = errno;
    if (::close(fd) != 0 && written)
        return cannot_write(errno);
    return written || cannot_write(error);
}
