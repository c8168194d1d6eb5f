#include "app/program_files.hpp"

#include <system_error>

bool holds_program_files(const std::filesystem::path& folder) {
    for (const char* name : program_files) {
        std::error_code error;
        // A dangling link or a FIFO counts: it is there, and the start-up names what it is.
        if (std::filesystem::symlink_status(folder / name, error).type() !=
            std::filesystem::file_type::not_found)
            return true;
    }
    return false;
}
