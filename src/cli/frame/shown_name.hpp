// Names read from files as the command line shows them: nothing in a name can drive the
// terminal or break a column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The name with control characters, DEL, backslashes and bytes that are not a printable
// character of the locale's encoding written as dump writes them (\xHH, and \\), so that
// every byte of it can still be told.
std::string shown_name(std::string_view name);

// A message or a file name as shown_name shows a name, but with its backslashes as they
// are: a text that holds shown names already is shown unchanged.
std::string shown_text(std::string_view text);

// The columns a shown text takes on the terminal (a wide character takes two).
std::size_t shown_width(std::string_view shown);

// The shown text and then blanks up to `width` columns; a text as wide or wider is kept
// whole.
std::string padded(std::string_view shown, std::size_t width);
