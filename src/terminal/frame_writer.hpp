// The bytes that bring a terminal from the grid it shows to the grid wanted: only the
// cells that changed, each colour sent only when it changes, runs of one cell repeated
// by the terminal where it can, the cursor placed and shown or hidden last.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/cells.hpp"
#include "terminal/color_map.hpp"
#include "terminal/terminal_strings.hpp"

class frame_writer {
  public:
    // utf8: glyphs as Unicode; otherwise line pieces through the line-drawing set and the
    // rest as ASCII. colors: false sends no colour at all (monochrome).
    frame_writer(terminal_strings strings, const std::array<cell_style, 256>& styles, bool utf8,
                 bool colors);

    // The bytes for showing grid; the first after forget() clears and draws every cell.
    std::string update(const cell_grid& grid);
    // Lines of plain text on a cleared screen, the cursor hidden; the next update draws
    // every cell again.
    std::string notice(std::span<const std::string> lines, int columns);
    // Something else wrote to the terminal (a stop, a resize, Ctrl-L): nothing it shows,
    // nor its attributes, cursor or line-drawing state, is known any more.
    void forget();
    // The terminal's real size, when it is not the grid's: what lies beyond the grid is
    // kept in the terminal's own colours.
    void terminal_size(int rows, int columns);
    // The bytes that leave the terminal plain: attributes off, line drawing off, cursor on.
    std::string leave();

  private:
    struct pen {
        int fg = -1;  // -1: the terminal's default
        int bg = -1;
        bool bold = false, dim = false, blink = false, reverse = false;
    };

    bool clear_screen(const cell_grid& grid);
    void blank_outside_grid();
    void put_corner_by_insert(int row, const cell_grid& grid);
    int visible_background(const cell& c) const;
    bool looks_same(const cell& a, const cell& b) const;
    void move_to(int row, int col);
    void set_style(const cell_style& s);
    void put_glyph(std::uint8_t glyph);
    void put_run(int row, int first, int last, const cell_grid& grid);
    void append_sgr(std::string_view piece);
    void set_line_drawing(bool on);
    void place_cursor(const hardware_cursor& cursor);

    terminal_strings t_;
    std::array<cell_style, 256> styles_;
    bool utf8_;
    bool colors_;
    int rows_ = screen_rows;
    int columns_ = screen_cols;

    cell_grid shown_;
    bool known_ = false;              // shown_ is what the terminal shows
    std::optional<pen> pen_;          // none: unknown
    std::optional<int> row_, col_;    // the terminal's cursor; none: unknown
    std::optional<bool> cursor_on_;   // none: unknown
    std::optional<bool> drawing_on_;  // line-drawing set; none: unknown
    std::string out_;
    std::size_t sgr_end_ = std::string::npos;  // where the last SGR sent ends in out_
};
