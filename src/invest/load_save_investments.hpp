// The investment screens' Load and Save of "invest.mrv": the register read or written
// and the user told.
#pragma once

// Reads "invest.mrv" into the register, rewrites the list lines and offers the selection
// screen; a file that cannot be opened ends the program (" Could not open invest file! ").
void load_investments();
// Writes the register to "invest.mrv" through a temporary file renamed into place, and
// tells the user whether that worked; a failed save leaves the previous file and the
// register as they were.
void save_investments();

// What the prompt says after a save that did not reach the file.
constexpr const char* investments_not_saved_message = "\n Investments NOT saved! Any key.";
