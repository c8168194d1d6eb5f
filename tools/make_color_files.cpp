// Build step: writes the three default colour files from the program's own start values,
// so the files shipped and the schemes the program starts with cannot disagree.
#include <cstdio>
#include <string>

#include "shell/color_scheme.hpp"

namespace {
bool write(const std::string& path, const color_scheme& scheme) {
    const auto bytes = color_file_bytes(scheme);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_color_files OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = write(dir + "/ucolors.mrv", ucolors_at_start) &&
                    write(dir + "/dcolors.mrv", dcolors_at_start) &&
                    write(dir + "/icolors.mrv", icolors_at_start);
    if (!ok)
        std::perror("make_color_files");
    return ok ? 0 : 1;
}
