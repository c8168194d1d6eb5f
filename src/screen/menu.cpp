/*
 * Runs a menu as a loop: paint the bar on the current item, wait for a key, then return a code or
 * move the bar. The caller's menu_table carries the open window, the chosen item and the marks
 * from one call to the next, so a menu left open after Enter continues where it was.
 */
#include "screen/menu.hpp"

#include "screen/attr.hpp"
#include "screen/keys.hpp"
#include "screen/kit.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"

namespace {

void draw_item(const menu_table& t, int index, int attr) {
    const menu_item& item = t.items[static_cast<std::size_t>(index)];
    const int shown = item.mark == 's' ? mark_attr(attr) : attr;
    wn_putsa(t.win, item.row, item.col, item.text, shown);
}

enum class move { none, next, previous };

// What a key does to the bar. Tab and Shift-Tab move it like Space and Backspace, as the
// selection lists' instruction line promises.
move move_for(key k) {
    switch (k.scan) {
        case scan::space:
        case scan::down:
        case scan::right:
            return move::next;
        case scan::backspace:
        case scan::del:
        case scan::up:
        case scan::left:
            return move::previous;
        case scan::tab:
            // Tab and Shift-Tab share a scan code; only the character, 9 or 0, tells them apart.
            return k.ch != 0 ? move::next : move::previous;
        default:
            return move::none;
    }
}

}  // namespace

int run_menu(int page, int row, int col, int width, int height, int attr, int border_attr,
             menu_table& table, int close_on_enter) {
    if (table.is_open == 0) {
        // With first at 0 or above, -1 lies outside first..last, so a newly opened menu starts on
        // its first item.
        table.current = -1;
        window* w = wn_open(page, row, col, width, height, attr, border_attr);
        if (w == nullptr)
            critical_error(" w not opened. ");
        wn_sync(w, 0);
        table.win = w;
        table.is_open = 1;
        for (std::size_t i = 0; i < table.items.size() && table.items[i].code != menu_escape; ++i) {
            draw_item(table, static_cast<int>(i), attr);
        }
    }

    int index = table.current;
    if (index < table.first || index > table.last)
        index = table.first;

    for (;;) {
        wn_putsa(table.win, table.items[static_cast<std::size_t>(index)].row,
                 table.items[static_cast<std::size_t>(index)].col,
                 table.items[static_cast<std::size_t>(index)].text, bar_attr(attr));
        const key k = kit_read_key();
        move m = move_for(k);
        if (k.scan == scan::escape) {
            wn_close(table.win);
            table.win = nullptr;
            table.is_open = 0;
            return menu_escape;
        }
        if (k.scan == scan::enter) {
            const std::int16_t code = table.items[static_cast<std::size_t>(index)].code;
            if (close_on_enter == 1) {
                wn_close(table.win);
                table.win = nullptr;
                table.is_open = 0;
            }
            // Takes effect only if the window stays open, since reopening resets current to -1.
            table.current = static_cast<std::int16_t>(index);
            return code;
        }
        // Compared by scan code, so 's' and 'S' both toggle the mark, and the bar then moves on.
        if (k.scan == scan::s) {
            char& mark = table.items[static_cast<std::size_t>(index)].mark;
            mark = mark == 's' ? ' ' : 's';
            m = move::next;
        }
        if (m == move::none)
            continue;
        // Repainting in the plain colours must come before index changes, or the bar would stay on
        // the old item too.
        draw_item(table, index, attr);
        index += m == move::next ? 1 : -1;
        // The bar wraps round: with items 0 to 4, moving up from 0 goes to 4.
        if (index < table.first)
            index = table.last;
        if (index > table.last)
            index = table.first;
    }
}
