#include "app/program_files.hpp"

#include <sys/stat.h>

#include <cerrno>

// Asked by lstat, not std::filesystem: the screens' process would otherwise map the
// filesystem library's pages for this one look at the folder.
bool holds_program_files(const std::string& folder) {
    for (const program_file& file : program_file_kinds) {
        const char* name = file.name;
        struct stat st {};
        // A dangling link or a FIFO counts: it is there, and the start-up names what it is.
        // So does a name that cannot be looked at for another reason than its absence.
        if (::lstat((folder + "/" + name).c_str(), &st) == 0 ||
            (errno != ENOENT && errno != ENOTDIR))
            return true;
    }
    return false;
}
