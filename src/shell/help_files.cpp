/*
 * Reads a help index into topics and a help text into pages, both in pieces of at most 79 bytes.
 * load_help_index pairs a key line with the line after it, find_help_topic searches the result,
 * and a topic's position is where read_help_page starts. A page ended by a break gives in `next`
 * the position to pass for the following one. Between calls only the file's own offset remains,
 * and read_help_page seeks before it reads.
 */
#include "shell/help_files.hpp"

#include <algorithm>
#include <limits>

bool read_help_piece(std::FILE* f, help_piece& piece) {
    piece.length = 0;
    piece.line_end = false;
    while (piece.length < help_read_size - 1) {
        const int c = std::fgetc(f);
        if (c == EOF)
            break;
        piece.text[piece.length++] = static_cast<char>(c);
        if (c == '\n') {
            piece.line_end = true;
            break;
        }
    }
    piece.text[piece.length] = '\0';
    // A last line without a line feed still counts as a piece.
    return piece.length > 0;
}

std::int32_t parse_help_position(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        // Clamping at every digit keeps the product far inside 64 bits. The cap lies one above the
        // positive limit so that -2147483648 can still be reached, while a positive 2147483648
        // comes back as 2147483647.
        value = std::min(value * 10 + (line[i] - '0'), limit + 1);
    }
    if (negative)
        return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, limit));
}

namespace {

std::string_view piece_text(const help_piece& p) {
    return {p.text.data(), p.length};
}

// Passes over the rest of a line that did not fit in one read.
void skip_rest_of_line(std::FILE* f, help_piece& p) {
    // Each read overwrites `p`, so a caller must first copy what it needs from it; a piece that
    // already ends its line causes no read.
    while (!p.line_end && read_help_piece(f, p)) {
    }
}

help_topic topic_from_key_line(std::string_view line) {
    help_topic t;
    const std::size_t n = std::min(line.size(), help_key_size - 1);
    std::copy_n(line.begin(), n, t.key.begin());
    t.key[n] = '\0';
    return t;
}

}  // namespace

std::size_t load_help_index(std::FILE* f, std::span<help_topic> topics) {
    std::size_t count = 0;
    help_piece p;
    while (count < topics.size() && read_help_piece(f, p)) {
        if (p.text[0] != '%') {
            skip_rest_of_line(f, p);
            continue;
        }
        help_topic t = topic_from_key_line(piece_text(p));
        skip_rest_of_line(f, p);
        if (!read_help_piece(f, p))
            break;
        t.position = parse_help_position(piece_text(p));
        skip_rest_of_line(f, p);
        topics[count++] = t;
    }
    return count;
}

const help_topic* find_help_topic(std::span<const help_topic> topics, std::string_view requested) {
    for (const help_topic& t : topics) {
        // The stored key keeps its line end, hence the prefix match: "%debt" finds "%debt\n", but
        // also "%debts\n" if that comes earlier in the index.
        if (std::string_view(t.key.data()).starts_with(requested))
            return &t;
    }
    return nullptr;
}

namespace {

// A page starts where the index or the page before it says; only text at the start of a
// line can be a marker, so a position in the middle of a long line shows that line's rest.
bool at_line_start(std::FILE* f, long position) {
    if (position == 0)
        return true;
    if (std::fseek(f, position - 1, SEEK_SET) != 0)
        return false;
    return std::fgetc(f) == '\n';
}

void store_line(const help_piece& p, help_line& line) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < p.length && p.text[i] != '\0'; ++i) {
        if (p.text[i] == '\r' || p.text[i] == '\n')
            continue;
        line[n++] = p.text[i];
    }
    line[n] = '\0';
}

}  // namespace

help_page read_help_page(std::FILE* f, long position, std::span<help_line> lines) {
    help_page page;
    if (f == nullptr || position < 0) {
        page.at_end = true;
        return page;
    }
    bool line_start = at_line_start(f, position);
    if (std::fseek(f, position, SEEK_SET) != 0) {
        page.at_end = true;
        return page;
    }
    const int room = static_cast<int>(std::min<std::size_t>(lines.size(), help_page_rows));
    help_piece p;
    for (;;) {
        const long piece_start = std::ftell(f);
        if (!read_help_piece(f, p)) {
            page.at_end = true;
            return page;
        }
        const std::string_view text = piece_text(p);
        // Markers are tested before the room, so one that follows 22 full rows ends this page
        // instead of opening an empty one.
        if (line_start && text.starts_with(".cp")) {
            skip_rest_of_line(f, p);
            page.at_break = true;
            page.next = std::ftell(f);
            return page;
        }
        if (line_start && text.starts_with("*END*")) {
            page.at_end = true;
            return page;
        }
        if (page.lines == room) {
            page.at_break = true;
            // The piece just read is not stored; the next page starts at its first byte and reads
            // it again.
            page.next = piece_start;
            return page;
        }
        store_line(p, lines[static_cast<std::size_t>(page.lines++)]);
        // A 100-byte line takes two rows, 79 bytes and then the rest, and marker text that begins
        // the second row is shown as plain text.
        line_start = p.line_end;
    }
}
