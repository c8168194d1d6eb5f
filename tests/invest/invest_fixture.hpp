// A fresh kit, fresh investments and colours, and a scratch folder as the current directory
// that holds the investment colour file, as every investment screen test needs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "invest/invest_state.hpp"
#include "screen/form.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_scheme.hpp"

inline void write_file(const std::filesystem::path& p, std::span<const std::uint8_t> bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct invest_fixture : ::testing::Test, kit_fixture {
    invest_fixture() {
        reset_investments();
        reset_color_schemes();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvo-invest-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        write_file("icolors.mrv", color_file_bytes(icolors_at_start));
    }
    ~invest_fixture() override {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static investment& current() { return ir.invests[static_cast<std::size_t>(ci)]; }
    static void name(int i, const char* text) {
        auto& n = ir.invests[static_cast<std::size_t>(i)].name;
        n = {};
        std::strncpy(n.data(), text, n.size() - 1);
    }
    void press_times(key k, int n) {
        for (int i = 0; i < n; ++i)
            term.press(k);
    }
    // Runs a screen until the script runs out, leaving its windows on the grid to read.
    template <class F>
    void run_until_waiting(F run) {
        EXPECT_THROW(run(), script_exhausted);
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

// Screens with forms need the form editor; a build without it opens no form.
inline bool forms_available() {
    form* probe = wm_frmopen(1);
    if (probe == nullptr)
        return false;
    wm_frmclose(probe);
    return true;
}

// An investment screen with a form: skipped in a build without the form editor.
struct invest_form_fixture : invest_fixture {
    void SetUp() override {
        if (!forms_available())
            GTEST_SKIP() << "the form editor is not in this build";
    }
};
