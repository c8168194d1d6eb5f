#include "loans/debt_file.hpp"

#include "loans/select_debt.hpp"
#include "screen/kit.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/binary_fields.hpp"
#include "shell/file_io.hpp"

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
    const std::size_t touched =
        (std::min(bytes.size(), current.size()) + debt_record_size - 1) / debt_record_size;
    for (std::size_t i = 0; i < touched; ++i) {
        r.debts[i] = decode_debt(std::span<const std::uint8_t>(current)
                                     .subspan(i * debt_record_size)
                                     .first<debt_record_size>());
    }
}

void load_debts() {
    const auto bytes = read_file_bytes(debt_file_name, debt_file_size);
    if (!bytes)
        critical_error(" Could not open debt file! ");
    apply_debt_file_bytes(dr, *bytes);
    for (int i = debt_count - 1; i >= 0; --i)
        set_debt_line(i);
    select_debt();
}

namespace {
// The key prompt's window and colours, with a message of its own.
void not_saved_prompt() {
    window* w = wn_open(page_borderless, 23, 41, 35, 1, 10, 8);
    if (w != nullptr)
        wn_printf(w, "%s", debts_not_saved_message);
    kit_read_key();
    wn_close(w);
}
}  // namespace

void save_debts() {
    const auto bytes = debt_file_bytes(dr);
    if (save_file_atomically(debt_file_name, bytes)) {
        key_prompt('P');
    } else {
        not_saved_prompt();
    }
}
