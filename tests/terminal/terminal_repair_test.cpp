// Ctrl-L's repair and the way out, over the strings of real terminfo entries: after another
// writer's shift, designation or insert mode, the terminal shows the frame exactly and keeps
// it over further frames, and the cursor saved for the way out is still the shell's.
#include "terminal/terminal_repair.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "terminal_emulator.hpp"

namespace {

using namespace terminal_emulation;

struct entry_case {
    const char* name;
    std::map<std::string, std::string> caps;
};

// As infocmp shows them (padding removed); octal, as "\x1b7" would read as one number.
const entry_case ecma48_entries[] = {
    {"vt220",
     {{"cup", "\033[%i%p1%d;%p2%dH"},
      {"is2", "\033[?7h\033[>\033[?1l\033 F\033[?4l"},
      {"enacs", "\033)0"},
      {"smacs", "\033(0"},
      {"rmacs", "\033(B"},
      {"sgr0", "\033[m\033(B"},
      {"rmir", "\033[4l"},
      {"smam", "\033[?7h"}}},
    {"xterm-mono",
     {{"cup", "\033[%i%p1%d;%p2%dH"},
      {"is2", "\033[m\033[?7h\033[4l\033>\0337\033[r\033[?1;3;4;6l\0338"},
      {"enacs", "\033)0"},
      {"smacs", "\016"},
      {"rmacs", "\017"},
      {"sgr0", "\033[m"},
      {"rmir", "\033[4l"},
      {"smkx", "\033[?1h\033="}}},
    {"vt100",
     {{"cup", "\033[%i%p1%d;%p2%dH"},
      {"rs2", "\033<\033>\033[?3;4;5l\033[?7;8h\033[r"},
      {"enacs", "\033(B\033)0"},
      {"smacs", "\016"},
      {"rmacs", "\017"},
      {"sgr0", "\033[m\017"},
      {"smam", "\033[?7h"},
      {"smkx", "\033[?1h\033="}}},
    {"ansi",
     {{"cup", "\033[%i%p1%d;%p2%dH"},
      {"smacs", "\033[11m"},
      {"rmacs", "\033[10m"},
      {"sgr0", "\033[0;10m"},
      {"s0ds", "\033(B"}}},
    {"xterm",
     {{"cup", "\033[%i%p1%d;%p2%dH"},
      {"is2", "\033[!p\033[?3;4l\033[4l\033>"},
      {"smacs", "\033(0"},
      {"rmacs", "\033(B"},
      {"sgr0", "\033(B\033[m"},
      {"rmir", "\033[4l"},
      {"smam", "\033[?7h"},
      {"smkx", "\033[?1h\033="}}},
    {"linux",
     {{"cup", "\033[%i%p1%d;%p2%dH"},
      {"enacs", "\033)0"},
      {"smacs", "\016"},
      {"rmacs", "\017"},
      {"sgr0", "\033[m\017"},
      {"rmir", "\033[4l"},
      {"smam", "\033[?7h"}}},
    {"putty",
     {{"cup", "\033[%i%p1%d;%p2%dH"},
      {"is2", "\0337\033[r\033[m\033[?7h\033[?1;4;6l\033[4l\0338\033>\033]R"},
      {"enacs", "\033(B\033)0"},
      {"smacs", "\016"},
      {"rmacs", "\017"},
      {"sgr0", "\033[m\017"},
      {"s0ds", "\033[10m"},
      {"rmir", "\033[4l"},
      {"smam", "\033[?7h"},
      {"smkx", "\033[?1h\033="}}},
};

entry_lookup lookup(const entry_case& e) {
    return [&e](const char* name) {
        const auto found = e.caps.find(name);
        return found == e.caps.end() ? std::string() : found->second;
    };
}

// What another writer can leave behind.
const std::pair<const char*, const char*> disturbances[] = {
    {"a shift to G1 (SO)", "\016"},
    {"line drawing designated as G0", "\033(0"},
    {"line drawing designated as G1 and shifted to", "\033)0\016"},
    {"insert mode", "\033[4h"},
};

// The menu bar with an open pull-down, in letters line drawing would show as pieces.
cell_grid menu_screen(int highlighted) {
    cell_grid g;
    g.fill(cell{' ', 0x17});
    const char* items[] = {" Introduction ", " Investments ", " Loans "};
    for (int i = 0; i < 3; ++i) {
        const std::string text = items[i];
        for (std::size_t k = 0; k < text.size(); ++k)
            g.put(4 + i, 10 + static_cast<int>(k), static_cast<std::uint8_t>(text[k]),
                  i == highlighted ? 0x70 : 0x17);
    }
    g.cursor.visible = false;
    return g;
}

TEST(CtrlLRepair, GivesTheExactScreenAfterAnyDisturbanceAndKeepsTheSavedCursor) {
    const auto styles = styles_for(color_mode::sixteen);
    for (const entry_case& entry : ecma48_entries) {
        for (const auto& [what, bytes] : disturbances) {
            const std::string where = std::string(entry.name) + ", after " + what;
            emulator e;
            e.run("\033[8;4H\0337");  // the shell's cursor, saved as smcup does
            terminal_strings strings = xterm_like();
            strings.plain = entry.caps.at("sgr0");
            frame_writer w(strings, styles, true, true);
            e.run(w.update(menu_screen(0)));
            e.run(bytes);
            e.run(repair_sequence(lookup(entry), "\033[1;25r"));
            w.forget();
            e.run(w.update(menu_screen(0)));
            EXPECT_EQ(first_difference(e, menu_screen(0), styles, true, true), "") << where;
            e.run(w.update(menu_screen(1)));  // a move: in insert mode it pushes rows on
            EXPECT_EQ(first_difference(e, menu_screen(1), styles, true, true), "") << where;
            EXPECT_EQ(std::make_pair(e.saved_row, e.saved_col), std::make_pair(7, 3)) << where;
        }
    }
}

TEST(CtrlLRepair, TheWayOutGivesTheShellItsLetters) {
    for (const entry_case& entry : ecma48_entries) {
        for (const auto& [what, bytes] : disturbances) {
            emulator e;
            e.run(bytes);
            e.run(entry.caps.at("sgr0") + character_set_back(lookup(entry)));
            EXPECT_FALSE(e.line_drawing()) << entry.name << ", after " << what;
        }
    }
}

// A terminal that does not read ECMA-48's sequences would show their letters: it gets its
// entry's own strings only.
TEST(CtrlLRepair, ATerminalOutsideEcma48GetsOnlyItsEntrysStrings) {
    const entry_case vt52 = {"vt52",
                             {{"cup", "\033Y%p1%' '%+%c%p2%' '%+%c"},
                              {"smacs", "\033F"},
                              {"rmacs", "\033G"},
                              {"smkx", "\033="}}};
    EXPECT_EQ(repair_sequence(lookup(vt52), ""), "\033G\033=");
    EXPECT_EQ(character_set_back(lookup(vt52)), "\033G");
}

TEST(CtrlLRepair, AResetKeepsOnlyWhatUndoesNoMoreThanAWriterDid) {
    const std::pair<const char*, const char*> cases[] = {
        // xterm-mono: the save and restore around the scroll region spend smcup's save.
        {"\033[m\033[?7h\033[4l\033>\0337\033[r\033[?1;3;4;6l\0338",
         "\033[m\033[?7h\033[4l\033>\033[r\033[?1;3;4;6l"},
        // The DEC soft reset homes the saved cursor too.
        {"\033[!p\033[?3;4l\033[4l\033>", "\033[?3;4l\033[4l\033>"},
        // A full reset clears the shell's screen; linux's open ESC ] R takes what follows.
        {"\033c\033]R", ""},
        {"\033[r\033]R\033[m", "\033[r"},
        {"\033]0;title\007\033[m\033]2;t\033\\", "\033]0;title\007\033[m\033]2;t\033\\"},
        // Switches of screen go; the other modes of the same sequence stay.
        {"\033[?1049h\033[?7;47;1h\033[?1047l", "\033[?7;1h"},
        // vt220's broken ESC [ > is no sequence; ESC SP F is one.
        {"\033[?7h\033[>\033[?1l\033 F", "\033[?7h\033[?1l\033 F"},
        {"\033[s\033[1;2s\033[u", "\033[1;2s"},
        {"\033", ""},
    };
    for (const auto& [reset, kept] : cases)
        EXPECT_EQ(harmless_part(reset), kept) << harmless_part(reset);
}

}  // namespace
