// A scratch folder for one test, removed with everything in it afterwards, and the reading
// and writing of whole files that the tests do in it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

inline void write_bytes(const std::filesystem::path& p, std::span<const std::uint8_t> bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void write_bytes(const std::filesystem::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder is made under the system's temporary folder, its name unique to this run so
// that builds testing side by side never share one. Its write bits are given back before
// it is removed, should a test have taken them.
class scratch_folder {
  public:
    scratch_folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvo-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        path = pattern;
    }
    ~scratch_folder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    // A file of the folder, by its name there.
    std::string path_of(std::string_view name) const { return (path / name).string(); }
    void write(std::string_view name, std::span<const std::uint8_t> bytes) const {
        write_bytes(path / name, bytes);
    }
    void write(std::string_view name, std::string_view text) const {
        write_bytes(path / name, text);
    }
    std::vector<std::uint8_t> read(std::string_view name) const { return read_bytes(path / name); }
    // Every name in the folder, to see that a save left nothing behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            found.push_back(entry.path().filename().string());
        return found;
    }

    std::filesystem::path path;
};

// A scratch folder that is the current directory while it lives, as the screens read and
// write their files there.
class scratch_directory : public scratch_folder {
  public:
    scratch_directory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~scratch_directory() { std::filesystem::current_path(previous_); }
    scratch_directory(const scratch_directory&) = delete;
    scratch_directory& operator=(const scratch_directory&) = delete;

  private:
    std::filesystem::path previous_;
};
