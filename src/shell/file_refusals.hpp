// The words for a file that was refused, and the list of them the run ends with; shared by
// the reader and the save.
#pragma once

#include <sys/stat.h>

#include <string>

void note_refusal(std::string why, bool absent = false);

// "debt.mrv is a FIFO, not a file"
std::string special_file_refusal(const std::string& name, mode_t mode);
