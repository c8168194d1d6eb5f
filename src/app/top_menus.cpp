/*
 * Holds the tables of the menu bar and its Introduction and Help pull-downs, and turns the codes
 * they return into calls. A choice on the bar goes through act_on_bar_choice to a pull-down, which
 * loops on its own menu until Escape and then lets control fall back to the bar. Each table has a
 * constant start copy and a working copy that the menus use; reset_top_menus copies the first over
 * the second.
 */
#include "app/top_menus.hpp"

#include <algorithm>

#include "app/app.hpp"
#include "app/investments_menu.hpp"
#include "app/loans_menu.hpp"
#include "app/portfolio_menu.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_editor.hpp"
#include "shell/color_scheme.hpp"
#include "shell/help.hpp"

namespace {

// The codes at the ends of these rows are the cases of act_on_bar_choice, so the two have to
// change together. The last row ends the table and is not a choice.
constexpr std::array<menu_item, 6> main_bar_at_start{{
    {0, 3, ' ', " Introduction ", 1},
    {0, 19, ' ', " Investments ", 2},
    {0, 37, ' ', " Loans ", 3},
    {0, 48, ' ', " Portfolio ", 4},
    {0, 63, ' ', " Help ", 5},
    {99, 99, ' ', "", menu_escape},
}};

// Alphabetical on screen; the codes keep the order the topics were first numbered in.
constexpr std::array<menu_item, 9> help_at_start{{
    {0, 1, ' ', "Help on Help", 1},
    {1, 1, ' ', "Investments", 3},
    {2, 1, ' ', "License", 7},
    {3, 1, ' ', "Loans", 4},
    {4, 1, ' ', "Order Form", 8},
    {5, 1, ' ', "Overview", 2},
    {6, 1, ' ', "Portfolio", 5},
    {7, 1, ' ', "Shareware", 6},
    {0, 0, ' ', "", menu_escape},
}};

// On screen Message comes before Overview, but their codes are 2 and 1; intro_menu switches on the
// codes, so rows can be moved without touching it.
constexpr std::array<menu_item, 4> intro_at_start{{
    {0, 1, ' ', "Message", 2},
    {1, 1, ' ', "Overview", 1},
    {2, 1, ' ', "Set Colors", 3},
    {0, 0, ' ', "", menu_escape},
}};

// What each help item asks the viewer for, and the error that ends the program when the
// viewer cannot show it.
struct help_choice {
    // The same number as the item's code in help_at_start, by which help_menu finds the row.
    int code;
    const char* topic;
    const char* failure;
};

constexpr std::array<help_choice, 8> help_choices{{
    {1, "%help", " Help return HELP 1. "},
    {2, "%general", " Help return HELP 2. "},
    {3, "%investment", " Help return HELP 3. "},
    {4, "%debt", " Help return HELP 4. "},
    {5, "%amortization", " Help return HELP 5. "},
    {6, "%shareware", " Help return HELP 6. "},
    {7, "%license", " Help return HELP 7. "},
    {8, "%order", " Help return HELP 8. "},
}};

// Shared by both pull-downs; the caller passes the failure text, so the error tells which menu
// item asked for the topic.
void show_help_topic(const char* topic, const char* failure) {
    if (help_request(topic) == 0)
        critical_error(failure);
}

}  // namespace

std::array<menu_item, 6> main_bar_entries = main_bar_at_start;
std::array<menu_item, 9> help_entries = help_at_start;
std::array<menu_item, 4> intro_entries = intro_at_start;

// Each table looks at the array defined above it, which must therefore come first in this file and
// live as long as the table.
menu_table main_bar{nullptr, 0, 0, 0, 4, main_bar_entries};
menu_table help_items{nullptr, 0, 0, 0, 7, help_entries};
menu_table intro_items{nullptr, 0, 0, 0, 2, intro_entries};

// Returns when the chosen pull-down has been left with Escape, after which run_marvo runs the bar
// again.
void act_on_bar_choice(int code) {
    switch (code) {
        case 1:
            intro_menu();
            break;
        case 2:
            investments_menu();
            break;
        case 3:
            loans_menu();
            break;
        case 4:
            portfolio_menu();
            break;
        case 5:
            help_menu();
            break;
        default:
            break;
    }
}

// The pull-downs take their colours when they open, so a pull-down keeps the colours it
// was drawn with while the colour editor runs beneath it, and shows new ones next time.
void help_menu() {
    const int attr = ucolors.menu_attr();
    const int border = ucolors.menu_border_attr();
    for (;;) {
        const int code = run_menu(page_borderless, 6, 62, 14, 8, attr, border, help_items, 0);
        if (code == menu_escape)
            return;
        // Looks the code up instead of using it as an index. License, third on the screen, returns
        // 7 and so asks for "%license"; a code with no row shows nothing and the menu runs again.
        const auto choice = std::find_if(help_choices.begin(), help_choices.end(),
                                         [code](const help_choice& c) { return c.code == code; });
        if (choice != help_choices.end())
            show_help_topic(choice->topic, choice->failure);
    }
}

void intro_menu() {
    const int attr = ucolors.menu_attr();
    const int border = ucolors.menu_border_attr();
    for (;;) {
        const int code = run_menu(page_borderless, 6, 7, 12, 3, attr, border, intro_items, 0);
        switch (code) {
            case menu_escape:
                return;
            case 1:
                // The same topic as Overview in the Help pull-down, with a failure text of its
                // own.
                show_help_topic("%general", " Help return Marvo 1. ");
                break;
            case 2:
                welcome();
                break;
            case 3:
                colors_menu();
                break;
            default:
                break;
        }
    }
}

void reset_top_menus() {
    // Items are assigned in place, so the arrays the tables look at stay where they are; the
    // tables are rebuilt after them.
    main_bar_entries = main_bar_at_start;
    help_entries = help_at_start;
    intro_entries = intro_at_start;
    main_bar = menu_table{nullptr, 0, 0, 0, 4, main_bar_entries};
    help_items = menu_table{nullptr, 0, 0, 0, 7, help_entries};
    intro_items = menu_table{nullptr, 0, 0, 0, 2, intro_entries};
}
