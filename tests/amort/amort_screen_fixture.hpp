// A fresh kit, registers, colours and parameters, a scratch folder holding the colour files
// as the current directory, and the screen as it stood at every wait for a key.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "amort/amort_params.hpp"
#include "invest/invest_state.hpp"
#include "loans/debt_state.hpp"
#include "scratch_folder.hpp"
#include "screen/form.hpp"
#include "screen/kit.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_scheme.hpp"
#include "shell/help.hpp"
#include "snapshot_terminal.hpp"

struct amort_screen_fixture : ::testing::Test, scratch_directory {
    amort_screen_fixture() {
        kit_attach(term);
        reset_loans();
        reset_investments();
        reset_color_schemes();
        reset_amort();
        reset_help();
        write_bytes("ucolors.mrv", color_file_bytes(ucolors_at_start));
        write_bytes("dcolors.mrv", color_file_bytes(dcolors_at_start));
        write_bytes("icolors.mrv", color_file_bytes(icolors_at_start));
    }
    static std::size_t read_file_size(const std::string& name) {
        std::error_code ignored;
        return static_cast<std::size_t>(std::filesystem::file_size(name, ignored));
    }

    scripted_terminal& keys() { return term.keys; }

    // The parameters form: the months, the rate in per cent, and the accept bar.
    void answer_params(std::string_view months, std::string_view rate = "") {
        keys().type(months).press(keys::enter).type(rate).press(keys::enter).press(keys::enter);
    }
    // A selection list: S on each listed record (the bar moves on by itself), then Enter.
    void flag(std::initializer_list<int> records) {
        int at = 0;
        for (int r : records) {
            for (; at < r; ++at)
                keys().press(keys::space);
            keys().type("s");
            ++at;
        }
        keys().press(keys::enter);
    }

    void add_loan(int i, const char* name, double amount, double rate, double payment,
                  double deductible = 0.0) {
        debt& d = dr.debts[static_cast<std::size_t>(i)];
        std::snprintf(d.name.data(), d.name.size(), "%s", name);
        d.amount = amount;
        d.rate = rate;
        d.payment = payment;
        d.deductible = deductible;
    }
    investment& add_investment(int i, const char* name, double capital, double rate,
                               double contribution) {
        investment& v = ir.invests[static_cast<std::size_t>(i)];
        std::snprintf(v.name.data(), v.name.size(), "%s", name);
        v.capital = capital;
        v.rate = rate;
        v.contribution = contribution;
        return v;
    }

    // The screen at the n-th wait whose prompt row shows the message (from 0).
    const cell_grid& shot_at(std::string_view prompt, int n = 0) const {
        for (const cell_grid& g : term.shots) {
            if (g.row_text(23, 41, static_cast<int>(prompt.size())) == prompt && n-- == 0)
                return g;
        }
        ADD_FAILURE() << "no wait with " << prompt;
        return term.shots.back();
    }
    int waits_with(std::string_view prompt) const {
        int count = 0;
        for (const cell_grid& g : term.shots)
            count += g.row_text(23, 41, static_cast<int>(prompt.size())) == prompt ? 1 : 0;
        return count;
    }
    // An interior row of the schedules' output window (rows 4 to 20, columns 4 to 75).
    static std::string out_row(const cell_grid& g, int row) { return g.row_text(4 + row, 4, 72); }

    static constexpr std::string_view pause = " Hit any key to continue (q=quit).";
    static constexpr std::string_view carry_on = "  Please hit any key to continue.";

    snapshot_terminal term;
};

// Text padded with blanks to the output window's 72 columns.
inline std::string padded(std::string text) {
    text.resize(72, ' ');
    return text;
}

// Every schedule asks for its parameters in a form: without the form editor in the build
// these screens cannot run.
struct amort_form_fixture : amort_screen_fixture {
    void SetUp() override {
        form* probe = wm_frmopen(1);
        if (probe == nullptr)
            GTEST_SKIP() << "the form editor is not in this build";
        wm_frmclose(probe);
    }
};
