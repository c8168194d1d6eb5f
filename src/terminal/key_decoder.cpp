#include "terminal/key_decoder.hpp"

#define NCURSES_NOMACROS 1
#include <curses.h>

#include "terminal/cp437.hpp"

namespace {

constexpr int esc = 27;

// The PC's scan codes of the function keys the program does not act on, so that they
// reach it as a PC would deliver them and are ignored there.
constexpr key function_key(int n) {
    constexpr std::uint8_t f11 = 87;
    const int scan = n <= 10 ? scan::f1 + n - 1 : f11 + n - 11;
    return key{static_cast<std::uint8_t>(scan), 0};
}

// Sequences terminals send for keys the program acts on, beside those of the terminfo
// entry: tmux and screen send xterm's Home and End whatever TERM says, the Linux console
// names F1-F5 ESC [ [ A .. E, vt100 lists no editing keys, and ESC [ Z is Shift-Tab
// nearly everywhere. The numeric keypad in application mode comes as the characters on its
// keys. ESC Tab is taught nowhere: it is Shift-Tab where the entry says so (linux), and
// elsewhere Alt-Tab (rxvt, xterm), which is Tab.
constexpr key_sequence extra_sequences[] = {
    {"\x1b[A", KEY_UP},      {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},    {"\x1bOA", KEY_UP},      {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},    {"\x1b[H", KEY_HOME},
    {"\x1b[F", KEY_END},     {"\x1bOH", KEY_HOME},    {"\x1bOF", KEY_END},
    {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},   {"\x1b[4~", KEY_END},
    {"\x1b[8~", KEY_END},    {"\x1b[2~", KEY_IC},     {"\x1b[3~", KEY_DC},
    {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},  {"\x1b[Z", KEY_BTAB},
    {"\x1bOM", KEY_ENTER},   {"\x1bOP", KEY_F(1)},    {"\x1bOQ", KEY_F(2)},
    {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},    {"\x1b[11~", KEY_F(1)},
    {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},  {"\x1b[14~", KEY_F(4)},
    {"\x1b[15~", KEY_F(5)},  {"\x1b[[A", KEY_F(1)},   {"\x1b[[B", KEY_F(2)},
    {"\x1b[[C", KEY_F(3)},   {"\x1b[[D", KEY_F(4)},   {"\x1b[[E", KEY_F(5)},
    {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},  {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)},  {"\x1b[21~", KEY_F(10)}, {"\x1b[23~", KEY_F(11)},
    {"\x1b[24~", KEY_F(12)}, {"\x1bOj", '*'},         {"\x1bOk", '+'},
    {"\x1bOl", ','},         {"\x1bOm", '-'},         {"\x1bOn", '.'},
    {"\x1bOo", '/'},         {"\x1bOp", '0'},         {"\x1bOq", '1'},
    {"\x1bOr", '2'},         {"\x1bOs", '3'},         {"\x1bOt", '4'},
    {"\x1bOu", '5'},         {"\x1bOv", '6'},         {"\x1bOw", '7'},
    {"\x1bOx", '8'},         {"\x1bOy", '9'},         {"\x1bOX", '='},
};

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
        // Find and Select are where Home and End are on a PC (vt220 and rxvt name ESC [ 1 ~
        // and ESC [ 4 ~ so, which tmux and screen send for Home and End).
        case KEY_HOME:
        case KEY_A1:
        case KEY_SHOME:
        case KEY_FIND:
            return keys::home;
        case KEY_END:
        case KEY_C1:
        case KEY_SEND:
        case KEY_SELECT:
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

std::span<const key_sequence> extra_key_sequences() {
    return extra_sequences;
}

void key_decoder::feed(terminal_input in, clock_time now) {
    if (in.function_key) {
        // A key that follows an Escape at once is that key with Alt (rxvt sends Alt-Up as
        // ESC ESC [ A, and curses hands over the first Escape alone): Alt is dropped, as the
        // program reads Alt and a letter as the letter's key.
        const int alt = now - last_input_ < delay_ ? 1 : 0;
        for (int i = alt; i < held_escapes(); ++i)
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
        case phase::two_escapes:
            last_input_ = now;
            if (ch == '[' || ch == 'O') {
                // After two Escapes the first is Alt's: the sequence is one key with Alt,
                // which curses did not match, and goes with it.
                phase_ = ch == '[' ? phase::csi : phase::ss3;
            } else if (ch == esc) {
                // The first of three Escapes is the key; the second may be Alt's.
                if (phase_ == phase::two_escapes)
                    ready_.push_back(keys::escape);
                phase_ = phase::two_escapes;
            } else {
                // Alt and a key: the key's scan code without a character, as on a PC.
                if (phase_ == phase::two_escapes)
                    ready_.push_back(keys::escape);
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
    // Curses knows every key the program acts on; a sequence it did not match is a key
    // the program has no use for (Ctrl-Up, a pasted text's bracket, the Linux console's
    // ESC [ [ prefix), and is read to its final byte and dropped, never typed.
    if (ch >= 0x20 && ch <= 0x3F)
        return;
    if (ch == '[' && phase_ == phase::csi && !second_bracket_) {
        second_bracket_ = true;
        return;
    }
    if (ch >= 0x40 && ch <= 0x7E) {
        reset_sequence();
        return;
    }
    // A control character cannot be part of a sequence: drop the sequence and take the
    // character as typed.
    reset_sequence();
    feed_char(ch, last_input_);
}

void key_decoder::poll(clock_time now) {
    if (phase_ == phase::idle || now - last_input_ < delay_)
        return;
    for (int i = 0; i < held_escapes(); ++i)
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

int key_decoder::held_escapes() const {
    return phase_ == phase::escape ? 1 : phase_ == phase::two_escapes ? 2 : 0;
}

void key_decoder::reset_sequence() {
    phase_ = phase::idle;
    second_bracket_ = false;
}
