// A private working folder for a fuzz run, made the current directory once per process.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

inline const std::filesystem::path& fuzz_scratch_dir() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvo-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        std::filesystem::path p = made != nullptr ? made : ".";
        std::filesystem::current_path(p);
        return p;
    }();
    return dir;
}

inline void write_scratch_file(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
        return;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
