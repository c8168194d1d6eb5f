// A schedule's row formatted as printf formats it ("%3d", "%#10.2lf"), to the byte, without
// printf: a 9999-month run prints tens of thousands of figures, and printf's exact decimal
// arithmetic is most of what printing them costs.
#pragma once

#include <cstddef>
#include <string_view>

class fixed_text {
  public:
    // At most what one print into an output window takes; a longer text is not exact.
    static constexpr std::size_t most = 255;

    void text(std::string_view s);
    // As "%<width>d".
    void integer(int width, int value);
    // As "%#<width>.2lf". Only a finite figure of at most 15 digits before the point is
    // formatted here; any other leaves the text inexact, for printf to format instead.
    void money(int width, double value);

    // False once a figure was left to printf or the text outgrew `most`.
    bool exact() const { return exact_; }
    std::string_view view() const { return {chars_, size_}; }

  private:
    void padded(int width, const char* first, const char* last);

    char chars_[most];
    std::size_t size_ = 0;
    bool exact_ = true;
};
