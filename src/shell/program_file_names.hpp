// The files the program reads from its folder, and what each is to a user.
#pragma once

#include <array>
#include <string_view>

struct program_file {
    const char* name;
    const char* what;  // "the loans register"
};

inline constexpr std::array<program_file, 7> program_file_kinds{{
    {"ucolors.mrv", "a colour file"},
    {"dcolors.mrv", "a colour file"},
    {"icolors.mrv", "a colour file"},
    {"marvo.hlp", "the help text"},
    {"marvo.ndx", "the help index"},
    {"debt.mrv", "the loans register"},
    {"invest.mrv", "the investments register"},
}};

// The program's file of that name, or null.
inline const program_file* program_file_named(std::string_view name) {
    for (const program_file& file : program_file_kinds)
        if (name == file.name)
            return &file;
    return nullptr;
}
