// The terminal tests drive the kit with: keys go in from a script, the presented grid is
// kept for reading cells. Running out of keys ends the run with script_exhausted, so a
// screen that waits for more keys than the test gave fails instead of hanging.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/kit.hpp"
#include "screen/terminal.hpp"

struct script_exhausted {};

class scripted_terminal final : public terminal {
  public:
    void present(const cell_grid& grid) override {
        shown = grid;
        ++presents;
    }
    key read_key() override {
        if (script.empty())
            throw script_exhausted{};
        const key k = script.front();
        script.pop_front();
        ++keys_read;
        return k;
    }
    void beep() override { ++beeps; }

    // Queues keys; a string queues one key per character.
    scripted_terminal& press(key k) {
        script.push_back(k);
        return *this;
    }
    scripted_terminal& press(std::initializer_list<key> ks) {
        for (key k : ks)
            script.push_back(k);
        return *this;
    }
    scripted_terminal& type(std::string_view text) {
        for (char c : text)
            script.push_back(key_for_char(c));
        return *this;
    }

    std::string row(int r) const { return shown.row_text(r); }
    std::string text(int r, int c, int count) const { return shown.row_text(r, c, count); }
    attribute attr(int r, int c) const { return shown.at(r, c).attr; }
    std::uint8_t glyph(int r, int c) const { return shown.at(r, c).glyph; }

    std::deque<key> script;
    cell_grid shown;
    int presents = 0;
    int keys_read = 0;
    int beeps = 0;
};

// A fixture base: every test starts with a fresh kit on a fresh scripted terminal.
struct kit_fixture {
    kit_fixture() { kit_attach(term); }
    ~kit_fixture() { kit_detach(); }
    kit_fixture(const kit_fixture&) = delete;
    kit_fixture& operator=(const kit_fixture&) = delete;
    scripted_terminal term;
    // The live grid, as the kit last drew it (the terminal shows it at the next key).
    const cell_grid& screen() const { return kit_screen(); }
    std::string row(int r) const { return kit_screen().row_text(r); }
    std::string text(int r, int c, int count) const { return kit_screen().row_text(r, c, count); }
    attribute attr(int r, int c) const { return kit_screen().at(r, c).attr; }
};
