// The investment file "invest.mrv": twenty 120-byte records at fixed offsets.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "invest/investment.hpp"

constexpr std::size_t investment_record_size = 120;
constexpr std::size_t invest_file_size = investment_record_size * investment_count;  // 2400
constexpr const char* invest_file_name = "invest.mrv";

// Offsets of the fields inside a record.
namespace invest_offset {
constexpr std::size_t name = 0;
constexpr std::size_t capital = 32;
constexpr std::size_t rate = 40;
constexpr std::size_t contribution = 48;
constexpr std::size_t growth = 56;
constexpr std::size_t matched_fund = 64;
constexpr std::size_t matching = 72;
constexpr std::size_t matching_rate = 80;
constexpr std::size_t alt_rate = 88;
constexpr std::size_t present_value = 96;
constexpr std::size_t future_value = 104;
constexpr std::size_t period = 112;
constexpr std::size_t periods_per_year = 114;
constexpr std::size_t cycle = 116;
constexpr std::size_t before_tax = 118;
constexpr std::size_t tax_status = 119;
}  // namespace invest_offset

void encode_investment(const investment& v, std::span<std::uint8_t, investment_record_size> bytes);
investment decode_investment(std::span<const std::uint8_t, investment_record_size> bytes);

std::array<std::uint8_t, invest_file_size> invest_file_bytes(const investment_register& r);
// Lays the bytes a file held over the register from record 0 on: a short file replaces
// only what it covers, the last record it reaches only as far as its bytes go.
void apply_invest_file_bytes(investment_register& r, std::span<const std::uint8_t> bytes);

// Lays the file's bytes over the register (see above); false, the register as it was,
// when the file cannot be opened (why is noted, see unopened_files).
bool read_invest_file(const std::string& name, investment_register& r);
// Writes the register through a temporary file renamed into place; false, the previous
// file as it was, when that failed.
bool write_invest_file(const std::string& name, const investment_register& r);
