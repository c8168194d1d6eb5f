// What the Loans and Investments pull-downs and their selection screens do alike, one case
// for each register: leaving the selection screen, the colours read once a run, and the
// colour file that cannot be opened.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/investments_menu.hpp"
#include "app/loans_menu.hpp"
#include "invest/invest_state.hpp"
#include "invest/select_investment.hpp"
#include "loans/debt_state.hpp"
#include "loans/select_debt.hpp"
#include "register_screens_fixture.hpp"
#include "screen/attr.hpp"

namespace {

struct menu_line {
    int row;
    const char* text;  // from the column after the pull-down's border
};

struct register_case {
    const char* name;
    const char* color_file;
    const color_scheme* colors_at_start;
    color_scheme* colors;
    int* colors_loaded;
    void (*reset)();
    void (*select)();
    void (*menu)();
    menu_table* pull_down;
    std::int16_t* current;
    char* (*first_text)();  // the first text of the record's form
    int name_width;         // of the selection screen's line that names the current record
    // The pull-down: its left border's column, its first line as a whole, its second
    // item, and further items.
    int col;
    const char* first_line;
    const char* second_item;
    std::vector<menu_line> more_items;
};

const register_case loans{"loans",
                          "dcolors.mrv",
                          &dcolors_at_start,
                          &dcolors,
                          &dcolors_loaded,
                          reset_loans,
                          select_debt,
                          loans_menu,
                          &debt_menu,
                          &cd,
                          [] { return debt_texts.amount.data(); },
                          7,
                          41,
                          " Amortize   ",
                          "Cost",
                          {{15, "Select New"}}};

const register_case investments{"investments",
                                "icolors.mrv",
                                &icolors_at_start,
                                &icolors,
                                &icolors_loaded,
                                reset_investments,
                                select_investment,
                                investments_menu,
                                &invest_menu,
                                &ci,
                                [] { return invest_texts.capital.data(); },
                                14,
                                23,
                                " Amortize        ",
                                "Compound Rate",
                                {{13, "Load"}, {20, "Withdrawals"}}};

struct register_menus_test : register_screens_fixture,
                             ::testing::WithParamInterface<register_case> {
    register_menus_test()
        : register_screens_fixture(GetParam().color_file, *GetParam().colors_at_start) {
        GetParam().reset();
    }
    // Runs a screen until the script runs out, leaving its windows on the grid to read.
    template <class F>
    void run_until_waiting(F run) {
        EXPECT_THROW(run(), script_exhausted);
    }
};

TEST_P(register_menus_test, any_key_but_s_keeps_the_record_and_its_texts) {
    const register_case& c = GetParam();
    term.type("q");
    c.select();
    EXPECT_EQ(*c.current, 0);
    EXPECT_STREQ(c.first_text(), "");
    EXPECT_EQ(text(16, 8, c.name_width), std::string(static_cast<std::size_t>(c.name_width), ' '))
        << "closed again";
}

TEST_P(register_menus_test, the_menu_reads_the_register_colours_once_per_run) {
    const register_case& c = GetParam();
    color_scheme dark = *c.colors_at_start;
    dark[menu_char] = 4;
    write_bytes(c.color_file, color_file_bytes(dark));
    term.press(keys::down);
    run_until_waiting(c.menu);
    EXPECT_EQ(*c.colors_loaded, 1);
    EXPECT_EQ(text(6, c.col, static_cast<int>(std::strlen(c.first_line))), c.first_line);
    EXPECT_EQ(attr(6, c.col + 1), 0x74);
    EXPECT_EQ(text(7, c.col + 1, static_cast<int>(std::strlen(c.second_item))), c.second_item);
    EXPECT_EQ(attr(7, c.col + 1), bar_attr(0x74));
    for (const menu_line& item : c.more_items)
        EXPECT_EQ(text(item.row, c.col + 1, static_cast<int>(std::strlen(item.text))), item.text);

    kit_attach(term);
    c.pull_down->is_open = 0;
    write_bytes(c.color_file, color_file_bytes(*c.colors_at_start));
    term.press(keys::escape);
    c.menu();
    EXPECT_EQ((*c.colors)[menu_char], 4);
}

TEST_P(register_menus_test, the_menu_without_its_colour_file_ends_the_program) {
    const register_case& c = GetParam();
    std::filesystem::remove(c.color_file);
    term.press(keys::enter).press(keys::enter);
    try {
        c.menu();
        FAIL() << "the menu returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, " Could not open color file! ");
    }
}

INSTANTIATE_TEST_SUITE_P(registers, register_menus_test, ::testing::Values(loans, investments),
                         [](const ::testing::TestParamInfo<register_case>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
