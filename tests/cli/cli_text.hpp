// Reading a command's output in tests: its lines, and repeated glyphs to compare bars with.
#pragma once

#include <string>
#include <vector>

// The lines of a command's output.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// The text n times over (a glyph of several bytes, for a bar).
inline std::string times(int n, const std::string& text) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}
