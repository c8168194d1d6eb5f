// What `marvo explain` prints: the formula, the inputs as the program holds them, every
// step on the way, the rules applied and the result, in lines that line up.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/form_field.hpp"

class explanation {
  public:
    void heading(std::string_view text);
    // "  label  = value", the values lined up in one column.
    void value(std::string_view label, std::string_view text);
    // "  - text": a rule the calculation went by.
    void rule(std::string_view text);
    void note(std::string_view text);
    const std::string& text() const { return text_; }
    // The same lines as one JSON document: {"lines": [...]}, each line an object of its kind
    // ("heading", "value", "rule", "note"); a value that reads whole as a number is a
    // JSON number, a step worked out its result with the "formula", a text as the screen
    // shows it that text with its "format", and any other a string.
    std::string json() const;

  private:
    struct entry {
        const char* kind;
        std::string label;
        std::string text;
    };
    std::string text_;
    std::vector<entry> lines_;
};

// A double in full: the shortest text that reads back to the very same number.
std::string full(double value);
// A value as a screen prints it, with the screen's own format, and the format.
std::string as_screen(const char* format, double value);
std::string as_screen_months(const char* format, unsigned months);

// One field of a calculator's form, filled from the command line as a user fills it on the
// screen: the option's value when one was given; otherwise what the form reads from the
// field's text (the register's, through --loan or --investment; a blank one reads 0).
struct form_field_input {
    const char* option;  // "--amount"
    std::optional<double> typed;
    std::span<const char> text;
    field_kind kind;
    int width;
    int decimals;
    double min;
    double max;
    const char* error;
};

// The value the field stores when the form is accepted. A value the form would refuse
// throws a usage failure with the field's own error text; `where` names the form.
double accept_field(const form_field_input& field, std::string_view where, std::string* source);
