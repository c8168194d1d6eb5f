// Doubles written so that they read back to the same 64 bits: the shortest decimal form
// that round-trips, "-0", "inf" and "-inf", and "nan" with its sign and, when it is not
// the usual quiet NaN, its payload as "nan(0x...)".
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::string exact_double(double value);

// Reads what exact_double writes (and any decimal or exponent form of a number); nothing
// when the text is not one number, whole.
std::optional<double> read_exact_double(std::string_view text);
