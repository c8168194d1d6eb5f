// The help viewer: topics from the indexed help text, shown page by page.
#pragma once

#include <cstdint>

// "@" prepares the stores, a text starting with "%" shows that topic, anything else is the
// base name of the index (".ndx") and text (".hlp") files to load. 0 means failure.
std::int16_t help_request(const char* arg);

// Prepares the viewer and loads the help files of the base name.
std::int16_t help_start(const char* base);

// Closes the help text and forgets every topic (the end of a run, or a test).
void reset_help();
