/*
 * Converts the loan register to and from the bytes of its file. Saving encodes all the records
 * into one 1480-byte array and hands it to save_file_atomically. Loading encodes the present
 * register first, lays the file's bytes over that image and decodes only the records they reach.
 */
#include "loans/debt_file.hpp"

#include "shell/binary_fields.hpp"
#include "shell/file_io.hpp"

// Fields go one by one to fixed offsets, so padding inside the struct never reaches the file.
// decode_debt reads at the same offsets; the two must change together.
void encode_debt(const debt& d, std::span<std::uint8_t, debt_record_size> bytes) {
    put_bytes(bytes, debt_offset::name, d.name);
    put_f64(bytes, debt_offset::amount, d.amount);
    put_f64(bytes, debt_offset::rate, d.rate);
    put_f64(bytes, debt_offset::payment, d.payment);
    put_f64(bytes, debt_offset::deductible, d.deductible);
    put_f64(bytes, debt_offset::cost, d.cost);
    put_i16(bytes, debt_offset::duration, d.duration);
}

debt decode_debt(std::span<const std::uint8_t, debt_record_size> bytes) {
    debt d;
    get_bytes(bytes, debt_offset::name, d.name);
    d.amount = get_f64(bytes, debt_offset::amount);
    d.rate = get_f64(bytes, debt_offset::rate);
    d.payment = get_f64(bytes, debt_offset::payment);
    d.deductible = get_f64(bytes, debt_offset::deductible);
    d.cost = get_f64(bytes, debt_offset::cost);
    d.duration = get_i16(bytes, debt_offset::duration);
    return d;
}

std::array<std::uint8_t, debt_file_size> debt_file_bytes(const debt_register& r) {
    std::array<std::uint8_t, debt_file_size> bytes{};
    for (std::size_t i = 0; i < r.debts.size(); ++i) {
        encode_debt(r.debts[i],
                    std::span(bytes).subspan(i * debt_record_size).first<debt_record_size>());
    }
    return bytes;
}

void apply_debt_file_bytes(debt_register& r, std::span<const std::uint8_t> bytes) {
    auto current = debt_file_bytes(r);
    std::copy_n(bytes.begin(), std::min(bytes.size(), current.size()), current.begin());
    // Rounds up to whole records: 100 bytes give (100 + 73) / 74 = 2, and record 1 takes 26 bytes
    // of its name from the file and the rest from the register. An empty file gives 0 and changes
    // nothing.
    const std::size_t touched =
        (std::min(bytes.size(), current.size()) + debt_record_size - 1) / debt_record_size;
    for (std::size_t i = 0; i < touched; ++i) {
        r.debts[i] = decode_debt(std::span<const std::uint8_t>(current)
                                     .subspan(i * debt_record_size)
                                     .first<debt_record_size>());
    }
}

bool read_debt_file(const std::string& name, debt_register& r) {
    const auto bytes = read_file_bytes(name, debt_file_size);
    if (!bytes)
        return false;
    apply_debt_file_bytes(r, *bytes);
    return true;
}

bool write_debt_file(const std::string& name, const debt_register& r) {
    return save_file_atomically(name, debt_file_bytes(r));
}
