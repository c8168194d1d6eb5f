// Fresh investments over the fixture every register's screen tests share, with the
// investment colours.
#pragma once

#include <cstring>

#include "invest/invest_state.hpp"
#include "register_screens_fixture.hpp"
#include "screen/form.hpp"

struct invest_fixture : register_screens_fixture {
    invest_fixture() : register_screens_fixture("icolors.mrv", icolors_at_start) {
        reset_investments();
    }

    static investment& current() { return ir.invests[static_cast<std::size_t>(ci)]; }
    static void name(int i, const char* text) {
        auto& n = ir.invests[static_cast<std::size_t>(i)].name;
        n = {};
        std::strncpy(n.data(), text, n.size() - 1);
    }
    void press_times(key k, int n) {
        for (int i = 0; i < n; ++i)
            term.press(k);
    }
    // Runs a screen until the script runs out, leaving its windows on the grid to read.
    template <class F>
    void run_until_waiting(F run) {
        EXPECT_THROW(run(), script_exhausted);
    }
};

// Screens with forms need the form editor; a build without it opens no form.
inline bool forms_available() {
    form* probe = wm_frmopen(1);
    if (probe == nullptr)
        return false;
    wm_frmclose(probe);
    return true;
}

// An investment screen with a form: skipped in a build without the form editor.
struct invest_form_fixture : invest_fixture {
    void SetUp() override {
        if (!forms_available())
            GTEST_SKIP() << "the form editor is not in this build";
    }
};
