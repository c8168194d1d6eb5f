/*
 * Draws windows straight into the kit's shared grid, with no buffer of their own. Opening one
 * saves the cells and cursor beneath it, and closing puts them back, so overlapping windows must
 * be closed in reverse order of opening. Printing moves a window's own output cursor, which the
 * hardware cursor follows only while sync is on. What is drawn reaches the terminal when the kit
 * next presents the grid. Calls given a null window do nothing or return empty values, so a caller
 * can carry on after a failed wn_open.
 */
#include "screen/window.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "screen/kit.hpp"
#include "screen/kit_state.hpp"

namespace {

cell_grid& grid() {
    return kit().grid;
}

void follow_cursor(window* w) {
    if (!w->sync)
        return;
    auto& c = grid().cursor;
    // Clamped because the output cursor may rest just past the edge: in a window 10 wide, cur_col
    // 10 after a full row shows at column 9.
    c.row = w->top() + std::clamp(w->cur_row, 0, std::max(w->height - 1, 0));
    c.col = w->left() + std::clamp(w->cur_col, 0, std::max(w->width - 1, 0));
    c.visible = true;
}

void put_interior(window* w, int r, int c, std::uint8_t glyph, attribute a) {
    if (r < 0 || r >= w->height || c < 0 || c >= w->width)
        return;
    grid().put(w->top() + r, w->left() + c, glyph, a);
}

void clear_interior(window* w) {
    for (int r = 0; r < w->height; ++r)
        grid().fill_span(w->top() + r, w->left(), w->width,
                         cell{' ', static_cast<attribute>(w->attr)});
}

void scroll_up(window* w) {
    auto& g = grid();
    for (int r = 1; r < w->height; ++r) {
        for (int c = 0; c < w->width; ++c) {
            const int sr = w->top() + r;
            const int sc = w->left() + c;
            // A window may hang over the screen's edge; a cell is moved only if both its old and
            // new places are on the screen.
            if (cell_grid::inside(sr, sc) && cell_grid::inside(sr - 1, sc)) {
                g.at(sr - 1, sc) = g.at(sr, sc);
            }
        }
    }
    for (int c = 0; c < w->width; ++c)
        put_interior(w, w->height - 1, c, ' ', w->attr);
}

void new_line(window* w) {
    w->cur_col = 0;
    // On the last row the text scrolls instead. In a window one row high, a leading "\n" clears
    // the row and the text that follows still lands on row 0.
    if (w->cur_row + 1 >= w->height) {
        scroll_up(w);
        w->cur_row = std::max(w->height - 1, 0);
    } else {
        ++w->cur_row;
    }
}

void draw_border(window* w) {
    // Width and height count the interior only: row 5 and height 3 put the interior on rows 6 to 8
    // and the bottom border on 9.
    const int bottom = w->row + w->height + 1;
    const int right = w->col + w->width + 1;
    auto& g = grid();
    g.put(w->row, w->col, box::top_left, w->border_attr);
    g.put(w->row, right, box::top_right, w->border_attr);
    g.put(bottom, w->col, box::bottom_left, w->border_attr);
    g.put(bottom, right, box::bottom_right, w->border_attr);
    for (int c = w->col + 1; c < right; ++c) {
        g.put(w->row, c, box::horizontal, w->border_attr);
        g.put(bottom, c, box::horizontal, w->border_attr);
    }
    for (int r = w->row + 1; r < bottom; ++r) {
        g.put(r, w->col, box::vertical, w->border_attr);
        g.put(r, right, box::vertical, w->border_attr);
    }
}

void save_beneath(window* w) {
    const int rows = w->height + (w->bordered ? 2 : 0);
    const int cols = w->width + (w->bordered ? 2 : 0);
    // Clipped to the screen: a window at row -1, three rows high with its border, saves two rows
    // from row 0.
    w->saved_top = std::max(w->row, 0);
    w->saved_left = std::max(w->col, 0);
    w->saved_rows = std::max(std::min(w->row + rows, screen_rows) - w->saved_top, 0);
    w->saved_cols = std::max(std::min(w->col + cols, screen_cols) - w->saved_left, 0);
    w->saved.clear();
    w->saved.reserve(static_cast<std::size_t>(w->saved_rows * w->saved_cols));
    const auto& g = grid();
    for (int r = 0; r < w->saved_rows; ++r) {
        for (int c = 0; c < w->saved_cols; ++c) {
            w->saved.push_back(g.at(w->saved_top + r, w->saved_left + c));
        }
    }
    w->saved_cursor = grid().cursor;
}

void restore_beneath(const window* w) {
    std::size_t i = 0;
    auto& g = grid();
    for (int r = 0; r < w->saved_rows; ++r) {
        for (int c = 0; c < w->saved_cols; ++c) {
            // Reads the cells in the row-by-row order in which save_beneath stored them; the two
            // loops must stay alike.
            g.at(w->saved_top + r, w->saved_left + c) = w->saved[i++];
        }
    }
    grid().cursor = w->saved_cursor;
}

// Cut at the window's edges as put_interior is, with the row's place worked out once: the
// help pages and schedules write whole screens of text at every key.
void write_text(window* w, int row, int col, std::string_view text, attribute a) {
    if (row < 0 || row >= w->height)
        return;
    auto& g = grid();
    const int screen_row = w->top() + row;
    const int left = w->left();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = col + static_cast<int>(i);
        if (c >= w->width)
            break;
        // A negative col drops only the leading characters: at -2 the third character appears in
        // column 0.
        if (c >= 0)
            g.put(screen_row, left + c, static_cast<std::uint8_t>(text[i]), a);
    }
}

}  // namespace

void wn_startup() {
    kit().before_startup = kit().grid;
}

int wn_shutdown() {
    // Puts back the whole grid, cursor included, so anything drawn since wn_startup disappears.
    kit().grid = kit().before_startup;
    kit_flush();
    return 1;
}

window* wn_open(int page, int row, int col, int width, int height, int attr, int border_attr) {
    auto& k = kit();
    // With a limit of 2, two openings count it down to 0 and the third returns null; a negative
    // limit is not counted.
    if (k.windows_left == 0)
        return nullptr;
    if (k.windows_left > 0)
        --k.windows_left;

    auto w = std::make_unique<window>();
    w->bordered = page != page_borderless;
    w->row = row;
    w->col = col;
    w->width = std::max(width, 0);
    w->height = std::max(height, 0);
    w->attr = static_cast<attribute>(attr);
    w->border_attr = static_cast<attribute>(border_attr);
    // Must come before the border and the clearing, which overwrite the cells to be saved, and
    // before the cursor is hidden, so that closing brings back its earlier visibility.
    save_beneath(w.get());
    if (w->bordered)
        draw_border(w.get());
    clear_interior(w.get());
    grid().cursor.visible = false;
    k.windows.push_back(std::move(w));
    // The kit's list owns the window. The pointer stays valid as the list grows, until wn_close,
    // kit_attach or kit_detach frees it.
    return k.windows.back().get();
}

void wn_close(window* w) {
    if (w == nullptr)
        return;
    // Reads from w, so it must come before the erase that frees it; w must still be open.
    restore_beneath(w);
    auto& windows = kit().windows;
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [w](const auto& owned) { return owned.get() == w; });
    if (it != windows.end())
        windows.erase(it);
}

void wn_titlea(window* w, std::string_view text, int attr) {
    if (w == nullptr)
        return;
    const int length = static_cast<int>(text.size());
    // A title wider than the window with its border is left out entirely, not cut.
    if (length > w->width + 2)
        return;
    // For col 10, width 20 and a title of 6, the start is 10 + 11 - 3 = 18.
    const int start = w->col + (w->width + 2) / 2 - length / 2;
    for (int i = 0; i < length; ++i) {
        grid().put(w->row, start + i, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]),
                   static_cast<attribute>(attr));
    }
}

void wn_title(window* w, std::string_view text) {
    if (w == nullptr)
        return;
    wn_titlea(w, text, w->border_attr);
}

void wn_printf(window* w, const char* format, ...) {
    if (w == nullptr)
        return;
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return;
    // vsnprintf returns the length the full text would have had, so it is capped at the 255
    // characters the buffer holds before its NUL.
    const std::string_view text(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), 255));
    for (char ch : text) {
        if (ch == '\n') {
            new_line(w);
        } else if (ch == '\r') {
            w->cur_col = 0;
        } else {
            if (w->cur_col >= w->width) {
                // Without wrap, characters past the right edge are dropped until "\n" or "\r"
                // brings the column back to 0.
                if (!w->wrap)
                    continue;
                new_line(w);
            }
            put_interior(w, w->cur_row, w->cur_col, static_cast<std::uint8_t>(ch), w->attr);
            ++w->cur_col;
        }
    }
    follow_cursor(w);
}

void wn_puts(window* w, int row, int col, std::string_view text) {
    if (w == nullptr)
        return;
    // Leaves the output cursor alone, so a later wn_printf continues from its own place.
    write_text(w, row, col, text, w->attr);
}

void wn_putsa(window* w, int row, int col, std::string_view text, int attr) {
    if (w == nullptr)
        return;
    write_text(w, row, col, text, static_cast<attribute>(attr));
}

void wn_locate(window* w, int row, int col) {
    if (w == nullptr)
        return;
    // Stored unclamped: printing outside the interior draws nothing, and only the hardware cursor
    // is held inside.
    w->cur_row = row;
    w->cur_col = col;
    follow_cursor(w);
}

void wn_clr(window* w) {
    if (w == nullptr)
        return;
    clear_interior(w);
    w->cur_row = 0;
    w->cur_col = 0;
    follow_cursor(w);
}

void wn_color(window* w, int attr) {
    if (w == nullptr)
        return;
    // Affects later drawing only; text already in the grid keeps its colours until it is written
    // over or cleared.
    w->attr = static_cast<attribute>(attr);
}

void wn_color(window* w, int attr, int border_attr) {
    if (w == nullptr)
        return;
    w->attr = static_cast<attribute>(attr);
    w->border_attr = static_cast<attribute>(border_attr);
}

void wn_wrap(window* w, int on) {
    if (w != nullptr)
        w->wrap = on != 0;
}

void wn_sync(window* w, int on) {
    if (w == nullptr)
        return;
    w->sync = on != 0;
    if (w->sync) {
        follow_cursor(w);
    } else {
        // There is one hardware cursor for the whole screen, so this hides it even if another
        // window was showing it.
        grid().cursor.visible = false;
    }
}

window_geometry wn_geometry(const window* w) {
    if (w == nullptr)
        return {};
    return {w->top(), w->left(), w->width, w->height};
}

int wn_cursor_row(const window* w) {
    return w == nullptr ? 0 : w->cur_row;
}
int wn_cursor_col(const window* w) {
    return w == nullptr ? 0 : w->cur_col;
}
