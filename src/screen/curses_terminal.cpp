#include "screen/curses_terminal.hpp"

struct curses_terminal::impl {};
curses_terminal::curses_terminal() : impl_(std::make_unique<impl>()) {}
curses_terminal::~curses_terminal() = default;
bool curses_terminal::start() { return false; }
void curses_terminal::stop() {}
void curses_terminal::present(const cell_grid&) {}
key curses_terminal::read_key() { return keys::escape; }
