// A terminal that notes, at every key the kit waits for, which loan windows are on the
// screen: a test then reads which screens ran, in which order, for how many keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scripted_terminal.hpp"

class watching_terminal final : public terminal {
  public:
    explicit watching_terminal(scripted_terminal& keys) : keys_(keys) {}

    void present(const cell_grid& grid) override { keys_.present(grid); }
    key read_key() override {
        std::string on_screen;
        for (const auto& [letter, title] : titles) {
            for (int r = 0; r < screen_rows; ++r) {
                if (grid_row(r).find(title) != std::string::npos) {
                    on_screen += letter;
                    break;
                }
            }
        }
        waits.push_back(on_screen);
        return keys_.read_key();
    }

    // The windows seen at each wait, e.g. "EP EP EP" while the payment calculator runs
    // over the entry form; a wait without any loan window shows as "-".
    std::string log() const {
        std::string out;
        for (const auto& w : waits)
            out += (out.empty() ? "" : " ") + (w.empty() ? "-" : w);
        return out;
    }

    std::vector<std::string> waits;

  private:
    std::string grid_row(int r) const { return keys_.shown.row_text(r); }

    static constexpr std::pair<char, std::string_view> titles[] = {
        {'E', " Enter Debt (Loan) Description. "},
        {'S', " Select a Debt (Loan). "},
        {'C', " Calculate Loan Cost "},
        {'P', " Calculate Loan Payment "},
        {'D', " Calculate Loan Duration "},
        {'V', " Calculate Loan Payoff "}};
    scripted_terminal& keys_;
};

// `count` waits that each see the windows `seen`, as watching_terminal::log writes them.
inline std::string waits(int count, std::string_view seen) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i == 0 ? "" : " ") + std::string(seen);
    return out;
}
inline std::string then(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + " " + b;
}
