// What a terminal is to the kit: it presents the grid and hands back one key at a time.
#pragma once

#include <string_view>

#include "screen/cells.hpp"
#include "screen/keys.hpp"

class terminal {
  public:
    virtual ~terminal() = default;
    // Shows the grid; a terminal sends only what differs from what it last showed.
    virtual void present(const cell_grid& grid) = 0;
    // Waits for one key. The grid last presented stays on show while it waits.
    virtual key read_key() = 0;
    // Sounds the bell, as a form does when it refuses a character. A terminal without
    // one stays silent.
    virtual void beep() {}
};
