// A scratch folder made the current directory for one test, and a terminal that keeps the
// screen as it stood at every wait for a key, for the shell's start-up and colour tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scripted_terminal.hpp"

struct scratch_folder {
    scratch_folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marvo-shell-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~scratch_folder() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    static void write(const std::string& name, std::span<const std::uint8_t> bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static void write(const std::string& name, std::string_view text) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    static std::vector<std::uint8_t> read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every name in the folder, to see that a save left nothing behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        return found;
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

// Keys from a script, as scripted_terminal gives them, and a copy of the screen shown at
// each wait: shots[i] is what the user saw when key i was asked for.
class snapshot_terminal final : public terminal {
  public:
    void present(const cell_grid& grid) override { keys.present(grid); }
    key read_key() override {
        shots.push_back(keys.shown);
        return keys.read_key();
    }
    snapshot_terminal& press(key k) {
        keys.press(k);
        return *this;
    }
    snapshot_terminal& press(std::initializer_list<key> ks) {
        keys.press(ks);
        return *this;
    }
    snapshot_terminal& type(std::string_view text) {
        keys.type(text);
        return *this;
    }
    // The screen the last wait showed (also the one a run that ran out of keys ended on).
    const cell_grid& last() const { return shots.back(); }

    scripted_terminal keys;
    std::vector<cell_grid> shots;
};

// The attributes of a run of cells, to compare a row's colours in one expectation.
inline std::vector<int> attrs_of(const cell_grid& g, int row, int col, int count) {
    std::vector<int> found;
    for (int c = col; c < col + count; ++c)
        found.push_back(g.at(row, c).attr);
    return found;
}
