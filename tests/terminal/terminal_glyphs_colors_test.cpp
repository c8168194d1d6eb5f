// How the curses terminal shows cells: CP437 glyphs, line pieces the locale can show, DOS
// attributes, changed cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "terminal/color_map.hpp"
#include "terminal/cp437.hpp"
#include "terminal/frame_writer.hpp"
#include "terminal/grid_diff.hpp"
#include "terminal/locale_line_pieces.hpp"
#include "terminal_emulator.hpp"

namespace {

struct glyph_case {
    std::uint8_t glyph;
    char32_t unicode;
    line_piece piece;
    char ascii;
};

TEST(Cp437, BoxCharactersAndFallbacks) {
    const glyph_case cases[] = {
        {box::top_left, U'\u2554', line_piece::upper_left, '+'},
        {box::top_right, U'\u2557', line_piece::upper_right, '+'},
        {box::bottom_left, U'\u255A', line_piece::lower_left, '+'},
        {box::bottom_right, U'\u255D', line_piece::lower_right, '+'},
        {box::horizontal, U'\u2550', line_piece::horizontal, '-'},
        {box::vertical, U'\u2551', line_piece::vertical, '|'},
        {0xDA, U'\u250C', line_piece::upper_left, '+'},
        {0xC4, U'\u2500', line_piece::horizontal, '-'},
        {0xB3, U'\u2502', line_piece::vertical, '|'},
        {0xC5, U'\u253C', line_piece::cross, '+'},
        {0xCC, U'\u2560', line_piece::tee_left, '+'},
        {0xB1, U'\u2592', line_piece::medium_shade, '#'},
        {0xDB, U'\u2588', line_piece::full_block, '#'},
        {'A', U'A', line_piece::none, 'A'},
        {' ', U' ', line_piece::none, ' '},
        {0, U' ', line_piece::none, ' '},
        {0x82, U'\u00E9', line_piece::none, 'e'},
        {0x9C, U'\u00A3', line_piece::none, 'L'},
        {0xE3, U'\u03C0', line_piece::none, 'p'},
        {0xF8, U'\u00B0', line_piece::none, 'o'},
        {0x10, U'\u25BA', line_piece::none, '>'},
        {0x01, U'\u263A', line_piece::none, 'o'},
        {0x7F, U'\u2302', line_piece::none, '^'},
        {0xFF, U'\u00A0', line_piece::none, ' '},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.glyph), c.unicode) << int{c.glyph};
        EXPECT_EQ(cp437_line_piece(c.glyph), c.piece) << int{c.glyph};
        EXPECT_EQ(cp437_to_ascii(c.glyph), c.ascii) << int{c.glyph};
    }
}

TEST(Cp437, EveryCodeHasAGlyphAndAPrintableStandIn) {
    for (int g = 1; g < 256; ++g) {
        const auto code = static_cast<std::uint8_t>(g);
        const char a = cp437_to_ascii(code);
        EXPECT_TRUE(a >= ' ' && a <= '~') << g;
        // Distinct glyphs, so the way back finds each code again.
        EXPECT_EQ(cp437_from_unicode(cp437_to_unicode(code)), code) << g;
    }
    EXPECT_EQ(cp437_from_unicode(U'\u4E00'), 0);
}

// The line-drawing table of an entry's acsc, as the curses layer reads it.
std::array<char, 128> table_from(const std::string& acsc) {
    std::array<char, 128> t{};
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        t[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
    return t;
}

// ansi's acsc: code page 437's bytes; vt100's: its own letters, in its line-drawing set.
const std::string ansi_acsc =
    "+\020,\021-\030.\031"
    "0\333`\004a\261f\370g\361h\260j\331k\277l\332m\300n\305o~p\304"
    "q\304r\304s_t\303u\264v\301w\302x\263y\363z\362{\343|\330}\234~\376";
const std::string vt100_acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
const std::string pieces = "lkmjqxtuvwnha0";  // the ones frames are drawn with

TEST(LocaleLinePieces, ACodePagesBytesStayOnlyWhereTheLocaleWritesThePieceSo) {
    // The tests run in the C locale, whose character set is ASCII.
    auto ansi = table_from(ansi_acsc);
    keep_line_pieces_the_locale_shows(ansi, locale_byte);
    for (const char vt : pieces)
        EXPECT_EQ(ansi[static_cast<std::size_t>(vt)], 0) << vt;

    // A locale in code page 437 has each piece as the very byte ansi sends.
    auto cp437 = table_from(ansi_acsc);
    keep_line_pieces_the_locale_shows(cp437, [](char32_t c) {
        const std::uint8_t g = cp437_from_unicode(c);
        return g != 0 ? int{g} : -1;
    });
    for (const char vt : pieces)
        EXPECT_EQ(cp437[static_cast<std::size_t>(vt)],
                  table_from(ansi_acsc)[static_cast<std::size_t>(vt)])
            << vt;

    // VT100's letters need no locale.
    auto vt100 = table_from(vt100_acsc);
    keep_line_pieces_the_locale_shows(vt100, [](char32_t) { return -1; });
    EXPECT_EQ(vt100, table_from(vt100_acsc));
}

TEST(LocaleLinePieces, WithoutThemAFrameIsDrawnInAscii) {
    using namespace terminal_emulation;
    terminal_strings t = xterm_like();
    t.line_drawing = table_from(ansi_acsc);
    t.line_drawing_on = "\033[11m";
    t.line_drawing_off = "\033[10m";
    keep_line_pieces_the_locale_shows(t.line_drawing, locale_byte);
    frame_writer w(t, styles_for(color_mode::eight), false, true);
    cell_grid g;
    g.put(2, 2, box::top_left, 0x1F);
    g.put(2, 3, box::horizontal, 0x1F);
    g.put(2, 4, box::top_right, 0x1F);
    g.put(3, 2, box::vertical, 0x1F);
    const std::string sent = w.update(g);
    EXPECT_NE(sent.find("+-+"), std::string::npos);
    EXPECT_NE(sent.find('|'), std::string::npos);
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](char c) { return (c & 0x80) != 0; }));
    EXPECT_EQ(sent.find("\033[11m"), std::string::npos) << "no line-drawing set at all";
}

TEST(ColorMap, DosColoursBecomeAnsiColours) {
    // DOS: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 white.
    const short ansi[] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int dos = 0; dos < 8; ++dos) {
        EXPECT_EQ(ansi_from_dos(dos), ansi[dos]) << dos;
        EXPECT_EQ(ansi_from_dos(dos + 8), ansi[dos] + 8) << dos + 8;
    }
}

struct style_case {
    attribute attr;
    cell_style sixteen;
    cell_style eight;
    cell_style mono;
};

TEST(ColorMap, AttributesInEachMode) {
    // fg, bg, bold, dim, blink, reverse
    const style_case cases[] = {
        {0x07, {7, 0}, {7, 0}, {7, 0}},  // white on black
        // black on white, the default menu
        {0x70, {0, 7}, {0, 7}, {7, 0, false, false, false, true}},
        // light blue on black: bright as colour 12, or as bold blue
        {0x09, {12, 0}, {4, 0, true}, {7, 0, true}},
        // yellow on blue: bright brown; the blue background is ANSI 4
        {0x1E, {11, 4}, {3, 4, true}, {7, 0, true, false, false, true}},
        // light red on black, the critical error
        {0x0C, {9, 0}, {1, 0, true}, {7, 0, true}},
        // brown on black is the dim yellow
        {0x06, {3, 0}, {3, 0}, {7, 0}},
        // blinking white on red
        {0xC7,
         {7, 1, false, false, true},
         {7, 1, false, false, true},
         {7, 0, false, false, true, true}},
        // dark grey on black would vanish as bold black: dim white
        {0x08, {8, 0}, {7, 0, false, true}, {7, 0, true}},
        // dark grey on white stays bold black there
        {0x78, {8, 7}, {0, 7, true}, {7, 0, true, false, false, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(style_for(c.attr, color_mode::sixteen), c.sixteen) << int{c.attr};
        EXPECT_EQ(style_for(c.attr, color_mode::eight), c.eight) << int{c.attr};
        EXPECT_EQ(style_for(c.attr, color_mode::mono), c.mono) << int{c.attr};
    }
}

TEST(ColorMap, DarkGreyWithoutDimStillDiffersFromWhite) {
    // putty and ansi: eight colours, no dim, and bold black that vanishes on black.
    const cell_style grey = style_for(0x08, color_mode::eight, false);
    EXPECT_EQ(grey, (cell_style{4, 0}));
    EXPECT_NE(grey, style_for(0x07, color_mode::eight, false));
    EXPECT_NE(grey, style_for(0x0F, color_mode::eight, false));
    // On a coloured background bold black shows: it stays.
    EXPECT_EQ(style_for(0x78, color_mode::eight, false), (cell_style{0, 7, true}));
}

TEST(ColorMap, ModeChosenFromTheTerminalAndNoColor) {
    struct mode_case {
        int colors;
        const char* no_color;
        color_mode expected;
    };
    const mode_case cases[] = {
        {256, nullptr, color_mode::sixteen},  // xterm-256color
        {16, nullptr, color_mode::sixteen},
        {8, nullptr, color_mode::eight},  // xterm, screen, linux
        {8, "", color_mode::eight},       // an empty NO_COLOR does not count
        {256, "1", color_mode::mono},
        {0, nullptr, color_mode::mono},  // vt100
        {-1, nullptr, color_mode::mono},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose_color_mode(c.colors, c.no_color), c.expected) << c.colors;
}

TEST(GridDiff, OnlyTheChangedRunsAreSent) {
    cell_grid before;
    EXPECT_TRUE(changed_spans(before, before).empty());

    cell_grid after = before;
    // A menu bar moving: the old item back to plain, the new one highlighted.
    for (int c = 3; c <= 16; ++c)
        after.at(4, c).attr = 0x70;
    for (int c = 19; c <= 31; ++c)
        after.at(4, c).attr = 0x07 ^ 0x77;
    after.at(24, 79).glyph = 'x';
    after.at(0, 0).glyph = 'y';
    const std::vector<cell_span> expected = {{0, 0, 0}, {4, 3, 16}, {4, 19, 31}, {24, 79, 79}};
    EXPECT_EQ(changed_spans(before, after), expected);

    // The cursor alone changes no cell.
    cell_grid moved = before;
    moved.cursor = {5, 5, false};
    EXPECT_TRUE(changed_spans(before, moved).empty());
}

}  // namespace
