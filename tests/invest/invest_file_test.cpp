// The investment file: its exact bytes, load after save, short and hostile files, and a
// save that cannot reach the disk.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <limits>

#include "invest/invest_file.hpp"
#include "invest/load_save_investments.hpp"
#include "invest/select_investment.hpp"
#include "invest_fixture.hpp"
#include "shell/binary_fields.hpp"

namespace {

// Pins down the layout of invest.mrv and how it loads and saves: 20 records of 120 bytes each,
// 2400 in all. One test checks the encoder's bytes directly; the others go through the file in the
// working folder and look at the register, the list lines, the texts or the messages. A load
// replaces only what the file covers and keeps the rest of the register. Loading and saving both
// wait for a key, so x is queued before they run; without it the script would run out and end the
// test with an exception.
struct invest_file_test : invest_fixture {
    // The selection screen that follows a load, answered without picking another one.
    void load_without_picking() {
        term.type("x");
        load_investments();
    }
    void save_and_continue() {
        term.type("x");
        save_investments();
    }
    // The ten doubles all differ, so two swapped fields would show, and the integers include a
    // negative number and one that needs both of its bytes.
    static investment sample() {
        investment v;
        // Nine bytes reach past the terminator, so the junk after it has to survive the file as
        // well.
        std::memcpy(v.name.data(), "Fund\0junk", 9);
        v.capital = 1.5;
        v.rate = 0.005;
        v.contribution = -2.0;
        v.growth = 0.05;
        v.matched_fund = 250.0;
        v.matching = 0.5;
        v.matching_rate = 0.01;
        v.alt_rate = 0.002;
        v.present_value = 1e300;
        v.future_value = 1126.83;
        v.period = -2;
        v.periods_per_year = 4;
        v.cycle = 300;
        v.before_tax = 'N';
        v.tax_status = 'D';
        return v;
    }
};

// Compares the whole name array, past its terminator too. The doubles use ==, so a record holding
// NaN would not even match itself; the test with arbitrary bytes therefore compares file bytes
// instead.
void expect_same(const investment& a, const investment& b, int i) {
    EXPECT_EQ(a.name, b.name) << i;
    EXPECT_EQ(a.capital, b.capital) << i;
    EXPECT_EQ(a.rate, b.rate) << i;
    EXPECT_EQ(a.contribution, b.contribution) << i;
    EXPECT_EQ(a.growth, b.growth) << i;
    EXPECT_EQ(a.matched_fund, b.matched_fund) << i;
    EXPECT_EQ(a.matching, b.matching) << i;
    EXPECT_EQ(a.matching_rate, b.matching_rate) << i;
    EXPECT_EQ(a.alt_rate, b.alt_rate) << i;
    EXPECT_EQ(a.present_value, b.present_value) << i;
    EXPECT_EQ(a.future_value, b.future_value) << i;
    EXPECT_EQ(a.period, b.period) << i;
    EXPECT_EQ(a.periods_per_year, b.periods_per_year) << i;
    EXPECT_EQ(a.cycle, b.cycle) << i;
    EXPECT_EQ(a.before_tax, b.before_tax) << i;
    EXPECT_EQ(a.tax_status, b.tax_status) << i;
}

TEST_F(invest_file_test, a_fresh_save_is_twenty_records_of_start_values) {
    save_and_continue();
    EXPECT_EQ(term.text(23, 41, 35), " Portfolio saved. Any key continues");
    const auto bytes = read_bytes("invest.mrv");
    ASSERT_EQ(bytes.size(), 2400u);
    std::array<std::uint8_t, 120> record{};
    // The low byte of periods_per_year. With before_tax and tax_status below, these are the only
    // three bytes of a fresh record that are not zero; the name is all zeros.
    record[114] = 12;
    record[118] = 'y';
    record[119] = 'd';
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + 120 * i)) << i;
}

TEST_F(invest_file_test, fields_lie_at_their_offsets_little_endian) {
    std::array<std::uint8_t, 120> bytes{};
    encode_investment(sample(), bytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 9),
              std::string("Fund\0junk", 9));
    // The capital takes bytes 32 to 39, its highest byte last. Here and at the contribution, bytes
    // 48 to 55, raw bytes are checked, so the byte order does not rest on get_f64 alone.
    EXPECT_EQ(bytes[39], 0x3F);  // 1.5 is 3FF8000000000000
    EXPECT_EQ(bytes[38], 0xF8);
    EXPECT_EQ(bytes[55], 0xC0);  // -2.0 is C000000000000000
    const std::pair<std::size_t, double> doubles[] = {{40, 0.005}, {56, 0.05},    {64, 250.0},
                                                      {72, 0.5},   {80, 0.01},    {88, 0.002},
                                                      {96, 1e300}, {104, 1126.83}};
    for (const auto& [offset, value] : doubles)
        EXPECT_EQ(get_f64(bytes, offset), value) << offset;
    EXPECT_EQ(bytes[112], 0xFE);  // -2
    EXPECT_EQ(bytes[113], 0xFF);
    EXPECT_EQ(bytes[114], 4);
    EXPECT_EQ(bytes[116], 0x2C);  // 300
    EXPECT_EQ(bytes[117], 0x01);
    EXPECT_EQ(bytes[118], 'N');
    EXPECT_EQ(bytes[119], 'D');
    expect_same(decode_investment(bytes), sample(), 0);
}

TEST_F(invest_file_test, load_after_save_gives_back_the_register_and_its_list_lines) {
    ir.invests[3] = sample();
    name(0, "Savings");
    ir.invests[0].tax_status = 'D';  // upper case is kept as typed
    invest_list.items[invest_list_position(3)].mark = 's';
    invest_list.items[invest_list_position(7)].mark = 's';
    save_and_continue();
    // A copy, because the reset below clears the register that the loaded one is compared with.
    const investment_register saved = ir;

    reset_investments();
    // Set again after the reset, so the checks at the end show whether the load itself touches the
    // marks.
    invest_list.items[invest_list_position(3)].mark = 's';
    invest_list.items[invest_list_position(7)].mark = 's';
    ci = 5;
    invest_texts.capital[0] = 'X';
    load_without_picking();

    for (int i = 0; i < investment_count; ++i)
        expect_same(ir.invests[static_cast<std::size_t>(i)],
                    saved.invests[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(ir.invests[0].tax_status, 'D');
    EXPECT_STREQ(invest_lines[0].data(), "Savings");
    EXPECT_STREQ(invest_lines[3].data(), "Fund");
    EXPECT_STREQ(invest_lines[1].data(), "");  // an empty name, not the placeholder
    // The load leaves the current investment, its texts and the marks alone.
    EXPECT_EQ(ci, 5);
    EXPECT_EQ(invest_texts.capital[0], 'X');
    EXPECT_EQ(invest_list.items[invest_list_position(3)].mark, 's');
    EXPECT_EQ(invest_list.items[invest_list_position(7)].mark, 's');
    EXPECT_EQ(invest_list.items[invest_list_position(4)].mark, ' ');
    EXPECT_EQ(read_bytes("invest.mrv").size(), 2400u);  // the marks are not in the file
}

TEST_F(invest_file_test, a_short_file_replaces_only_what_it_covers) {
    std::array<std::uint8_t, 240> two{};
    encode_investment(sample(), std::span(two).first<120>());
    encode_investment(sample(), std::span(two).subspan<120, 120>());
    // 130 bytes are record 0 and the first 10 of record 1, which reach only into its 32-byte name:
    // Fund, its terminator, junk and a zero overwrite Kept.
    write_bytes("invest.mrv", std::span(two).first(130));  // record 1 only up to its capital
    name(1, "Kept");
    name(2, "Also kept");
    load_without_picking();
    EXPECT_STREQ(ir.invests[0].name.data(), "Fund");
    EXPECT_STREQ(ir.invests[1].name.data(), "Fund");
    EXPECT_EQ(ir.invests[1].capital, 0.0);
    EXPECT_EQ(ir.invests[1].tax_status, 'd');
    EXPECT_STREQ(ir.invests[2].name.data(), "Also kept");
    EXPECT_STREQ(invest_lines[2].data(), "Also kept");
}

TEST_F(invest_file_test, a_hostile_file_shows_without_reading_past_a_field) {
    investment v = sample();
    v.name.fill('N');  // no terminator at all
    v.capital = std::numeric_limits<double>::quiet_NaN();
    v.rate = std::numeric_limits<double>::infinity();
    v.contribution = -std::numeric_limits<double>::infinity();
    v.future_value = 1e300;
    v.period = -1;
    v.before_tax = '\0';
    std::array<std::uint8_t, 2400> bytes{};
    for (std::size_t i = 0; i < 20; ++i)
        encode_investment(v, std::span(bytes).subspan(120 * i).first<120>());
    write_bytes("invest.mrv", bytes);

    // All 20 records are alike, so whichever line Enter picks fills the texts from a hostile
    // record.
    term.type("s").press(keys::enter);
    load_investments();
    EXPECT_EQ(std::string(invest_lines[0].data()), std::string(30, 'N'));
    EXPECT_EQ(invest_texts.capital.data(), std::string("       nan"));
    EXPECT_EQ(invest_texts.rate.data(), std::string("  inf"));
    EXPECT_EQ(invest_texts.contribution.data(), std::string("      -inf"));
    // 1e300 has 301 digits before the point; 29 characters and a terminator are what is kept.
    EXPECT_EQ(std::strlen(invest_texts.future_value.data()), 29u);  // cut to its buffer
    EXPECT_STREQ(invest_texts.before_tax.data(), "");
    EXPECT_STREQ(invest_texts.tax_status.data(), "D");

    // The selection screen shows the 32 letters of the name and nothing after them.
    run_until_waiting(select_investment);
    EXPECT_EQ(term.text(16, 8, 36), "  " + std::string(32, 'N') + "  ");
}

// Any bytes a file may hold, at lengths around the record bounds: what they cover loads,
// shows in bounded list lines and goes back to the file unchanged, NaN patterns included.
TEST_F(invest_file_test, arbitrary_bytes_at_any_length_load_and_save_back_unchanged) {
    std::vector<std::uint8_t> noise(2401);
    std::uint32_t x = 12345;
    for (auto& b : noise) {
        // A linear congruential generator with a fixed start, so each run sees the same bytes. The
        // byte is taken from bit 16 up, because the low bits of such a generator repeat quickly.
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    // An empty file, the ends of the first record and of the whole file with one byte either side,
    // and 1300, which stops 100 bytes into record 10.
    for (const std::size_t length : {0u, 1u, 119u, 120u, 121u, 1300u, 2399u, 2400u, 2401u}) {
        reset_investments();
        // Taken before the load, as it tells what the bytes beyond the file's end must still be.
        const auto start = invest_file_bytes(ir);
        write_bytes("invest.mrv", std::span(noise).first(length));
        load_without_picking();
        for (const auto& line : invest_lines)
            EXPECT_LE(std::strlen(line.data()), 30u) << length;
        save_and_continue();
        const auto saved = read_bytes("invest.mrv");
        ASSERT_EQ(saved.size(), 2400u) << length;
        // 2401 counts as 2400, since the surplus byte has no place in the register.
        const std::size_t covered = std::min<std::size_t>(length, 2400);
        EXPECT_TRUE(
            std::equal(saved.begin(), saved.begin() + static_cast<long>(covered), noise.begin()))
            << length;
        EXPECT_TRUE(std::equal(saved.begin() + static_cast<long>(covered), saved.end(),
                               start.begin() + static_cast<long>(covered)))
            << length;
    }
}

TEST_F(invest_file_test, loading_a_missing_file_ends_the_program) {
    try {
        term.type("x");
        load_investments();
        FAIL() << "no critical error";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, " Could not open invest file! ");
        EXPECT_EQ(term.text(23, 23, 45), " Critical Error -  Could not open invest file");
    }
}

TEST_F(invest_file_test, a_failed_save_says_so_and_keeps_the_file_and_the_register) {
    // A good file must exist first, or there would be nothing to show that the failed save left it
    // alone.
    save_and_continue();
    const auto before = read_bytes("invest.mrv");
    name(4, "New entry");
    ir.invests[4].capital = 500.0;

    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit drops, as an ordinary process could not raise a lowered hard limit
    // again.
    rlimit small = old;
    small.rlim_cur = 100;  // far below a whole register
    // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the save can report.
    auto* previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    term.type("x");
    save_investments();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler comes back after the limit is lifted, so no write in between can end the
    // process.
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_EQ(term.text(23, 41, 35), " Investments NOT saved! Any key.   ");
    EXPECT_EQ(read_bytes("invest.mrv"), before);
    EXPECT_STREQ(ir.invests[4].name.data(), "New entry");
    EXPECT_EQ(ir.invests[4].capital, 500.0);
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++files;
    EXPECT_EQ(files, 2);  // icolors.mrv and invest.mrv
}

}  // namespace
