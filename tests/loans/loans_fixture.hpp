// A fresh kit, fresh loans and colours, and a scratch folder as the current directory that
// holds the loan colour file, as every loan screen test needs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "loans/debt_state.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_scheme.hpp"

inline void write_bytes(const std::filesystem::path& p, std::span<const std::uint8_t> bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct loans_fixture : ::testing::Test, kit_fixture {
    loans_fixture() {
        reset_loans();
        reset_color_schemes();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvo-loans-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        write_bytes("dcolors.mrv", color_file_bytes(dcolors_at_start));
    }
    ~loans_fixture() override {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    debt& current() { return dr.debts[static_cast<std::size_t>(cd)]; }

    std::filesystem::path folder;
    std::filesystem::path previous;
};
