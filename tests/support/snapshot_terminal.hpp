// A terminal that keeps the screen as it stood at every wait for a key, for the tests that
// read what the user saw between keys.
#pragma once

#include <initializer_list>

#include <string_view>
#include <vector>

#include "scripted_terminal.hpp"

// Keys from a script, as scripted_terminal gives them, and a copy of the screen shown at
// each wait: shots[i] is what the user saw when key i was asked for.
class snapshot_terminal final : public terminal {
  public:
    void present(const cell_grid& grid) override { keys.present(grid); }
    key read_key() override {
        shots.push_back(keys.shown);
        return keys.read_key();
    }
    snapshot_terminal& press(key k) {
        keys.press(k);
        return *this;
    }
    snapshot_terminal& press(std::initializer_list<key> ks) {
        keys.press(ks);
        return *this;
    }
    snapshot_terminal& type(std::string_view text) {
        keys.type(text);
        return *this;
    }
    // The screen the last wait showed (also the one a run that ran out of keys ended on).
    const cell_grid& last() const { return shots.back(); }

    scripted_terminal keys;
    std::vector<cell_grid> shots;
};

// The attributes of a run of cells, to compare a row's colours in one expectation.
inline std::vector<int> attrs_of(const cell_grid& g, int row, int col, int count) {
    std::vector<int> found;
    for (int c = col; c < col + count; ++c)
        found.push_back(g.at(row, c).attr);
    return found;
}
