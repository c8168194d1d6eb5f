/*
 * Moves the loan register dr between memory and its file, and tells the user how a save went.
 */
#include "loans/load_save_debts.hpp"

#include "loans/debt_file.hpp"
#include "loans/debt_state.hpp"
#include "loans/select_debt.hpp"
#include "screen/kit.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"

void load_debts() {
    if (!read_debt_file(debt_file_name, dr))
        critical_error(" Could not open debt file! ");
    // Rewrites the lines of all twenty records, including those a short file did not reach, before
    // select_debt runs.
    for (int i = debt_count - 1; i >= 0; --i)
        set_debt_line(i);
    select_debt();
}

namespace {
// The key prompt's window and colours, with a message of its own.
void not_saved_prompt() {
    window* w = wn_open(page_borderless, 23, 41, 35, 1, 10, 8);
    if (w != nullptr)
        wn_printf(w, "%s", debts_not_saved_message);
    // Waits for a key even when the window did not open and the message could not be shown.
    kit_read_key();
    wn_close(w);
}
}  // namespace

void save_debts() {
    if (write_debt_file(debt_file_name, dr)) {
        key_prompt('P');
    } else {
        not_saved_prompt();
    }
}
