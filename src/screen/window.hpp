// Stacked text windows that save what lies beneath them: wn_open .. wn_close.
#pragma once

#include <string_view>

#include "screen/attr.hpp"

struct window;  // opaque; a null handle means no window

// Page 0 opens a window with a double-line border, page 1000 a borderless one.
constexpr int page_bordered = 0;
constexpr int page_borderless = 1000;

void wn_startup();
int wn_shutdown();

window* wn_open(int page, int row, int col, int width, int height, int attr, int border_attr);
void wn_close(window* w);

void wn_title(window* w, std::string_view text);
void wn_titlea(window* w, std::string_view text, int attr);

// printf into the window at its output cursor, at most 255 characters a call.
void wn_printf(window* w, const char* format, ...) __attribute__((format(printf, 2, 3)));
void wn_puts(window* w, int row, int col, std::string_view text);
void wn_putsa(window* w, int row, int col, std::string_view text, int attr);
void wn_locate(window* w, int row, int col);
void wn_clr(window* w);
void wn_color(window* w, int attr);
void wn_color(window* w, int attr, int border_attr);
void wn_wrap(window* w, int on);
void wn_sync(window* w, int on);

// What the form kit and the screens need to know of a window.
struct window_geometry {
    int top = 0;   // screen row of the interior's first row
    int left = 0;  // screen column of the interior's first column
    int width = 0;
    int height = 0;
};
window_geometry wn_geometry(const window* w);
int wn_cursor_row(const window* w);
int wn_cursor_col(const window* w);
