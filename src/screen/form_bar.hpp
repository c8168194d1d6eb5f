// The bar on the bottom screen row that forms show their help, error and accept texts in.
#pragma once

#include <string_view>

#include "screen/keys.hpp"

constexpr std::string_view accept_bar_text = "[Press ENTER to Accept, any other key to Edit]";
constexpr int bottom_bar_attr = 0x70;

// Shows the text until any key is pressed, then closes the bar. An empty text, or one too
// long for the screen row, shows nothing and waits for nothing.
void show_bar_until_key(std::string_view text);

// Shows the text, reads one key, closes the bar and gives back the key.
key ask_in_bar(std::string_view text);
