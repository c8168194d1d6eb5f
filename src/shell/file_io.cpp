#include "shell/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/file_links.hpp"
#include "shell/file_refusals.hpp"

namespace {

std::vector<std::string> refused;
std::string latest_refusal;
bool latest_absent = false;

// Enough for the seven files of a run, should each be refused for a different reason.
constexpr std::size_t refused_limit = 16;

std::string kind_of_special(mode_t mode) {
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";  // a link put in place while it was opened
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A descriptor for reading the very file `checked` holds (an O_PATH descriptor of a regular
// file), opened without blocking. Through /proc the open cannot reach another file; where
// /proc is missing the name is opened again in its folder and must still be that file.
int reopen_for_reading(int checked, const struct stat& st, const link_walk& walk) {
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(("/proc/self/fd/" + std::to_string(checked)).c_str(), flags);
    if (fd < 0 && errno == ENOENT)
        fd = ::openat(walk.folder.fd(), walk.base.c_str(), flags | O_NOFOLLOW);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !same_file(opened, st))) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// The descriptor of a regular file `name` leads to, or -1 with the refusal noted.
int open_checked(const std::string& name) {
    const link_walk walk = walk_links(name);
    if (!walk.refusal.empty()) {
        note_refusal(walk.refusal, walk.absent);
        return -1;
    }
    if (!walk.exists) {
        note_refusal(name + " is a symbolic link to nothing", true);
        return -1;
    }
    // Only looked at, never opened for reading, until it is known to be a regular file.
    const int checked =
        ::openat(walk.folder.fd(), walk.base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (checked < 0 || ::fstat(checked, &st) != 0) {
        note_refusal(name + " cannot be opened: " + std::strerror(errno), errno == ENOENT);
        if (checked >= 0)
            ::close(checked);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        note_refusal(special_file_refusal(name, st.st_mode));
        ::close(checked);
        return -1;
    }
    const int fd = reopen_for_reading(checked, st, walk);
    const int error = errno;
    ::close(checked);
    if (fd < 0)
        note_refusal(name + " cannot be opened: " + std::strerror(error));
    return fd;
}

// Up to `limit` bytes from the descriptor.
std::optional<std::vector<std::uint8_t>> read_up_to(const std::string& name, int fd,
                                                    std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            note_refusal(name + " cannot be read: " + std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

// Up to `limit` bytes from the descriptor, which it closes.
std::optional<std::vector<std::uint8_t>> read_and_close(const std::string& name, int fd,
                                                        std::size_t limit) {
    auto bytes = read_up_to(name, fd, limit);
    ::close(fd);
    return bytes;
}

std::string too_large(const std::string& name) {
    return name + " is larger than 16 MiB: not a file of marvo's";
}

// What was read, or nothing when it is more than any file of ours holds.
std::optional<std::vector<std::uint8_t>> within_limit(
    const std::string& name, std::optional<std::vector<std::uint8_t>> bytes) {
    if (bytes && bytes->size() > largest_outside_file) {
        note_refusal(too_large(name));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

void note_refusal(std::string why, bool absent) {
    latest_refusal = why;
    latest_absent = absent;
    if (refused.size() < refused_limit &&
        std::find(refused.begin(), refused.end(), why) == refused.end())
        refused.push_back(std::move(why));
}

std::string special_file_refusal(const std::string& name, mode_t mode) {
    return name + " is " + kind_of_special(mode) + ", not a file";
}

file_ptr open_regular_file(const std::string& name) {
    const int fd = open_checked(name);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr)
        ::close(fd);
    return file_ptr(f);
}

std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::string& name,
                                                         std::size_t limit) {
    const int fd = open_checked(name);
    if (fd < 0)
        return std::nullopt;
    return read_and_close(name, fd, limit);
}

std::optional<std::vector<std::uint8_t>> read_file_bytes_unnoted(const std::string& name,
                                                                 std::size_t limit) {
    const std::vector<std::string> refused_before = refused;
    const std::string latest_before = latest_refusal;
    const bool absent_before = latest_absent;
    auto bytes = read_file_bytes(name, limit);
    refused = refused_before;
    latest_refusal = latest_before;
    latest_absent = absent_before;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& name) {
    const int fd = open_checked(name);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > largest_outside_file) {
        ::close(fd);
        note_refusal(too_large(name));
        return std::nullopt;
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    return within_limit(name, read_and_close(name, fd, largest_outside_file + 1));
}

std::optional<std::vector<std::uint8_t>> read_standard_input(std::size_t limit) {
    // One byte more than allowed tells a stream that goes on past it; no more is read.
    return read_up_to("the standard input", STDIN_FILENO, limit + 1);
}

const std::vector<std::string>& unopened_files() {
    return refused;
}

void forget_unopened_files() {
    refused.clear();
    latest_refusal.clear();
    latest_absent = false;
}

const std::string& last_refusal() {
    return latest_refusal;
}

bool last_refusal_was_absence() {
    return latest_absent;
}

void forget_last_refusal() {
    const auto at = std::find(refused.begin(), refused.end(), latest_refusal);
    if (at != refused.end())
        refused.erase(at);
    latest_refusal.clear();
    latest_absent = false;
}
