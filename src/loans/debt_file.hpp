// The loan file "debt.mrv": twenty 74-byte records at fixed offsets.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "loans/debt.hpp"

constexpr std::size_t debt_record_size = 74;
constexpr std::size_t debt_file_size = debt_record_size * debt_count;  // 1480, no header
constexpr const char* debt_file_name = "debt.mrv";

// Offsets of the fields inside a record.
namespace debt_offset {
constexpr std::size_t name = 0;
constexpr std::size_t amount = 32;
constexpr std::size_t rate = 40;
constexpr std::size_t payment = 48;
constexpr std::size_t deductible = 56;
constexpr std::size_t cost = 64;
constexpr std::size_t duration = 72;
}  // namespace debt_offset

void encode_debt(const debt& d, std::span<std::uint8_t, debt_record_size> bytes);
debt decode_debt(std::span<const std::uint8_t, debt_record_size> bytes);

std::array<std::uint8_t, debt_file_size> debt_file_bytes(const debt_register& r);
// Lays the bytes a file held over the register from record 0 on: a short file replaces
// only what it covers, the last record it reaches only as far as its bytes go.
void apply_debt_file_bytes(debt_register& r, std::span<const std::uint8_t> bytes);

// Lays the file's bytes over the register (see above); false, the register as it was,
// when the file cannot be opened (why is noted, see unopened_files).
bool read_debt_file(const std::string& name, debt_register& r);
// Writes the register through a temporary file renamed into place; false, the previous
// file as it was, when that failed.
bool write_debt_file(const std::string& name, const debt_register& r);
