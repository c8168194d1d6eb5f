#include "shell/color_editor.hpp"

void colors_menu() {}
void set_colors(color_scheme&) {}
void reset_color_editor() {}
