#include "shell/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::string& name,
                                                         std::size_t limit) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(limit);
    const std::size_t n = std::fread(bytes.data(), 1, limit, f);
    std::fclose(f);
    bytes.resize(n);
    return bytes;
}

bool save_file_atomically(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::string temp = name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // mkstemp makes the file private to its owner; a saved file gets the permissions any
    // newly created file would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(temp.c_str(), name.c_str()) != 0)
        ok = false;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}
