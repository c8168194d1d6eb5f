// The critical-error box and the key prompt every screen waits with.
#pragma once

// Shows " Critical Error - " and the text on row 23, waits for a key and ends the program
// with status 0 (by throwing program_exit to main).
[[noreturn]] void critical_error(const char* text);

// Shows the message picked by the low byte of kind ('Q', 'S', 'P', 'R', anything else) on
// row 23, waits for a key and returns its character (0 for keys without one).
int key_prompt(int kind);
