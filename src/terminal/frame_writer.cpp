#include "terminal/frame_writer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "terminal/cp437.hpp"
#include "terminal/grid_diff.hpp"

namespace {

// Unchanged cells between two changed runs of a row are sent again rather than moving
// over them when there are at most this many: a move costs about as much.
constexpr int merge_gap = 3;

// The VT100 line-drawing character of each line piece (as in terminfo's acsc).
char vt100_char(line_piece p) {
    switch (p) {
        case line_piece::upper_left:
            return 'l';
        case line_piece::upper_right:
            return 'k';
        case line_piece::lower_left:
            return 'm';
        case line_piece::lower_right:
            return 'j';
        case line_piece::horizontal:
            return 'q';
        case line_piece::vertical:
            return 'x';
        case line_piece::tee_left:
            return 't';
        case line_piece::tee_right:
            return 'u';
        case line_piece::tee_top:
            return 'w';
        case line_piece::tee_bottom:
            return 'v';
        case line_piece::cross:
            return 'n';
        case line_piece::light_shade:
            return 'h';
        case line_piece::medium_shade:
            return 'a';
        case line_piece::full_block:
            return '0';
        case line_piece::none:
            break;
    }
    return 0;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool is_blank(std::uint8_t glyph) {
    return glyph == ' ' || glyph == 0 || glyph == 0xFF;
}

// The parameters of a Select Graphic Rendition sequence (ESC [ params m) that s ends
// with, or none.
std::optional<std::string_view> trailing_sgr_params(std::string_view s) {
    if (s.size() < 3 || s.back() != 'm')
        return std::nullopt;
    const std::size_t start = s.rfind("\x1b[");
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::string_view params = s.substr(start + 2, s.size() - start - 3);
    for (char c : params) {
        if ((c < '0' || c > '9') && c != ';')
            return std::nullopt;
    }
    return params;
}

}  // namespace

frame_writer::frame_writer(terminal_strings strings, const std::array<cell_style, 256>& styles,
                           bool utf8, bool colors)
    : t_(std::move(strings)), styles_(styles), utf8_(utf8), colors_(colors) {}

void frame_writer::forget() {
    known_ = false;
    pen_.reset();
    row_.reset();
    col_.reset();
    cursor_on_.reset();
    drawing_on_.reset();
}

void frame_writer::terminal_size(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
}

int frame_writer::visible_background(const cell& c) const {
    const cell_style& s = styles_[c.attr];
    if (!colors_)
        return s.reverse ? 1 : 0;
    return s.reverse ? s.fg : s.bg;
}

bool frame_writer::looks_same(const cell& a, const cell& b) const {
    if (a == b)
        return true;
    // A blank shows only its background: a foreground, bold or blink on it is invisible.
    if (is_blank(a.glyph) && is_blank(b.glyph))
        return visible_background(a) == visible_background(b);
    return a.glyph == b.glyph && styles_[a.attr] == styles_[b.attr];
}

std::string frame_writer::update(const cell_grid& grid) {
    out_.clear();
    std::vector<cell_span> spans;
    if (!known_ && !clear_screen(grid)) {
        for (int r = 0; r < screen_rows; ++r)
            spans.push_back(cell_span{r, 0, screen_cols - 1});
    } else {
        spans = changed_spans(shown_, grid,
                              [this](const cell& a, const cell& b) { return looks_same(a, b); });
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
        cell_span run = spans[i];
        while (i + 1 < spans.size() && spans[i + 1].row == run.row &&
               spans[i + 1].first - run.last - 1 <= merge_gap)
            run.last = spans[++i].last;
        put_run(run.row, run.first, run.last, grid);
    }
    place_cursor(grid.cursor);
    shown_ = grid;
    known_ = true;
    return out_;
}

std::string frame_writer::notice(std::span<const std::string> lines, int columns) {
    forget();
    out_.clear();
    append_sgr(t_.plain);
    pen_ = pen{};
    if (!utf8_)
        set_line_drawing(false);
    out_ += t_.clear;
    row_ = 0;
    col_ = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        move_to(static_cast<int>(i), 0);
        const std::string text = lines[i].substr(0, static_cast<std::size_t>(std::max(columns, 0)));
        out_ += text;
        col_ = *col_ + static_cast<int>(text.size());
    }
    if (cursor_on_ != false)
        out_ += t_.hide_cursor;
    cursor_on_ = false;
    std::string notice_bytes = std::move(out_);
    out_.clear();
    known_ = false;  // the notice is no grid: the next update draws everything
    return notice_bytes;
}

std::string frame_writer::leave() {
    out_.clear();
    append_sgr(t_.plain);
    if (!utf8_)
        set_line_drawing(false);
    out_ += t_.show_cursor;
    std::string bytes = std::move(out_);
    out_.clear();
    forget();
    return bytes;
}

// Clears the screen. Where the terminal clears in the current colours (or in monochrome,
// where a clear leaves plain blanks) it clears to the background most blanks of the grid
// have, and those blanks need not be sent at all: true then, with shown_ the cleared
// screen. False where a clear leaves the terminal's own colours, which match no cell.
bool frame_writer::clear_screen(const cell_grid& grid) {
    append_sgr(t_.plain);
    pen_ = pen{};
    drawing_on_.reset();
    cell blank{' ', 7};
    // A clear in colour paints a larger terminal beyond the grid too: there the cells are
    // blanked again in the terminal's own colours, or the clear is made in them.
    const bool larger = rows_ > screen_rows || columns_ > screen_cols;
    const bool can_blank_outside = !t_.clear_line_end.empty() && !t_.clear_screen_end.empty();
    const bool clear_in_color = t_.clears_in_color && colors_ && (!larger || can_blank_outside);
    const bool cleared_like_grid = clear_in_color || !colors_;
    if (clear_in_color) {
        std::array<int, 256> count{};  // blanks by visible background
        int best = -1;
        for (int r = 0; r < screen_rows; ++r) {
            for (int c = 0; c < screen_cols; ++c) {
                const cell& here = grid.at(r, c);
                if (!is_blank(here.glyph))
                    continue;
                const auto bg = static_cast<std::size_t>(visible_background(here)) & 0xFF;
                if (++count[bg] > best) {
                    best = count[bg];
                    blank = cell{' ', here.attr};
                }
            }
        }
        set_style(styles_[blank.attr]);
    }
    if (!utf8_)
        set_line_drawing(false);
    out_ += t_.clear;
    row_ = 0;
    col_ = 0;
    if (clear_in_color && larger)
        blank_outside_grid();
    shown_.fill(blank);
    return cleared_like_grid;
}

void frame_writer::blank_outside_grid() {
    append_sgr(t_.plain);
    pen_ = pen{};
    drawing_on_.reset();
    if (columns_ > screen_cols) {
        for (int r = 0; r < std::min(rows_, screen_rows); ++r) {
            move_to(r, screen_cols);
            out_ += t_.clear_line_end;
        }
    }
    if (rows_ > screen_rows) {
        move_to(screen_rows, 0);
        out_ += t_.clear_screen_end;
    }
}

void frame_writer::move_to(int row, int col) {
    if (row_ == row && col_ == col)
        return;
    std::string best = t_.move_to(row, col);
    if (row_ == row && col_ && col > *col_ && t_.right_by) {
        std::string right = t_.right_by(col - *col_);
        if (!right.empty() && right.size() < best.size())
            best = std::move(right);
    }
    out_ += best;
    row_ = row;
    col_ = col;
}

void frame_writer::append_sgr(std::string_view piece) {
    if (piece.empty())
        return;
    const auto before = sgr_end_ == out_.size() ? trailing_sgr_params(out_) : std::nullopt;
    const auto added = trailing_sgr_params(piece);
    if (before && added && added->size() + 3 == piece.size()) {
        // One sequence with both sets of parameters: ESC [ 37 m ESC [ 40 m is ESC [ 37;40 m.
        const std::string params = std::string(before->empty() ? "0" : *before) + ";" +
                                   std::string(added->empty() ? "0" : *added);
        out_.resize(out_.size() - before->size() - 3);
        out_ += "\x1b[" + params + "m";
    } else {
        out_ += piece;
    }
    sgr_end_ = out_.size();
}

void frame_writer::set_style(const cell_style& s) {
    pen want;
    if (colors_) {
        want.fg = s.fg;
        want.bg = s.bg;
    }
    want.bold = s.bold;
    want.dim = s.dim;
    want.blink = s.blink;
    want.reverse = s.reverse;
    if (pen_ && pen_->fg == want.fg && pen_->bg == want.bg && pen_->bold == want.bold &&
        pen_->dim == want.dim && pen_->blink == want.blink && pen_->reverse == want.reverse)
        return;
    // Attributes are turned off all at once; the colours go with them.
    const bool turn_off = !pen_ || (pen_->bold && !want.bold) || (pen_->dim && !want.dim) ||
                          (pen_->blink && !want.blink) || (pen_->reverse && !want.reverse);
    pen now = turn_off ? pen{} : *pen_;
    if (turn_off) {
        append_sgr(t_.plain);
        drawing_on_.reset();  // sgr0 may end the line-drawing set as well
    }
    const std::pair<bool, const std::string*> flags[] = {
        {want.bold && !now.bold, &t_.bold},
        {want.dim && !now.dim, &t_.dim},
        {want.blink && !now.blink, &t_.blink},
        {want.reverse && !now.reverse, &t_.reverse}};
    for (const auto& [needed, text] : flags) {
        if (needed)
            append_sgr(*text);
    }
    if (want.fg >= 0 && want.fg != now.fg && t_.foreground)
        append_sgr(t_.foreground(want.fg));
    if (want.bg >= 0 && want.bg != now.bg && t_.background)
        append_sgr(t_.background(want.bg));
    pen_ = want;
}

void frame_writer::set_line_drawing(bool on) {
    if (drawing_on_ == on)
        return;
    out_ += on ? t_.line_drawing_on : t_.line_drawing_off;
    drawing_on_ = on;
}

void frame_writer::put_glyph(std::uint8_t glyph) {
    if (utf8_) {
        append_utf8(out_, cp437_to_unicode(glyph));
        return;
    }
    const char vt = vt100_char(cp437_line_piece(glyph));
    const char mapped = vt != 0 ? t_.line_drawing[static_cast<std::size_t>(vt)] : 0;
    if (mapped != 0 && !t_.line_drawing_on.empty()) {
        set_line_drawing(true);
        out_ += mapped;
    } else {
        set_line_drawing(false);
        out_ += cp437_to_ascii(glyph);
    }
}

void frame_writer::put_run(int row, int first, int last, const cell_grid& grid) {
    // The bottom-right cell of a terminal that wraps at once would scroll the screen: it
    // is sent with the margins off, or not at all. On a larger terminal the grid's corner is
    // no corner of the screen, and a character pushed in there would push the grid's last
    // cell out beyond it.
    const bool corner = t_.wraps_at_once && row == screen_rows - 1 && last == screen_cols - 1 &&
                        rows_ <= screen_rows && columns_ <= screen_cols;
    const int end = corner ? last - 1 : last;
    move_to(row, first);
    int c = first;
    while (c <= end) {
        const cell& here = grid.at(row, c);
        int n = 1;
        while (c + n <= end && grid.at(row, c + n) == here)
            ++n;
        set_style(styles_[here.attr]);
        const std::size_t start = out_.size();
        put_glyph(here.glyph);
        const std::size_t one = out_.size() - start;
        const std::string repeat = "\x1b[" + std::to_string(n - 1) + "b";
        // Only an ASCII character is repeated: tmux, for one, repeats no other.
        if (n > 1 && t_.repeats && one == 1 && drawing_on_ != true &&
            static_cast<std::size_t>(n - 1) > repeat.size()) {
            out_ += repeat;
        } else {
            for (int k = 1; k < n; ++k)
                put_glyph(here.glyph);
        }
        c += n;
    }
    col_ = c;
    if (corner && !t_.margins_off.empty()) {
        out_ += t_.margins_off;
        set_style(styles_[grid.at(row, last).attr]);
        put_glyph(grid.at(row, last).glyph);
        out_ += t_.margins_on;
        col_ = last + 1;
    } else if (corner && (!t_.insert_character.empty() || !t_.insert_on.empty())) {
        put_corner_by_insert(row, grid);
    }
    if (*col_ >= screen_cols) {
        // The cursor waits at the margin in a state terminals disagree on.
        row_.reset();
        col_.reset();
    }
}

// As curses does: the last cell is written one column early, where it cannot wrap, and
// the cell before it is then pushed in ahead of it.
void frame_writer::put_corner_by_insert(int row, const cell_grid& grid) {
    const int last = screen_cols - 1;
    const cell& corner = grid.at(row, last);
    const cell& before = grid.at(row, last - 1);
    move_to(row, last - 1);
    set_style(styles_[corner.attr]);
    put_glyph(corner.glyph);
    col_ = last;
    move_to(row, last - 1);
    set_style(styles_[before.attr]);
    if (!t_.insert_character.empty()) {
        out_ += t_.insert_character;
        put_glyph(before.glyph);
    } else {
        out_ += t_.insert_on;
        put_glyph(before.glyph);
        out_ += t_.insert_off;
    }
    col_ = last;
}

void frame_writer::place_cursor(const hardware_cursor& cursor) {
    const bool visible = cursor.visible && cell_grid::inside(cursor.row, cursor.col);
    if (visible)
        move_to(cursor.row, cursor.col);
    else if (t_.hide_cursor.empty())
        move_to(screen_rows - 1, screen_cols - 1);  // it cannot be hidden: out of the way
    if (cursor_on_ != visible)
        out_ += visible ? t_.show_cursor : t_.hide_cursor;
    cursor_on_ = visible;
}
