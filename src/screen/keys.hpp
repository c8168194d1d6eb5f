// A key as the program sees it: a PC scan code and a character, and the scan codes it acts on.
#pragma once

#include <cstdint>

struct key {
    std::uint8_t scan = 0;
    std::uint8_t ch = 0;
    friend bool operator==(const key&, const key&) = default;
};

namespace scan {
constexpr std::uint8_t escape = 1;
constexpr std::uint8_t backspace = 14;
constexpr std::uint8_t tab = 15;
constexpr std::uint8_t enter = 28;
constexpr std::uint8_t s = 31;
constexpr std::uint8_t space = 57;
constexpr std::uint8_t f1 = 59;
constexpr std::uint8_t home = 71;
constexpr std::uint8_t up = 72;
constexpr std::uint8_t pgup = 73;
constexpr std::uint8_t left = 75;
constexpr std::uint8_t right = 77;
constexpr std::uint8_t end = 79;
constexpr std::uint8_t down = 80;
constexpr std::uint8_t pgdn = 81;
constexpr std::uint8_t ins = 82;
constexpr std::uint8_t del = 83;
}  // namespace scan

namespace keys {
constexpr key escape{scan::escape, 27};
constexpr key enter{scan::enter, 13};
constexpr key tab{scan::tab, 9};
constexpr key shift_tab{scan::tab, 0};
constexpr key backspace{scan::backspace, 8};
constexpr key space{scan::space, ' '};
constexpr key up{scan::up, 0};
constexpr key down{scan::down, 0};
constexpr key left{scan::left, 0};
constexpr key right{scan::right, 0};
constexpr key home{scan::home, 0};
constexpr key end{scan::end, 0};
constexpr key pgup{scan::pgup, 0};
constexpr key pgdn{scan::pgdn, 0};
constexpr key ins{scan::ins, 0};
constexpr key del{scan::del, 0};
constexpr key f1{scan::f1, 0};
}  // namespace keys

// The key a printable character's key gives, with the scan code of a US keyboard
// (S carries 31 in either case, which the menus rely on).
key key_for_char(char c);
