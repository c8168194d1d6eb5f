/*
 * Runs the whole screen session and can put the program's shared state back to its start values.
 * The run starts the window kit and help, reads the colours, nests three frames and then loops on
 * the menu bar until Escape. After that it closes the frames innermost first and shuts the kit
 * down. The colours have to be read before the bar's attributes are taken from them.
 */
#include "app/app.hpp"

#include "app/portfolio_menu.hpp"
#include "app/top_menus.hpp"

#include "amort/amort_params.hpp"
#include "invest/invest_state.hpp"
#include "loans/debt_state.hpp"
#include "screen/menu.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/color_editor.hpp"
#include "shell/color_scheme.hpp"
#include "shell/file_io.hpp"
#include "shell/help.hpp"

namespace {

// A null window goes to critical_error with the caller's own text, so the message tells which of
// the nested frames could not be opened.
window* open_frame(int row, int col, int width, int height, int attr, int border_attr,
                   const char* failure) {
    window* w = wn_open(page_bordered, row, col, width, height, attr, border_attr);
    if (w == nullptr)
        critical_error(failure);
    return w;
}

}  // namespace

int run_marvo() {
    wn_startup();
    help_start("marvo");  // a missing help file is reported when a topic is asked for
    read_colors(ucolors, "ucolors.mrv");
    keep_color_files();

    window* outer = open_frame(0, 0, 78, 23, 9, 7, " w4 not opened in mrv. ");
    wn_titlea(outer, " Torvik's Ledgerine ", 3);
    window* second = open_frame(1, 1, 76, 21, 6, 5, " w3 not opened in mrv. ");
    wn_titlea(second, " Marvo Version 2.0 ", 7);
    window* third = open_frame(2, 2, 74, 19, 1, 6, " w2 not opened in mrv. ");

    welcome();

    // The bar is drawn once and keeps the colours it started with for the whole run.
    const int attr = ucolors.menu_attr();
    const int border = ucolors.menu_border_attr();
    for (;;) {
        const int code = run_menu(page_bordered, 3, 3, 72, 1, attr, border, main_bar, 0);
        if (code == menu_escape)
            break;
        act_on_bar_choice(code);
    }

    welcome();
    wn_close(third);
    wn_close(second);
    wn_close(outer);
    return wn_shutdown();
}

void reset_program_state() {
    reset_top_menus();
    reset_color_schemes();
    reset_color_editor();
    reset_help();
    reset_loans();
    reset_investments();
    reset_amort();
    reset_portfolio_menu();
    forget_unopened_files();
}
