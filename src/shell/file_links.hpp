// Where a name leads once its symbolic links are followed, each only where it may be
// trusted: in a shared folder with the sticky bit (such as /tmp) another user may plant a
// link, so one is followed there only when this user or the folder's owner made it.
#pragma once

#include <sys/stat.h>

#include <string>

struct link_walk {
    std::string path;  // the last name reached, a file's or one that does not exist yet
    struct stat st {};
    bool exists = false;
    bool through_link = false;
    // Empty when the walk ended; else one line that names the file asked for and why the
    // walk stopped short of it.
    std::string refusal;
    bool absent = false;  // the refusal says that nothing is there (no file, or a dangling link)
};

// Follows the links of `name`'s last part; a link whose target is missing ends the walk at
// the target's name, with `exists` false.
link_walk walk_links(const std::string& name);

std::string folder_of(const std::string& path);
std::string base_of(const std::string& path);
