// Where a name leads once its symbolic links are followed, each only where it may be
// trusted: in a shared folder with the sticky bit (such as /tmp) another user may plant a
// link, so once a path has passed through such a folder a link in it, or in any folder
// below it, is followed only when this user or the shared folder's owner made it. The
// walk goes one name at a time through descriptors of the folders it has checked, so a
// folder swapped for a link meanwhile is never gone through.
#pragma once

#include <sys/stat.h>

#include <string>

// A descriptor (O_PATH) of a folder the walk reached, closed with this object.
class folder_handle {
  public:
    folder_handle() = default;
    explicit folder_handle(int fd) : fd_(fd) {}
    folder_handle(folder_handle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    folder_handle& operator=(folder_handle&& other) noexcept;
    folder_handle(const folder_handle&) = delete;
    folder_handle& operator=(const folder_handle&) = delete;
    ~folder_handle();

    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

struct link_walk {
    folder_handle folder;  // the folder that holds the last name reached
    std::string base;      // that name: a file's, or one that does not exist yet
    struct stat st {};
    bool exists = false;
    bool through_link = false;
    // Whether the last name's folder is a shared one with the sticky bit, and its owner.
    bool in_shared_folder = false;
    uid_t shared_owner = 0;
    // Empty when the walk ended; else one line that names the file asked for and why the
    // walk stopped short of it.
    std::string refusal;
    bool absent = false;  // the refusal says that nothing is there (no file, or a dangling link)
};

// Follows the links of every part of `name`; a link whose target is missing ends the walk
// at the target's name, with `exists` false.
link_walk walk_links(const std::string& name);

// The folder `name` names, every part checked as above; with `make`, the parts not there
// yet are made (as mkdir -p does). An invalid handle, with the refusal in `why` (and the
// cause in errno, where the system gave one), otherwise.
folder_handle open_folder(const std::string& name, bool make, std::string& why);

std::string folder_of(const std::string& path);
std::string base_of(const std::string& path);
