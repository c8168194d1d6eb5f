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

#include "scratch_folder.hpp"

struct help_scratch : scratch_folder {
    struct closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using file = std::unique_ptr<std::FILE, closer>;
    // Writes the bytes and opens them for binary reading, as the viewer opens its files.
    file open(std::string_view file_name, std::string_view bytes) const {
        write(file_name, bytes);
        return file(std::fopen(path_of(file_name).c_str(), "rb"));
    }
};
