// A form that is closed however its screen is left, a critical error unwinding included.
#pragma once

#include <memory>

#include "screen/form.hpp"
#include "screen/prompts.hpp"

struct form_closer {
    void operator()(form* f) const { wm_frmclose(f); }
};
using form_handle = std::unique_ptr<form, form_closer>;

// Opens a form of `slots` slots, or ends the program with the screen's own failure text.
inline form_handle open_form(int slots, const char* failure) {
    form_handle f{wm_frmopen(slots)};
    if (!f)
        critical_error(failure);
    return f;
}
