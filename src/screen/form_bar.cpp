#include "screen/form_bar.hpp"

#include "screen/cells.hpp"
#include "screen/kit.hpp"
#include "screen/window.hpp"

namespace {
// Null when the text is not to be shown, or the kit has no room for one more window.
window* open_bar(std::string_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(screen_cols))
        return nullptr;
    window* w = wn_open(page_borderless, screen_rows - 1, 0, static_cast<int>(text.size()), 1,
                        bottom_bar_attr, bottom_bar_attr);
    wn_puts(w, 0, 0, text);
    return w;
}
}  // namespace

void show_bar_until_key(std::string_view text) {
    window* w = open_bar(text);
    if (w == nullptr)
        return;
    kit_read_key();
    wn_close(w);
}

key ask_in_bar(std::string_view text) {
    window* w = open_bar(text);
    const key k = kit_read_key();
    wn_close(w);
    return k;
}
