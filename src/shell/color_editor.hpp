// The colour editor: the cascading pull-down of the three schemes and their form.
#pragma once

#include <array>

#include "screen/menu.hpp"
#include "shell/color_scheme.hpp"

// The colour pull-down: "Debt", "Investment", "Utility" and the terminator.
extern std::array<menu_item, 4> color_entries;
extern menu_table color_items;

// The pull-down beside "Set Colors"; returns on Escape. A save that fails says so and the
// editor goes on, with the old file as it was.
void colors_menu();
// What the prompt says after a colour save that did not reach the file.
constexpr const char* colors_not_saved_message = "\n Colors NOT saved! Any key goes on.";
// Edits the scheme in place in a form of thirteen fields; each value is stored as its field
// is left, whether or not the user saves afterwards.
void set_colors(color_scheme& scheme);
// The colour pull-down's table back to its start values.
void reset_color_editor();
