// The schedules' texts printed into their output window.
#pragma once

#include "amort/schedule_text.hpp"
#include "screen/window.hpp"

class window_printer final : public schedule_printer {
  public:
    explicit window_printer(window* w) : w_(w) {}
    void print(std::string_view text) override {
        wn_printf(w_, "%.*s", static_cast<int>(text.size()), text.data());
    }

  private:
    window* w_;
};
