// The files the program reads from the folder it starts in, and whether a folder holds any.
#pragma once

#include <string>

#include "shell/program_file_names.hpp"

// True when any of the program's files is there, in whatever state: a folder that holds
// some of them was set up once, and what is wrong with it is the program's to tell.
bool holds_program_files(const std::string& folder);
