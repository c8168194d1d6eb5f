// Data-entry forms of integer, double, text and display-only fields: wm_frmopen .. wm_frmclose.
#pragma once

#include <cstdint>
#include <span>

struct form;  // opaque; a null handle means no form
struct window;

// Text buffers are passed with their capacity, so a field never writes past them.
form* wm_frmopen(int count);

void wn_gint(int place, form* f, int slot, window* w, int row, int col, const char* prompt,
             int attr, char fill, std::int16_t* value, int width, int min, int max,
             std::span<char> text, const char* help, const char* error);

void wn_gdouble(int place, form* f, int slot, window* w, int row, int col, const char* prompt,
                int attr, char fill, double* value, int width, int decimals, double min, double max,
                std::span<char> text, const char* help, const char* error);

void wn_gtext(int place, form* f, int slot, window* w, int row, int col, const char* prompt,
              int attr, char fill, int width, std::span<char> text, const char* help,
              const char* error);

// place 1 defines a display-only slot; place 2 (with a null form and slot 0) writes the text
// at once in the window's current attribute.
void wn_dtext(int place, form* f, int slot, window* w, int row, int col, const char* text);

int wm_frmget(form* f);
void wm_frmclose(form* f);
