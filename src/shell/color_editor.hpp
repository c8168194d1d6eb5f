// The colour editor: the cascading pull-down of the three schemes and their form.
#pragma once

#include "shell/color_scheme.hpp"

void colors_menu();
void set_colors(color_scheme& scheme);
void reset_color_editor();
