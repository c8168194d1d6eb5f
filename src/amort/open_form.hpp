// A form that is closed however its screen is left (a test's script running out included).
#pragma once

#include <memory>

#include "screen/form.hpp"
#include "screen/prompts.hpp"

struct amort_form_closer {
    void operator()(form* f) const { wm_frmclose(f); }
};
using amort_form = std::unique_ptr<form, amort_form_closer>;

// Opens a form of `slots` slots, or ends the program with the screen's own text.
inline amort_form open_form(int slots, const char* failure) {
    form* f = wm_frmopen(slots);
    if (f == nullptr)
        critical_error(failure);
    return amort_form(f);
}
