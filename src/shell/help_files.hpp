// The help index and help text as plain readers over an open file, apart from the window.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

// The stores of the viewer: at most 25 topics, keys of 24 characters and their NUL, pages
// of 22 rows of the viewer (row 22 carries the prompt), lines of 80 characters and a NUL.
constexpr std::size_t help_max_topics = 25;
constexpr std::size_t help_key_size = 25;
constexpr std::size_t help_line_buffers = 25;
constexpr std::size_t help_line_size = 81;
constexpr int help_page_rows = 22;
constexpr std::size_t help_max_pages = 25;

// One read of a help file: at most 79 characters, up to and including the line feed, as an
// fgets into an 80-byte buffer takes them.
constexpr std::size_t help_read_size = 80;
struct help_piece {
    std::array<char, help_read_size> text{};  // NUL-terminated
    std::size_t length = 0;                   // bytes read, NULs inside the line included
    bool line_end = false;                    // the piece ends with the line feed
};
// False at the end of the file, when nothing more could be read.
bool read_help_piece(std::FILE* f, help_piece& piece);

struct help_topic {
    std::array<char, help_key_size> key{};  // the key line, line end included, cut to 24
    std::int32_t position = 0;              // byte position of the topic's first text line
};

// The decimal number at the start of an index line: leading blanks and tabs, one sign,
// the digits up to the first non-digit; 0 without digits. Saturates at the 32-bit limits.
std::int32_t parse_help_position(std::string_view line);

// Reads a whole index into `topics` and returns how many it filled. Topics beyond the
// room are ignored; the rest of a line longer than one read is passed over, never taken
// for a key; a key line with no position line after it is dropped.
std::size_t load_help_index(std::FILE* f, std::span<help_topic> topics);

// The first topic whose key begins with `requested`, or null.
const help_topic* find_help_topic(std::span<const help_topic> topics, std::string_view requested);

using help_line = std::array<char, help_line_size>;

struct help_page {
    int lines = 0;          // rows filled in the line buffers
    bool at_break = false;  // the page ended at a ".cp" line, or full before the next one
    bool at_end = false;    // the topic ended: at "*END*", or the text ran out
    long next = 0;          // where the following page starts (after a break)
};

// Reads one page from `position`: lines are stored without their carriage returns and line
// feeds, ".cp" at the start of a line ends the page and "*END*" the topic (neither is
// stored). A page holds at most 22 lines: a 23rd line, unless it is one of the two markers,
// starts the next page. Text that runs out, or a position outside the file, ends the topic.
help_page read_help_page(std::FILE* f, long position, std::span<help_line> lines);
