// A private working folder for a fuzz run, made the current directory once per process.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

// The folder's name lives in plain memory, so the clean-up at exit can still read it after
// every static object has gone.
inline char fuzz_scratch_name[4096];

inline const char* fuzz_scratch_dir() {
    static const bool made = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvo-fuzz-XXXXXX").string();
        if (pattern.size() >= sizeof fuzz_scratch_name || ::mkdtemp(pattern.data()) == nullptr)
            return false;
        std::copy(pattern.begin(), pattern.end(), fuzz_scratch_name);
        std::filesystem::current_path(fuzz_scratch_name);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(fuzz_scratch_name, ignored);
        });
        return true;
    }();
    return made ? fuzz_scratch_name : ".";
}

// Into a folder of the run's own: an input run anywhere else could write over what is there.
inline void enter_scratch(const std::string& folder) {
    if (::chdir(folder.c_str()) != 0) {
        std::perror(folder.c_str());
        std::abort();
    }
}

// Whatever an earlier input left under the name (a FIFO would block the open) goes first.
inline void write_scratch_file(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
        return;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The loan and investment files of a run in the scratch folder; an empty part stands for a
// file that is not there.
inline void write_register_files(std::span<const std::uint8_t> debts,
                                 std::span<const std::uint8_t> invests) {
    std::error_code ignored;
    std::filesystem::remove("debt.mrv", ignored);
    std::filesystem::remove("invest.mrv", ignored);
    if (!debts.empty())
        write_scratch_file("debt.mrv", debts);
    if (!invests.empty())
        write_scratch_file("invest.mrv", invests);
}
