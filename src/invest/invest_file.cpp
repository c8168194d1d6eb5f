/*
 * Converts the investment register to and from its fixed-layout file image. Writing encodes the
 * records one after another into a 2400-byte array and saves that in one step. Reading goes the
 * other way, but lays the file's bytes over an image of the present register first, so a short
 * file leaves the rest of the data as it was. The encoder and the decoder share the offsets of
 * invest_offset and must name the same fields with the same types.
 */
#include "invest/invest_file.hpp"

#include <algorithm>

#include "shell/binary_fields.hpp"
#include "shell/file_io.hpp"

// The fields fill the record without a gap: 32 bytes of name, ten 8-byte doubles, three 2-byte
// integers and two single characters make 120.
void encode_investment(const investment& v, std::span<std::uint8_t, investment_record_size> bytes) {
    put_bytes(bytes, invest_offset::name, v.name);
    put_f64(bytes, invest_offset::capital, v.capital);
    put_f64(bytes, invest_offset::rate, v.rate);
    put_f64(bytes, invest_offset::contribution, v.contribution);
    put_f64(bytes, invest_offset::growth, v.growth);
    put_f64(bytes, invest_offset::matched_fund, v.matched_fund);
    put_f64(bytes, invest_offset::matching, v.matching);
    put_f64(bytes, invest_offset::matching_rate, v.matching_rate);
    put_f64(bytes, invest_offset::alt_rate, v.alt_rate);
    put_f64(bytes, invest_offset::present_value, v.present_value);
    put_f64(bytes, invest_offset::future_value, v.future_value);
    put_i16(bytes, invest_offset::period, v.period);
    put_i16(bytes, invest_offset::periods_per_year, v.periods_per_year);
    put_i16(bytes, invest_offset::cycle, v.cycle);
    bytes[invest_offset::before_tax] = static_cast<std::uint8_t>(v.before_tax);
    bytes[invest_offset::tax_status] = static_cast<std::uint8_t>(v.tax_status);
}

// Mirrors encode_investment field by field; a change to one without the other would make saved
// files read back wrongly.
investment decode_investment(std::span<const std::uint8_t, investment_record_size> bytes) {
    investment v;
    get_bytes(bytes, invest_offset::name, v.name);
    v.capital = get_f64(bytes, invest_offset::capital);
    v.rate = get_f64(bytes, invest_offset::rate);
    v.contribution = get_f64(bytes, invest_offset::contribution);
    v.growth = get_f64(bytes, invest_offset::growth);
    v.matched_fund = get_f64(bytes, invest_offset::matched_fund);
    v.matching = get_f64(bytes, invest_offset::matching);
    v.matching_rate = get_f64(bytes, invest_offset::matching_rate);
    v.alt_rate = get_f64(bytes, invest_offset::alt_rate);
    v.present_value = get_f64(bytes, invest_offset::present_value);
    v.future_value = get_f64(bytes, invest_offset::future_value);
    v.period = get_i16(bytes, invest_offset::period);
    v.periods_per_year = get_i16(bytes, invest_offset::periods_per_year);
    v.cycle = get_i16(bytes, invest_offset::cycle);
    v.before_tax = static_cast<char>(bytes[invest_offset::before_tax]);
    v.tax_status = static_cast<char>(bytes[invest_offset::tax_status]);
    return v;
}

// Record i starts at byte i * 120, so record 2 takes bytes 240 to 359.
std::array<std::uint8_t, invest_file_size> invest_file_bytes(const investment_register& r) {
    std::array<std::uint8_t, invest_file_size> bytes{};
    for (std::size_t i = 0; i < r.invests.size(); ++i) {
        encode_investment(
            r.invests[i],
            std::span(bytes).subspan(i * investment_record_size).first<investment_record_size>());
    }
    return bytes;
}

void apply_invest_file_bytes(investment_register& r, std::span<const std::uint8_t> bytes) {
    // Starting from the register's own image supplies the bytes a short file lacks, even within a
    // record.
    auto current = invest_file_bytes(r);
    // Bytes past the end of the image are ignored, which keeps the copy inside the array.
    const std::size_t count = std::min(bytes.size(), current.size());
    std::copy_n(bytes.begin(), count, current.begin());
    // Rounds up so that a partly covered record is decoded as well: 130 bytes give (130 + 119) /
    // 120 = 2 records, and 0 bytes give none. Records beyond that are not rewritten.
    const std::size_t touched = (count + investment_record_size - 1) / investment_record_size;
    for (std::size_t i = 0; i < touched; ++i) {
        r.invests[i] = decode_investment(std::span<const std::uint8_t>(current)
                                             .subspan(i * investment_record_size)
                                             .first<investment_record_size>());
    }
}

// The register is touched only once the bytes are in hand, so an early return leaves it unchanged.
bool read_invest_file(const std::string& name, investment_register& r) {
    const auto bytes = read_file_bytes(name, invest_file_size);
    if (!bytes)
        return false;
    apply_invest_file_bytes(r, *bytes);
    return true;
}

bool write_invest_file(const std::string& name, const investment_register& r) {
    return save_file_atomically(name, invest_file_bytes(r));
}
