#include "screen/form.hpp"

// The form editor is being written; until then forms open as none.
form* wm_frmopen(int) { return nullptr; }
void wn_gint(int, form*, int, window*, int, int, const char*, int, char, std::int16_t*, int, int,
             int, std::span<char>, const char*, const char*) {}
void wn_gdouble(int, form*, int, window*, int, int, const char*, int, char, double*, int, int,
                double, double, std::span<char>, const char*, const char*) {}
void wn_gtext(int, form*, int, window*, int, int, const char*, int, char, int, std::span<char>,
              const char*, const char*) {}
void wn_dtext(int, form*, int, window*, int, int, const char*) {}
int wm_frmget(form*) { return 1; }
void wm_frmclose(form*) {}
