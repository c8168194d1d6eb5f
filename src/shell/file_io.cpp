#include "shell/file_io.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

std::vector<std::string> refused;
std::string latest_refusal;
sync_call save_sync = ::fsync;

// Enough for the seven files of a run, should each be refused for a different reason.
constexpr std::size_t refused_limit = 16;

void note_refusal(std::string why) {
    latest_refusal = why;
    if (refused.size() < refused_limit &&
        std::find(refused.begin(), refused.end(), why) == refused.end())
        refused.push_back(std::move(why));
}

std::string kind_of_special(mode_t mode) {
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

void note_special(const std::string& name, mode_t mode) {
    note_refusal(name + " is " + kind_of_special(mode) + ", not a file");
}

void note_failed_open(const std::string& name, int error) {
    struct stat link {};
    if (error == ENOENT && ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        note_refusal(name + " is a symbolic link to nothing");
    else if (error == ENOENT)
        note_refusal(name + " does not exist");
    else if (error == ELOOP)
        note_refusal(name + " is a loop of symbolic links");
    else
        note_refusal(name + " cannot be opened: " + std::strerror(error));
}

}  // namespace

file_ptr open_regular_file(const std::string& name) {
    // Looked at before opening, so that no device is ever opened; and again after, through
    // the descriptor, should the name have changed in between. Opening without blocking
    // means a FIFO put in place meanwhile cannot make the open wait for a writer.
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        note_failed_open(name, errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        note_special(name, st.st_mode);
        return nullptr;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        note_failed_open(name, errno);
        return nullptr;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        note_special(name, st.st_mode);
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr)
        ::close(fd);
    return file_ptr(f);
}

std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::string& name,
                                                         std::size_t limit) {
    const file_ptr f = open_regular_file(name);
    if (!f)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(limit);
    const std::size_t n = std::fread(bytes.data(), 1, limit, f.get());
    bytes.resize(n);
    return bytes;
}

const std::vector<std::string>& unopened_files() {
    return refused;
}

void forget_unopened_files() {
    refused.clear();
    latest_refusal.clear();
}

const std::string& last_refusal() {
    return latest_refusal;
}

void set_save_sync(sync_call call) {
    save_sync = call == nullptr ? ::fsync : call;
}

namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save must replace: `name` itself, or the end of its chain of symbolic links
// (which need not exist yet). Nothing for a loop.
std::optional<std::string> save_target(const std::string& name) {
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(n));
        path = link.starts_with('/') || path.find('/') == std::string::npos
                   ? link
                   : folder_of(path) + "/" + link;
    }
    return std::nullopt;
}

// A temporary file of an earlier save of `base`: the name, a dot and six letters or digits.
bool is_leftover_of(std::string_view base, std::string_view entry) {
    if (entry.size() != base.size() + 7 || !entry.starts_with(base) || entry[base.size()] != '.')
        return false;
    return std::all_of(entry.begin() + static_cast<long>(base.size()) + 1, entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void remove_leftovers(const std::string& target) {
    const std::string folder = folder_of(target);
    const std::string base = base_of(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const int dir_fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (is_leftover_of(base, entry->d_name) &&
            ::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dir_fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// The owner, group and permission bits of the file replaced, or what fopen would give a
// new one. The owner and group are kept only where the system lets this process.
void take_over_permissions(int fd, const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    const bool owner_kept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (!owner_kept && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not one of this user's groups: the file has the user's own, as a new one would.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// File systems that cannot sync a folder say so with EINVAL, and a folder this user may
// write to but not read cannot be opened to sync it: the rename is then as safe as the
// system makes it. Only a sync that fails (an I/O error) puts the new name in doubt.
bool sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ok = save_sync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

bool save_file_atomically(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::optional<std::string> target = save_target(name);
    if (!target)
        return false;
    remove_leftovers(*target);
    std::string temp = *target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    take_over_permissions(fd, *target);
    bool ok = write_all(fd, bytes) && save_sync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(temp.c_str(), target->c_str()) != 0)
        ok = false;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    return sync_folder(folder_of(*target));
}

bool write_output_file(const std::string& name, std::span<const std::uint8_t> bytes) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return save_file_atomically(name, bytes);
    const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = write_all(fd, bytes);
    const int write_errno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = write_errno;
    return written && closed;
}
