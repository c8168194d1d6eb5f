// The DOS attribute byte: (background << 4) | foreground, bit 3 bright, bit 7 blink.
#pragma once

#include <cstdint>

using attribute = std::uint8_t;

// Forms an attribute from two colour entries the way the screens do: shift and OR on the
// whole values, keeping only the low byte. No entry is masked, so a large foreground
// carries background bits of its own.
constexpr attribute make_attr(int background, int foreground) {
    return static_cast<attribute>(((background << 4) | foreground) & 0xFF);
}

constexpr int attr_foreground(attribute a) {
    return a & 0x0F;
}
constexpr int attr_background(attribute a) {
    return (a >> 4) & 0x07;
}
constexpr bool attr_blinks(attribute a) {
    return (a & 0x80) != 0;
}

// The highlight bar of a menu: foreground and background colours exchanged, bright and
// blink bits kept.
constexpr attribute bar_attr(int attr) {
    return static_cast<attribute>(((attr >> 4) & 7) | ((attr << 4) & 0x70) | (attr & 0x88));
}

// A marked menu item: attr + 3 by plain addition (a foreground of 13 or more carries into
// the background), then made bright.
constexpr attribute mark_attr(int attr) {
    return static_cast<attribute>(((attr + 3) | 8) & 0xFF);
}
