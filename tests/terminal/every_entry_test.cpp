// Ctrl-L's repair and the way out over every terminfo entry on this machine that the
// program accepts (it can place the cursor and clear): a terminal of ECMA-48's sequences
// gets the undoing of a shift, a designation and insert mode, and never a save, restore or
// full reset that would spend the cursor its alternate screen gives back on leaving; any
// other gets nothing its entry does not hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "terminal/curses_io.hpp"
#include "terminal/terminal_repair.hpp"

// Last: term.h names every capability as a macro (tab, insert_character, ...).
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

std::set<std::string> installed_entries() {
    std::set<std::string> names;
    for (const char* dir : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        std::error_code ec;
        for (const auto& f : std::filesystem::recursive_directory_iterator(dir, ec)) {
            if (f.is_regular_file(ec))
                names.insert(f.path().filename().string());
        }
    }
    return names;
}

std::string entry_string(const char* name) {
    return curses_io::capability(name);
}

bool has(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// Every string of the entry that the repair may take its parts from.
std::string all_strings() {
    std::string all;
    for (const char* cap : {"is2", "rs2", "enacs", "sgr0", "rmacs", "s0ds", "rmir", "smam", "smkx"})
        all += entry_string(cap);
    return all;
}

TEST(EveryEntry, RepairsWhatAWriterCanLeaveAndSpendsNoSavedCursor) {
    const int devnull = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(devnull, 0);
    int accepted = 0;
    for (const std::string& name : installed_entries()) {
        int error = 0;
        const bool loaded = setupterm(name.c_str(), devnull, &error) == OK;
        if (!loaded) {
            if (cur_term != nullptr)  // a generic or hard-copy entry is still read in
                del_curterm(cur_term);
            continue;
        }
        const std::string cup = entry_string("cup");
        if (!cup.empty() && !entry_string("clear").empty()) {
            ++accepted;
            const std::string repair =
                repair_sequence(entry_string, curses_io::capability("csr", 0, 24));
            const std::string way_out = entry_string("sgr0") + character_set_back(entry_string);
            const bool ecma48 = cup.rfind("\x1b[", 0) == 0 || cup.rfind("\x9b", 0) == 0;
            const bool alternate_set =
                !entry_string("smacs").empty() || !entry_string("enacs").empty();
            if (ecma48) {
                for (const std::string harmful : {"\0337", "\0338", "\033c", "\033[!p", "\033[s",
                                                  "\033[u", "\033[?1049", "\033]R"})
                    EXPECT_FALSE(has(repair, harmful)) << name << " " << harmful.substr(1);
                // Insert mode ended by the entry's own rmir (tvi955's ESC r), else by RM 4.
                const std::string rmir = entry_string("rmir");
                EXPECT_TRUE(has(repair, rmir.empty() ? "\033[4l" : rmir)) << name;
                if (alternate_set) {
                    for (const std::string& sent : {repair, way_out}) {
                        EXPECT_TRUE(has(sent, "\x0f")) << name;
                        EXPECT_TRUE(has(sent, "\033(B")) << name;
                    }
                }
            } else {
                const std::string own = all_strings();
                for (const std::string made_up : {"\x0f", "\033(B", "\033[4l"})
                    EXPECT_EQ(has(repair + way_out, made_up), has(own, made_up)) << name;
            }
        }
        del_curterm(cur_term);
    }
    ::close(devnull);
    if (accepted == 0)
        GTEST_SKIP() << "no terminfo entries installed (tools/setup installs ncurses-term)";
}

}  // namespace
