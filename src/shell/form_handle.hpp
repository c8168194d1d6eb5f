// A form that is closed however its screen is left, a critical error unwinding included.
#pragma once

#include <memory>

#include "screen/form.hpp"

struct form_closer {
    void operator()(form* f) const { wm_frmclose(f); }
};
using form_handle = std::unique_ptr<form, form_closer>;
