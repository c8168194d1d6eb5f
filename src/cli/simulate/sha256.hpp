// SHA-256 (FIPS 180-4), so that a simulation's header names the exact returns file it
// read; small enough to keep here rather than link a cryptography library for one digest.
#pragma once

#include <string>
#include <string_view>

// The digest of the bytes, as 64 lowercase hexadecimal digits.
std::string sha256_hex(std::string_view bytes);
