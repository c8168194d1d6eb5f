// A fresh kit and colours, and a scratch folder as the current directory that holds the
// colour file a register's screens read: what every loan and investment screen test needs.
#pragma once

#include <gtest/gtest.h>

#include "scratch_folder.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_scheme.hpp"

struct register_screens_fixture : ::testing::Test, kit_fixture, scratch_directory {
    register_screens_fixture(const char* color_file, const color_scheme& colors) {
        reset_color_schemes();
        write_bytes(color_file, color_file_bytes(colors));
    }
};
