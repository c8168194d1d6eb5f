#include "shell/file_links.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <string_view>

namespace {

// The kernel's own limit on links followed in one name.
constexpr int most_hops = 40;

bool is_shared(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

std::deque<std::string> parts_of(std::string_view path) {
    std::deque<std::string> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return parts;
}

int open_start(const std::string& path) {
    return ::open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// One walk through the parts of a name, folder by folder.
class walker {
  public:
    walker(const std::string& name, bool make) : name_(name), make_(make) {}

    link_walk run() {
        if (name_.empty())
            refuse(" does not exist", true);
        else if (!enter(folder_handle(open_start(name_))))
            refuse(" cannot be opened: " + std::string(std::strerror(errno)));
        else
            walk_parts();
        return std::move(walk_);
    }

  private:
    void walk_parts() {
        parts_ = parts_of(name_);
        if (parts_.empty())
            parts_.emplace_back(".");
        while (!parts_.empty()) {
            const std::string part = std::move(parts_.front());
            parts_.pop_front();
            if (!step(part, parts_.empty()))
                return;
        }
    }

    void refuse(const std::string& why, bool absent = false) {
        walk_.refusal = name_ + why;
        walk_.absent = absent;
    }

    // Makes `folder` the one the next part is looked up in; false when it is not valid.
    bool enter(folder_handle folder) {
        struct stat st {};
        if (!folder || ::fstat(folder.fd(), &st) != 0)
            return false;
        walk_.in_shared_folder = is_shared(st);
        if (walk_.in_shared_folder) {
            past_shared_ = true;
            walk_.shared_owner = st.st_uid;
        }
        walk_.folder = std::move(folder);
        return true;
    }

    // The kernel's rule for sticky folders anyone may write to, kept for every folder below
    // the first such one: a link is followed there only when its owner is the one following
    // it or the shared folder's owner.
    bool may_follow(const struct stat& link) const {
        return !past_shared_ || link.st_uid == ::geteuid() || link.st_uid == walk_.shared_owner;
    }

    // False when the walk ends here (at the last name, or refused).
    bool step(const std::string& part, bool last) {
        const int dir = walk_.folder.fd();
        struct stat st {};
        if (::fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && make_ && ::mkdirat(dir, part.c_str(), 0777) == 0) {
                parts_.push_front(part);
                return true;
            }
            return missing(part, last, errno);
        }
        if (S_ISLNK(st.st_mode))
            return follow(part, last, st);
        if (!last) {
            // O_NOFOLLOW: a folder swapped for a link since it was looked at is not entered.
            const int fd =
                ::openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 || !enter(folder_handle(fd))) {
                refuse(" cannot be opened: " + std::string(std::strerror(errno)));
                return false;
            }
            ends_in_link_ = false;
            return true;
        }
        walk_.base = part;
        walk_.st = st;
        walk_.exists = true;
        return false;
    }

    bool missing(const std::string& part, bool last, int error) {
        if (error == ENOENT && last) {
            walk_.base = part;
            // A link to a name not made yet leads somewhere; a name that is not there does not.
            if (!ends_in_link_)
                refuse(" does not exist", true);
            return false;
        }
        refuse(error == ENOENT ? " does not exist"
                               : " cannot be opened: " + std::string(std::strerror(error)),
               error == ENOENT);
        return false;
    }

    bool follow(const std::string& part, bool last, const struct stat& st) {
        if (++hops_ > most_hops) {
            refuse(" is a loop of symbolic links");
            return false;
        }
        if (!may_follow(st)) {
            refuse(
                " is a symbolic link another user made in a shared folder; it was not "
                "followed");
            if (!last)
                walk_.refusal = name_ + " goes through " + part +
                                ", a symbolic link another user made in a shared folder; it "
                                "was not followed";
            return false;
        }
        std::string target(static_cast<std::size_t>(st.st_size) + 256, '\0');
        const ssize_t n =
            ::readlinkat(walk_.folder.fd(), part.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
            refuse(" is a symbolic link that cannot be read");
            return false;
        }
        target.resize(static_cast<std::size_t>(n));
        std::deque<std::string> more = parts_of(target);
        parts_.insert(parts_.begin(), more.begin(), more.end());
        if (parts_.empty())
            parts_.emplace_back(".");
        // From the root, what a trusted link names is the user's choice again, as any name
        // from the root is.
        if (target.starts_with('/')) {
            past_shared_ = false;
            walk_.shared_owner = 0;
            if (!enter(folder_handle(open_start(target)))) {
                refuse(" cannot be opened: " + std::string(std::strerror(errno)));
                return false;
            }
        }
        walk_.through_link = true;
        ends_in_link_ = last;
        return true;
    }

    const std::string& name_;
    const bool make_;
    link_walk walk_;
    std::deque<std::string> parts_;
    bool past_shared_ = false;
    bool ends_in_link_ = false;
    int hops_ = 0;
};

}  // namespace

folder_handle& folder_handle::operator=(folder_handle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

folder_handle::~folder_handle() {
    if (fd_ >= 0)
        ::close(fd_);
}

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

link_walk walk_links(const std::string& name) {
    return walker(name, false).run();
}

folder_handle open_folder(const std::string& name, bool make, std::string& why) {
    link_walk walk = walker(name, make).run();
    if (!walk.refusal.empty()) {
        const int error = errno;
        why = walk.refusal;
        errno = error;
        return {};
    }
    if (!walk.exists) {
        why = name + " is a symbolic link to nothing";
        return {};
    }
    if (!S_ISDIR(walk.st.st_mode)) {
        why = name + " is not a folder";
        return {};
    }
    const int fd = ::openat(walk.folder.fd(), walk.base.c_str(),
                            O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        why = name + " cannot be opened: " + std::strerror(errno);
    return folder_handle(fd);
}
