// A scratch folder for one command-line test, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

// Owns a fresh temporary folder for its lifetime, so tests can place input files by name and read
// results back as raw bytes.
struct cli_scratch {
    cli_scratch() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvo-cli-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~cli_scratch() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    cli_scratch(const cli_scratch&) = delete;
    cli_scratch& operator=(const cli_scratch&) = delete;

    void write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        std::ofstream out(path / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as empty.
    std::vector<std::uint8_t> read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path path;
};
