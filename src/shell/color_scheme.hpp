// The screens' three colour schemes and the reading of their files.
#pragma once

#include <string>

#include "shell/color_file.hpp"

extern color_scheme ucolors;  // menu bar, shell menus, portfolio screens
extern color_scheme dcolors;  // loan screens and the debt schedule
extern color_scheme icolors;  // investment screens

// Puts the three schemes back to their start values (the start of a run, or a test).
void reset_color_schemes();

// A file that cannot be opened (missing, or not a regular file) ends the program through
// critical_error(" Could not open color file! "), unless the run kept it when it started:
// a file the run has read is never missed because it has gone since (its folder removed
// under the running program, say).
void read_colors(color_scheme& scheme, const std::string& file_name);

// Keeps what the colour files of the pull-downs hold at start-up, for read_colors to fall
// back on; a file that is not there then is not kept, and nothing is noted about it.
void keep_color_files();
