// One JSON document written piece by piece, for every command's --format json: figures in
// the shortest form that reads back to the same double, text as valid UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class json_writer {
  public:
    // A container on one line holds everything inside it on that line (a schedule's row);
    // the others give each member a line of its own.
    void begin_object(bool one_line = false);
    void end_object();
    void begin_array(bool one_line = false);
    void end_array();
    // The name of the next member of the object being written.
    void key(std::string_view name);
    void string(std::string_view text);
    // A figure that is not finite is written as null: JSON has no other word for it, so
    // the caller says why in a note (json_figure_note).
    void number(double value);
    void number(std::optional<double> value);
    void integer(std::int64_t value);
    void null();
    void boolean(bool value);

    // The whole document, ending in a line break; every container is closed by then.
    std::string text() const { return text_ + "\n"; }

  private:
    void start_value();

    void open(char bracket, bool one_line);
    void close(char bracket);

    struct level {
        bool one_line = false;
        bool empty = true;
    };
    std::string text_;
    std::vector<level> open_;
    bool after_key_ = false;
};

// A string as a JSON string: quotes, backslashes and control characters escaped, and any
// byte that is not part of valid UTF-8 replaced by U+FFFD, so every parser takes it.
std::string json_quoted(std::string_view text);

// Why a figure was written as null: "NAME is not a number", "NAME is infinite"; empty for
// a finite figure or none.
std::string json_figure_note(std::string_view name, std::optional<double> value);
