// The help topics the menus ask for: the help text must hold every one of them.
#pragma once

#include <array>
#include <string_view>

constexpr std::array<std::string_view, 9> menu_help_topics = {
    "%help", "%general",   "%investment", "%debt",  "%amortization",
    "%port", "%shareware", "%license",    "%order",
};
