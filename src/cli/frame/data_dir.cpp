/*
 * The running binary's own path decides the folders: /usr/bin/marvo gives /usr/share/marvo, then
 * /usr/data. When /proc/self/exe cannot be read there are no candidates, so the search finds
 * nothing.
 */
#include "cli/frame/data_dir.hpp"

#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> data_dir_candidates() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const fs::path bin = exe.parent_path();
    return {bin.parent_path() / "share" / "marvo", bin.parent_path() / "data"};
}

std::optional<fs::path> find_data_dir() {
    for (const fs::path& dir : data_dir_candidates()) {
        std::error_code error;
        if (fs::is_regular_file(dir / "marvo.hlp", error))
            return dir;
    }
    return std::nullopt;
}
