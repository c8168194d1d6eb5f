// The colours of a chart's areas, by their place in the stack. Each has at least 3:1
// contrast against its page (white, or the dark style's background) and they step evenly
// in lightness, so neighbours stay apart in grey print; the hues alternate so that they
// stay apart on screen too.
#pragma once

#include <array>

inline constexpr std::array<const char*, 9> chart_palette{"#361281", "#10416e", "#744111",
                                                          "#0e654b", "#c01b6a", "#3969e3",
                                                          "#9b7616", "#199c16", "#e86c5b"};

// The dark style's page, and the palette against it: light to darker.
inline constexpr const char* dark_page = "#16181c";
inline constexpr std::array<const char*, 9> chart_palette_dark{"#e2d8f8", "#acd0f0", "#e8b17d",
                                                               "#23c494", "#e87db1", "#6f90e6",
                                                               "#a7811e", "#1c8f19", "#d03925"};
