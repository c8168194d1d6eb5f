// What brings a terminal back to the state the frames expect, whatever another writer left
// it in: for Ctrl-L and for the way out. Built from the terminfo entry's strings alone, so
// that tests can give any entry's.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// A string capability of the terminal's entry by its terminfo name, free of padding; empty
// where the entry lacks it.
using entry_lookup = std::function<std::string(const char* name)>;

// Line drawing off, the default set designated and shifted in, where sgr0 does not do that
// already: the entry's own strings, and on a terminal of ECMA-48's control sequences that
// has an alternate set, SI and ESC ( B where none of the entry's strings undo a shift or a
// designation.
std::string character_set_back(const entry_lookup& entry);

// What Ctrl-L sends before the frame: the entry's soft reset without its harmful parts, and
// everything another writer can have changed that the frames rely on (character sets and
// their shift, insert mode, attributes, scroll region, wrap, keypad). scroll_region is the
// entry's csr for the terminal's whole height.
std::string repair_sequence(const entry_lookup& entry, const std::string& scroll_region);

// A reset string without what would undo more than another writer did: a full reset (it
// clears the shell's screen), a save or restore of the cursor and the DEC soft reset (which
// homes the saved cursor: both spend the save the alternate screen gives back on leaving), a
// switch between the screens, sequences broken off, and a control string left open (linux's
// ESC ] R, into which other terminals would read the frame) with all that follows it.
std::string harmless_part(std::string_view reset);
