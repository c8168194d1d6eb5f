#include "shell/help.hpp"

// Filled in by the help viewer's own work; until then no topic can be shown.
std::int16_t help_request(const char*) { return 0; }
std::int16_t help_start(const char*) { return 0; }
void reset_help() {}
