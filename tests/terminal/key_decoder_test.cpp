// Terminal input to {scan, ch}: the key table, escape sequences and the Escape delay.
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#define NCURSES_NOMACROS 1
#include <curses.h>

namespace {

using namespace std::chrono_literals;
using clock_time = key_decoder::clock_time;

std::vector<key> drain(key_decoder& d) {
    std::vector<key> out;
    while (const auto k = d.next())
        out.push_back(*k);
    return out;
}

// Feeds the characters one millisecond apart, as a terminal sends a sequence.
std::vector<key> decode_chars(const std::string& input, clock_time start = 0ms) {
    key_decoder d;
    clock_time t = start;
    for (char c : input) {
        d.feed({false, static_cast<unsigned char>(c)}, t);
        t += 1ms;
    }
    d.poll(t + 1s);
    return drain(d);
}

std::string show(const std::vector<key>& ks) {
    std::string s;
    for (key k : ks)
        s += "{" + std::to_string(k.scan) + "," + std::to_string(k.ch) + "}";
    return s;
}

struct code_case {
    const char* name;
    bool function_key;
    int code;
    key expected;
};

TEST(KeyDecoder, CursesCodesAndCharactersGiveThePcKeys) {
    const code_case cases[] = {
        {"Escape alone", false, 27, keys::escape},
        {"Enter", false, 13, keys::enter},
        {"Enter as newline", false, 10, keys::enter},
        {"KEY_ENTER", true, KEY_ENTER, keys::enter},
        {"Tab", false, 9, keys::tab},
        {"Shift-Tab", true, KEY_BTAB, keys::shift_tab},
        {"KEY_BACKSPACE", true, KEY_BACKSPACE, keys::backspace},
        {"DEL character", false, 127, keys::backspace},
        {"Ctrl-H", false, 8, keys::backspace},
        {"Space", false, ' ', keys::space},
        {"Up", true, KEY_UP, keys::up},
        {"Down", true, KEY_DOWN, keys::down},
        {"Left", true, KEY_LEFT, keys::left},
        {"Right", true, KEY_RIGHT, keys::right},
        {"PgUp", true, KEY_PPAGE, keys::pgup},
        {"PgDn", true, KEY_NPAGE, keys::pgdn},
        {"Home", true, KEY_HOME, keys::home},
        {"End", true, KEY_END, keys::end},
        {"keypad Home", true, KEY_A1, keys::home},
        {"keypad End", true, KEY_C1, keys::end},
        {"Find, where a PC has Home", true, KEY_FIND, keys::home},
        {"Select, where a PC has End", true, KEY_SELECT, keys::end},
        {"Ins", true, KEY_IC, keys::ins},
        {"Del", true, KEY_DC, keys::del},
        {"F1", true, KEY_F(1), keys::f1},
        {"F2 as a PC gives it", true, KEY_F(2), key{60, 0}},
        {"lower s", false, 's', key{31, 's'}},
        {"upper S has the same scan code", false, 'S', key{31, 'S'}},
        {"digit", false, '7', key{8, '7'}},
        {"shifted punctuation", false, '%', key{6, '%'}},
        {"Ctrl-S keeps the S scan code", false, 19, key{31, 19}},
        {"e acute as its CP437 code", false, 0xE9, key{0, 130}},
    };
    for (const auto& c : cases) {
        key_decoder d;
        d.feed({c.function_key, c.code}, 0ms);
        d.poll(1s);
        EXPECT_EQ(show(drain(d)), show({c.expected})) << c.name;
    }
}

TEST(KeyDecoder, InputThatIsNoKeyIsDropped) {
    for (const terminal_input in : {terminal_input{true, KEY_B2}, terminal_input{false, 0x4E00},
                                    terminal_input{false, 0}, terminal_input{true, KEY_MOUSE}}) {
        key_decoder d;
        d.feed(in, 0ms);
        d.poll(1s);
        EXPECT_EQ(show(drain(d)), "") << in.code;
    }
}

struct sequence_case {
    const char* input;
    std::vector<key> expected;
};

// What curses could not match is a key the program has no use for: read to its end and
// dropped, never typed into a field.
TEST(KeyDecoder, SequencesCursesCouldNotMatchAreDroppedNeverTyped) {
    const sequence_case cases[] = {
        {"\x1b[1;5A", {}},  // Ctrl-Up
        {"\x1b[200~", {}},  // the start of a pasted text
        {"\x1b[1234567890123456789A", {}},
        {"\x1b[[A", {}},  // the Linux console's F1 where curses was not taught it
        {"\x1bOx", {}},
        {"\x1bs", {key{31, 0}}},  // Alt-S: the scan code without a character, as on a PC
        {"\x1b\t", {keys::tab}},  // Alt-Tab, which only linux's entry makes Shift-Tab
        {"\x1b[Ax", {key_for_char('x')}},
        // Alt with a key curses did not match either (rxvt's Alt-Ctrl-Up): no Escape
        {"\x1b\x1b[B", {}},
        {"\x1b\x1bOa", {}},
        {"\x1b\x1b", {keys::escape, keys::escape}},
        {"\x1b\x1b\x1b", {keys::escape, keys::escape, keys::escape}},
        {"\x1b\x1bx", {keys::escape, key{45, 0}}},  // Escape, then Alt-X
        {"\x1b\x1b\x1b[A", {keys::escape}},
        {"\x1b[\rq", {keys::enter, key_for_char('q')}},  // a broken sequence gives way to the key
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(decode_chars(c.input)), show(c.expected)) << show(decode_chars(c.input));
}

// Curses is taught these where the terminal's entry lacks them; each must give the key
// the program acts on, as the terminals that send it mean it.
TEST(KeyDecoder, SequencesTaughtToCursesGiveTheirKeys) {
    const auto key_for = [](const key_sequence& s) {
        return s.code >= KEY_MIN ? key_for_function_code(s.code) : key_for_input_char(s.code);
    };
    for (const key_sequence& s : extra_key_sequences()) {
        EXPECT_TRUE(key_for(s)) << (s.text + 1);
        EXPECT_NE(std::string(s.text), "\x1b\t") << "Alt-Tab taught as Shift-Tab";
    }

    const std::pair<std::string, key> cases[] = {
        {"\x1b[Z", keys::shift_tab},  // linux lists ESC Tab, tmux sends this
        {"\x1b[1~", keys::home},      // vt100 lists no Home
        {"\x1b[4~", keys::end},        {"\x1b[5~", keys::pgup},
        {"\x1b[3~", keys::del},        {"\x1b[[A", keys::f1},    // the Linux console
        {"\x1bOP", keys::f1},          {"\x1bOM", keys::enter},  // keypad Enter in application mode
        {"\x1bOq", key_for_char('1')},                           // keypad 1 in application mode
    };
    for (const auto& [text, expected] : cases) {
        const auto taught = extra_key_sequences();
        // clang 14 cannot capture a structured binding in a lambda: name it first.
        const std::string& wanted = text;
        const auto found = std::find_if(taught.begin(), taught.end(),
                                        [&](const key_sequence& s) { return wanted == s.text; });
        ASSERT_NE(found, taught.end()) << text.substr(1);
        EXPECT_EQ(show(std::vector<key>{key_for(*found).value_or(key{})}), show({expected}))
            << text.substr(1);
    }
}

TEST(KeyDecoder, EscapeWaitsForItsDelayBeforeItIsTheEscapeKey) {
    key_decoder d{25ms};
    d.feed({false, 27}, 1000ms);
    d.poll(1010ms);
    EXPECT_FALSE(d.next()) << "an Escape may still begin a sequence";
    ASSERT_TRUE(d.deadline());
    EXPECT_EQ(*d.deadline(), clock_time{1025ms});

    d.feed({false, '['}, 1015ms);
    d.feed({false, '1'}, 1030ms);  // each byte gets its own window
    d.feed({false, 'A'}, 1045ms);
    EXPECT_EQ(show(drain(d)), "") << "a whole sequence, not a key";
    EXPECT_FALSE(d.deadline());

    d.feed({false, 27}, 2000ms);
    d.poll(2025ms);
    EXPECT_EQ(show(drain(d)), show({keys::escape}));
}

TEST(KeyDecoder, KeysAfterTheDelayAreKeysOfTheirOwn) {
    key_decoder d{25ms};
    d.feed({false, 27}, 0ms);
    d.feed({false, '['}, 40ms);
    d.feed({false, 'A'}, 41ms);
    EXPECT_EQ(show(drain(d)), show({keys::escape, key_for_char('['), key_for_char('A')}));

    // A function key once an Escape's delay is over: both, in order, at once.
    d.feed({false, 27}, 100ms);
    d.feed({true, KEY_DOWN}, 125ms);
    EXPECT_EQ(show(drain(d)), show({keys::escape, keys::down}));
}

// rxvt sends Alt and a key as ESC and the key's own sequence; curses hands over the Escape,
// then the key it decoded. Alt is dropped as for a letter; no Escape is made up.
TEST(KeyDecoder, AltWithAFunctionKeyIsThatKey) {
    const std::pair<int, key> cases[] = {{KEY_UP, keys::up},
                                         {KEY_NPAGE, keys::pgdn},
                                         {KEY_F(1), keys::f1},
                                         {KEY_BTAB, keys::shift_tab}};
    for (const auto& [code, expected] : cases) {
        key_decoder d{25ms};
        d.feed({false, 27}, 0ms);
        d.feed({true, code}, 0ms);
        d.flush();
        EXPECT_EQ(show(drain(d)), show({expected})) << code;
    }
    // Escape, then Alt-Up (ESC ESC ESC [ A): one Escape.
    key_decoder d{25ms};
    for (int ch : {27, 27})
        d.feed({false, ch}, 0ms);
    d.feed({true, KEY_UP}, 1ms);
    EXPECT_EQ(show(drain(d)), show({keys::escape, keys::up}));
}

TEST(KeyDecoder, FlushEndsAPendingEscapeAtOnce) {
    key_decoder d{25ms};
    d.feed({false, 27}, 0ms);
    d.flush();
    EXPECT_EQ(show(drain(d)), show({keys::escape}));

    d.feed({false, 27}, 10ms);
    d.feed({false, '['}, 11ms);
    d.flush();  // half a sequence is no key
    EXPECT_EQ(show(drain(d)), "");
    d.feed({false, 'q'}, 12ms);
    EXPECT_EQ(show(drain(d)), show({key_for_char('q')}));
}

}  // namespace
