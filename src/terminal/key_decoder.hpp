// Terminal input to keys as the program knows them ({scan code, character}): curses
// function-key codes and characters. Curses decodes the escape sequences, taught the ones
// a terminfo entry lacks; what it could not match is dropped here, never typed.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <span>

#include "screen/keys.hpp"

// One unit of input as wget_wch hands it over: a function-key code (KEY_UP, ...) or a
// character (a Unicode code point).
struct terminal_input {
    bool function_key = false;
    int code = 0;
};

// Decodes input into keys. An Escape may begin a sequence, so it is held until either
// more input completes a sequence or the Escape delay passes with nothing after it;
// the caller passes the time with every call, which keeps the delay testable.
class key_decoder {
  public:
    using clock_time = std::chrono::steady_clock::duration;

    explicit key_decoder(std::chrono::milliseconds escape_delay = std::chrono::milliseconds{25})
        : delay_(escape_delay) {}

    void feed(terminal_input in, clock_time now);
    // Called when no input came: gives the pending Escape once its delay is over.
    void poll(clock_time now);
    // The input has run dry: what is pending is decoded now as if its delay were over.
    // For an Escape that curses hands over only after its own Escape delay ran out.
    void flush();
    // The next decoded key, if any.
    std::optional<key> next();

    // While a sequence is open, the time at which it is given up on (a lone Escape then
    // counts as the Escape key).
    std::optional<clock_time> deadline() const;

  private:
    void feed_char(int ch, clock_time now);
    void feed_sequence(int ch);
    void reset_sequence();

    // Escapes that may begin a sequence: Escape keys unless what follows at once makes
    // the last one the start of a key's sequence (or Alt's, before another Escape).
    int held_escapes() const;

    enum class phase : unsigned char { idle, escape, two_escapes, csi, ss3 };

    std::chrono::milliseconds delay_;
    phase phase_ = phase::idle;
    clock_time last_input_{};
    bool second_bracket_ = false;  // ESC [ [, the Linux console's prefix of F1-F5
    std::deque<key> ready_;
};

// A sequence curses is taught when the terminal's entry does not list it, and the code
// curses then hands over: a function-key code, or a plain character.
struct key_sequence {
    const char* text;
    int code;
};
std::span<const key_sequence> extra_key_sequences();

// The key for a curses function-key code, or none for codes the program has no use for.
std::optional<key> key_for_function_code(int code);
// The key for a character typed (control characters included), or none.
std::optional<key> key_for_input_char(int ch);
