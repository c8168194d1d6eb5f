// The loan screens' Load and Save of "debt.mrv": the register read or written and the
// user told.
#pragma once

// Reads "debt.mrv" into the register, rewrites the list lines and offers the selection
// screen; a file that cannot be opened ends the program (" Could not open debt file! ").
void load_debts();
// Writes the register to "debt.mrv" through a temporary file renamed into place, and tells
// the user whether that worked; a failed save leaves the previous file and the register as they
// were.
void save_debts();

// What the prompt says after a save that did not reach the file.
constexpr const char* debts_not_saved_message = "\n Loans NOT saved! Any key goes on.";
