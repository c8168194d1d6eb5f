#include "shell/file_links.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The kernel's own limit on links followed in one name.
constexpr int most_hops = 40;

// The rule the kernel applies to sticky folders anyone may write to: there a link is only
// followed when its owner is the one following it or the folder's owner.
bool may_follow(const std::string& link, const struct stat& link_st) {
    struct stat folder {};
    if (::stat(folder_of(link).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link_st.st_uid == ::geteuid() || link_st.st_uid == folder.st_uid;
}

}  // namespace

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
    link_walk walk;
    walk.path = name;
    for (int hops = 0; hops <= most_hops; ++hops) {
        if (::lstat(walk.path.c_str(), &walk.st) != 0) {
            if (errno == ENOENT && hops > 0)
                return walk;  // a link to a name not made yet
            walk.absent = errno == ENOENT;
            walk.refusal =
                name + (walk.absent ? std::string(" does not exist")
                                    : " cannot be opened: " + std::string(std::strerror(errno)));
            return walk;
        }
        if (!S_ISLNK(walk.st.st_mode)) {
            walk.exists = true;
            return walk;
        }
        if (!may_follow(walk.path, walk.st)) {
            walk.refusal = name + " is a symbolic link another user made in a shared folder;" +
                           " it was not followed";
            return walk;
        }
        std::string target(static_cast<std::size_t>(walk.st.st_size) + 256, '\0');
        const ssize_t n = ::readlink(walk.path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
            walk.refusal = name + " is a symbolic link that cannot be read";
            return walk;
        }
        target.resize(static_cast<std::size_t>(n));
        walk.path = target.starts_with('/') || walk.path.find('/') == std::string::npos
                        ? target
                        : folder_of(walk.path) + "/" + target;
        walk.through_link = true;
    }
    walk.refusal = name + " is a loop of symbolic links";
    return walk;
}
