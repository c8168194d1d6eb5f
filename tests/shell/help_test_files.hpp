// Small help files written by a test into a folder of its own, and opened for reading.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

struct help_scratch {
    help_scratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        // Unique to this run as well, so builds testing side by side never share a folder.
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("marvo_help_" + name + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code());
        dir = pattern;
    }
    ~help_scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string path(std::string_view file_name) const { return (dir / file_name).string(); }
    void write(std::string_view file_name, std::string_view bytes) const {
        std::ofstream out(path(file_name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    struct closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using file = std::unique_ptr<std::FILE, closer>;
    // Writes the bytes and opens them for binary reading, as the viewer opens its files.
    file open(std::string_view file_name, std::string_view bytes) const {
        write(file_name, bytes);
        return file(std::fopen(path(file_name).c_str(), "rb"));
    }

    std::filesystem::path dir;
};
