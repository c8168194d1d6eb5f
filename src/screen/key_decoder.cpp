#include "screen/key_decoder.hpp"

#define NCURSES_NOMACROS 1
#include <curses.h>

#include "screen/cp437.hpp"

namespace {

constexpr int esc = 27;

// The PC's scan codes of the function keys the program does not act on, so that they
// reach it as a PC would deliver them and are ignored there.
constexpr key function_key(int n) {
    constexpr std::uint8_t f11 = 87;
    const int scan = n <= 10 ? scan::f1 + n - 1 : f11 + n - 11;
    return key{static_cast<std::uint8_t>(scan), 0};
}

std::optional<key> key_for_csi_number(int n) {
    switch (n) {
        case 1:
        case 7:
            return keys::home;
        case 2:
            return keys::ins;
        case 3:
            return keys::del;
        case 4:
        case 8:
            return keys::end;
        case 5:
            return keys::pgup;
        case 6:
            return keys::pgdn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return function_key(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return function_key(n - 11);
        case 23:
        case 24:
            return function_key(n - 12);
        default:
            return std::nullopt;
    }
}

// Final bytes that mean the same after CSI and after SS3.
std::optional<key> key_for_cursor_final(int final_byte) {
    switch (final_byte) {
        case 'A':
            return keys::up;
        case 'B':
            return keys::down;
        case 'C':
            return keys::right;
        case 'D':
            return keys::left;
        case 'H':
            return keys::home;
        case 'F':
            return keys::end;
        case 'P':
            return function_key(1);
        case 'Q':
            return function_key(2);
        case 'R':
            return function_key(3);
        case 'S':
            return function_key(4);
        default:
            return std::nullopt;
    }
}

// The numeric keypad in application mode: ESC O M is Enter, ESC O j .. y its keys.
std::optional<key> key_for_keypad_final(int final_byte) {
    if (final_byte == 'M')
        return keys::enter;
    constexpr const char* keypad = "*+,-./0123456789";
    if (final_byte >= 'j' && final_byte <= 'y')
        return key_for_char(keypad[final_byte - 'j']);
    if (final_byte == 'X')
        return key_for_char('=');
    return std::nullopt;
}

}  // namespace

std::optional<key> key_for_function_code(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(12))
        return function_key(code - KEY_F0);
    switch (code) {
        case KEY_UP:
        case KEY_SR:
            return keys::up;
        case KEY_DOWN:
        case KEY_SF:
            return keys::down;
        case KEY_LEFT:
        case KEY_SLEFT:
            return keys::left;
        case KEY_RIGHT:
        case KEY_SRIGHT:
            return keys::right;
        case KEY_HOME:
        case KEY_A1:
        case KEY_SHOME:
            return keys::home;
        case KEY_END:
        case KEY_C1:
        case KEY_SEND:
            return keys::end;
        case KEY_PPAGE:
        case KEY_A3:
        case KEY_SPREVIOUS:
            return keys::pgup;
        case KEY_NPAGE:
        case KEY_C3:
        case KEY_SNEXT:
            return keys::pgdn;
        case KEY_IC:
        case KEY_SIC:
            return keys::ins;
        case KEY_DC:
        case KEY_SDC:
            return keys::del;
        case KEY_BACKSPACE:
            return keys::backspace;
        case KEY_BTAB:
            return keys::shift_tab;
        case KEY_ENTER:
            return keys::enter;
        default:
            return std::nullopt;
    }
}

std::optional<key> key_for_input_char(int ch) {
    switch (ch) {
        case esc:
            return keys::escape;
        case '\r':
        case '\n':
            return keys::enter;
        case '\t':
            return keys::tab;
        case '\b':
        case 127:
            return keys::backspace;
        default:
            break;
    }
    if (ch >= 1 && ch <= 26) {
        // Ctrl and a letter: the letter's scan code with the control character, as on a PC.
        return key{key_for_char(static_cast<char>('a' + ch - 1)).scan,
                   static_cast<std::uint8_t>(ch)};
    }
    if (ch >= ' ' && ch < 127)
        return key_for_char(static_cast<char>(ch));
    if (ch >= 128) {
        // A character beyond ASCII reaches the program as its code page 437 code, as
        // typed on the numeric pad of a PC; one the code page lacks is dropped.
        if (const std::uint8_t g = cp437_from_unicode(static_cast<char32_t>(ch)); g != 0)
            return key{0, g};
    }
    return std::nullopt;
}

void key_decoder::feed(terminal_input in, clock_time now) {
    if (in.function_key) {
        if (phase_ == phase::escape)
            ready_.push_back(keys::escape);
        reset_sequence();
        if (const auto k = key_for_function_code(in.code))
            ready_.push_back(*k);
        return;
    }
    feed_char(in.code, now);
}

void key_decoder::feed_char(int ch, clock_time now) {
    if (phase_ != phase::idle && now - last_input_ >= delay_) {
        // What came before stood alone: a lone Escape is the Escape key, a broken-off
        // sequence is dropped; this character starts afresh.
        poll(now);
    }
    switch (phase_) {
        case phase::idle:
            if (ch == esc) {
                phase_ = phase::escape;
                last_input_ = now;
            } else if (const auto k = key_for_input_char(ch)) {
                ready_.push_back(*k);
            }
            return;
        case phase::escape:
            last_input_ = now;
            if (ch == '[') {
                phase_ = phase::csi;
            } else if (ch == 'O') {
                phase_ = phase::ss3;
            } else if (ch == esc) {
                ready_.push_back(
                    keys::escape);  // the first Escape, the second may begin a sequence
            } else {
                // Alt and a key: the key's scan code without a character, as on a PC.
                reset_sequence();
                if (const auto k = key_for_input_char(ch))
                    ready_.push_back(ch >= ' ' && ch < 127 ? key{k->scan, 0} : *k);
            }
            return;
        case phase::csi:
        case phase::ss3:
            last_input_ = now;
            feed_sequence(ch);
            return;
    }
}

void key_decoder::feed_sequence(int ch) {
    if (phase_ == phase::csi && ch == '[' && param_len_ == 0 && !linux_function_key_) {
        linux_function_key_ = true;
        return;
    }
    if (linux_function_key_) {
        if (ch >= 'A' && ch <= 'E')
            ready_.push_back(function_key(ch - 'A' + 1));
        reset_sequence();
        return;
    }
    if (ch >= 0x20 && ch <= 0x3F) {
        // Longer than any key sends: not a key, but read to its end all the same.
        if (param_len_ == params_.size())
            overlong_ = true;
        else
            params_[param_len_++] = static_cast<char>(ch);
        return;
    }
    if (ch >= 0x40 && ch <= 0x7E) {
        finish_sequence(ch);
        return;
    }
    // A control character cannot be part of a sequence: drop the sequence and take the
    // character as typed.
    reset_sequence();
    feed_char(ch, last_input_);
}

void key_decoder::finish_sequence(int final_byte) {
    std::optional<key> k;
    if (overlong_) {
        // dropped whole
    } else if (phase_ == phase::csi && final_byte == '~') {
        int n = 0;
        for (std::size_t i = 0; i < param_len_ && params_[i] >= '0' && params_[i] <= '9'; ++i)
            n = n * 10 + (params_[i] - '0');
        k = key_for_csi_number(n);
    } else if (phase_ == phase::csi && final_byte == 'Z') {
        k = keys::shift_tab;
    } else {
        k = key_for_cursor_final(final_byte);
        if (!k && phase_ == phase::ss3)
            k = key_for_keypad_final(final_byte);
    }
    if (k)
        ready_.push_back(*k);
    reset_sequence();
}

void key_decoder::poll(clock_time now) {
    if (phase_ == phase::idle || now - last_input_ < delay_)
        return;
    if (phase_ == phase::escape)
        ready_.push_back(keys::escape);
    reset_sequence();
}

void key_decoder::flush() {
    poll(last_input_ + delay_);
}

std::optional<key> key_decoder::next() {
    if (ready_.empty())
        return std::nullopt;
    const key k = ready_.front();
    ready_.pop_front();
    return k;
}

std::optional<key_decoder::clock_time> key_decoder::deadline() const {
    if (phase_ == phase::idle)
        return std::nullopt;
    return last_input_ + delay_;
}

void key_decoder::reset_sequence() {
    phase_ = phase::idle;
    param_len_ = 0;
    overlong_ = false;
    linux_function_key_ = false;
}
