// The loan file: its exact bytes, load after save, short and hostile files, and saves that
// cannot reach the disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <limits>

#include "loans/debt_file.hpp"
#include "loans/load_save_debts.hpp"
#include "loans_fixture.hpp"
#include "shell/binary_fields.hpp"
#include "unwritable_folder.hpp"

namespace {

// Drives saving and loading through a scripted terminal and compares the register, the list lines
// and the raw bytes of debt.mrv. Keys are queued before the call that reads them; a call that
// wants more keys than were queued ends in script_exhausted, which some tests use to stop on a
// screen and read it. A file is 20 records of 74 bytes, and debt_file_bytes gives the same layout
// from memory, so both sides can be compared byte by byte. The failed-save tests build on this
// fixture and start from an old file that must survive.
struct debt_file_test : loans_fixture {
    // The selection screen that follows a load, answered without picking another loan.
    void load_without_picking() {
        term.type("x");
        load_debts();
    }
    void save_and_continue() {
        // Answers the prompt that follows the save, whether it reports success or failure.
        term.type("x");
        save_debts();
    }
};

TEST_F(debt_file_test, a_fresh_save_is_twenty_unnamed_records_of_zeros) {
    save_and_continue();
    EXPECT_EQ(term.text(23, 41, 35), " Portfolio saved. Any key continues");
    const auto bytes = read_bytes("debt.mrv");
    // Stops the test on a wrong size, because the loop below reads up to byte 1480.
    ASSERT_EQ(bytes.size(), 1480u);
    // The 67 bytes not listed are zero: the rest of the name, five doubles of 0.0 and a duration
    // of 0.
    std::array<std::uint8_t, 74> record{'U', 'n', 'N', 'a', 'm', 'e', 'd'};
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + 74 * i)) << i;
    }
}

TEST_F(debt_file_test, fields_lie_at_their_offsets_little_endian) {
    debt d;
    // memcpy with a count of 8 carries the bytes behind the embedded terminator, where a string
    // copy would stop after "Car".
    std::memcpy(d.name.data(), "Car\0junk", 8);
    d.amount = 1.5;
    d.rate = 0.0075;
    d.payment = -2.0;
    d.deductible = 0.25;
    d.cost = 1e300;
    d.duration = -2;
    std::array<std::uint8_t, 74> bytes{};
    encode_debt(d, bytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 8),
              std::string("Car\0junk", 8));
    // The name takes bytes 0 to 31 and the amount 32 to 39. Little endian puts the sign and
    // exponent last, so the top byte of the amount is at 39 and that of the payment, which starts
    // at 48, at 55.
    EXPECT_EQ(bytes[39], 0x3F);  // 1.5 is 3FF8000000000000
    EXPECT_EQ(bytes[38], 0xF8);
    EXPECT_EQ(get_f64(bytes, 40), 0.0075);
    EXPECT_EQ(bytes[55], 0xC0);  // -2.0 is C000000000000000
    EXPECT_EQ(get_f64(bytes, 56), 0.25);
    EXPECT_EQ(get_f64(bytes, 64), 1e300);
    // -2 in 16 bits is FFFE, low byte first.
    EXPECT_EQ(bytes[72], 0xFE);
    EXPECT_EQ(bytes[73], 0xFF);

    const debt back = decode_debt(bytes);
    EXPECT_EQ(back.name, d.name);  // the bytes after the terminator travel too
    EXPECT_EQ(back.duration, -2);
    EXPECT_EQ(back.cost, 1e300);
}

TEST_F(debt_file_test, load_after_save_gives_the_register_back_and_lists_every_name) {
    std::memcpy(dr.debts[3].name.data(), "House", 6);
    dr.debts[3].amount = 120000;
    dr.debts[3].rate = 0.0075;
    dr.debts[3].duration = 360;
    debt_list.items[debt_list_position(5)].mark = 's';
    save_and_continue();
    const auto saved = debt_file_bytes(dr);

    dr = debt_register{};
    // A value the file does not hold: if the load skipped record 7, the 99 would remain and the
    // byte comparison would fail.
    dr.debts[7].amount = 99;
    load_without_picking();
    EXPECT_EQ(debt_file_bytes(dr), saved);
    EXPECT_STREQ(debt_lines[3].data(), "House");
    EXPECT_STREQ(debt_lines[0].data(), "UnNamed");
    EXPECT_STREQ(debt_lines[19].data(), "UnNamed");
    EXPECT_EQ(debt_list.items[debt_list_position(5)].mark, 's');  // marks are not in the file
    EXPECT_EQ(cd, 0);
    EXPECT_EQ(debt_texts.amount[0], '\0');  // the texts wait for a selection

    save_and_continue();
    EXPECT_EQ(read_bytes("debt.mrv"), std::vector<std::uint8_t>(saved.begin(), saved.end()));
    EXPECT_EQ(debt_list.items[debt_list_position(5)].mark, 's');
}

TEST_F(debt_file_test, a_short_file_fills_only_what_it_covers) {
    // 7 and 5 differ from the 1 and 12 in the file, so a kept field can be told from a loaded one.
    for (auto& d : dr.debts) {
        d.amount = 7;
        d.duration = 5;
    }
    debt on_file;
    std::memcpy(on_file.name.data(), "A", 2);
    on_file.amount = 1;
    on_file.duration = 12;
    std::array<std::uint8_t, 2 * 74> bytes{};
    encode_debt(on_file, std::span(bytes).first<74>());
    encode_debt(on_file, std::span(bytes).last<74>());
    // 40 bytes into the second record are its name (32) and amount (8), so the file ends at byte
    // 114, just before the rate.
    write_bytes("debt.mrv", std::span(bytes).first(74 + 40));  // the second cut at its rate

    load_without_picking();
    EXPECT_STREQ(dr.debts[0].name.data(), "A");
    EXPECT_EQ(dr.debts[0].duration, 12);
    EXPECT_STREQ(dr.debts[1].name.data(), "A");
    EXPECT_EQ(dr.debts[1].amount, 1);    // inside the file
    EXPECT_EQ(dr.debts[1].duration, 5);  // past its end: kept
    EXPECT_EQ(dr.debts[2].amount, 7);
    EXPECT_STREQ(dr.debts[2].name.data(), "UnNamed");
}

TEST_F(debt_file_test, an_empty_name_lists_as_an_empty_line) {
    auto bytes = debt_file_bytes(dr);
    // Only the first letter of record 4 is cleared; "nNamed" still follows it, and the list line
    // must stop at the terminator.
    bytes[74 * 4] = '\0';
    write_bytes("debt.mrv", bytes);
    load_without_picking();
    EXPECT_STREQ(debt_lines[4].data(), "");
    EXPECT_STREQ(debt_lines[5].data(), "UnNamed");
}

TEST_F(debt_file_test, hostile_records_load_show_and_save_without_harm) {
    auto bytes = debt_file_bytes(dr);
    std::fill_n(bytes.begin(), 32, 'A');  // no terminator anywhere in the name
    put_f64(bytes, 32, std::numeric_limits<double>::quiet_NaN());
    put_f64(bytes, 40, std::numeric_limits<double>::infinity());
    put_f64(bytes, 48, -1e308);
    put_i16(bytes, 72, -1);
    write_bytes("debt.mrv", bytes);

    EXPECT_THROW(load_debts(), script_exhausted);  // stop at the selection screen to read it
    // All 32 bytes of the name are letters, so the line has to be cut at 30 and given its own
    // terminator.
    EXPECT_EQ(std::string(debt_lines[0].data()), std::string(30, 'A'));
    // The window is 30 wide: two blanks of indent and the first 28 letters.
    EXPECT_EQ(text(16, 8, 31), "  " + std::string(28, 'A') + "\xBA");

    refresh_debt_texts();
    EXPECT_STREQ(debt_texts.amount.data(), "       nan");
    EXPECT_STREQ(debt_texts.rate.data(), "  inf");
    // -1e308 written out takes more than 300 characters, so the text is cut and must still end in
    // a terminator.
    EXPECT_EQ(debt_texts.payment.back(), '\0');
    // The duration is printed as unsigned: -1 in 16 bits reads as 65535, which just fills the five
    // places.
    EXPECT_STREQ(debt_texts.duration.data(), "65535");

    // The exception left load_debts halfway through its screen, so the terminal is attached afresh
    // before the save draws on it.
    kit_attach(term);
    save_and_continue();
    EXPECT_EQ(read_bytes("debt.mrv"), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST_F(debt_file_test, any_bytes_at_any_length_load_list_and_save_back_unchanged) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next_byte = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short cycle, so the byte is taken from
        // bit 16 upwards.
        return static_cast<std::uint8_t>(seed >> 16);
    };
    // The lengths fall on and beside the borders: 33 ends one byte into the first amount, 73
    // splits the first duration, 740 is ten whole records, 1479 lacks one byte and 2000 runs 520
    // past the last record.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{33}, std::size_t{73}, std::size_t{740},
          std::size_t{1479}, std::size_t{1480}, std::size_t{2000}}) {
        std::vector<std::uint8_t> file(length);
        for (auto& b : file)
            b = next_byte();
        write_bytes("debt.mrv", file);
        // Taken anew on each pass, since the register still holds what the earlier lengths loaded.
        const auto before = debt_file_bytes(dr);
        load_without_picking();

        const auto after = debt_file_bytes(dr);
        const std::size_t covered = std::min(length, debt_file_size);
        EXPECT_TRUE(
            std::equal(file.begin(), file.begin() + static_cast<long>(covered), after.begin()))
            << length;
        EXPECT_TRUE(std::equal(before.begin() + static_cast<long>(covered), before.end(),
                               after.begin() + static_cast<long>(covered)))
            << length;
        for (int i = 0; i < debt_count; ++i) {
            EXPECT_LE(std::strlen(debt_lines[static_cast<std::size_t>(i)].data()), 30u);
            // refresh_debt_texts works on the loan cd points at, so cd walks through the register
            // and goes back to 0 before the next load.
            cd = static_cast<std::int16_t>(i);
            refresh_debt_texts();
            EXPECT_LT(std::strlen(debt_texts.amount.data()), debt_texts.amount.size());
        }
        cd = 0;
    }
}

TEST_F(debt_file_test, load_without_a_file_is_a_critical_error) {
    // The key for the error message, queued before the load that shows it.
    term.press(keys::enter);
    try {
        load_debts();
        FAIL() << "load_debts returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, " Could not open debt file! ");
    }
}

struct failed_save_test : debt_file_test {
    void SetUp() override {
        // 100 bytes of one value match no saved register in size or content, so even a partial
        // overwrite shows.
        old_file = std::vector<std::uint8_t>(100, 0x5A);
        write_bytes("debt.mrv", old_file);
        std::memcpy(dr.debts[2].name.data(), "Boat", 5);
    }
    void expect_nothing_lost() {
        EXPECT_EQ(term.text(23, 41, 35), " Loans NOT saved! Any key goes on. ");
        EXPECT_EQ(term.attr(23, 41), 10);
        EXPECT_EQ(read_bytes("debt.mrv"), old_file);
        EXPECT_STREQ(dr.debts[2].name.data(), "Boat");
        // term.text above still finds the message, while text already reads blanks in the same
        // place.
        EXPECT_EQ(text(23, 41, 35), std::string(35, ' '));  // the prompt closed again
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator("."))
            files += e.is_regular_file();
        EXPECT_EQ(files, 2);  // dcolors.mrv and debt.mrv: no temporary left behind
    }
    std::vector<std::uint8_t> old_file;
};

TEST_F(failed_save_test, a_write_cut_short_keeps_the_old_file_and_says_so) {
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Passing the size limit raises SIGXFSZ, which by default ends the process; ignored, it lets
    // the write fail with an error that the save can report.
    auto* previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, so the process may raise it again. The limit holds for the
    // whole process, hence it is put back before the checks read files and report.
    small.rlim_cur = 1000;  // less than the 1480 bytes of the file
    ::setrlimit(RLIMIT_FSIZE, &small);
    save_and_continue();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous_handler);
    expect_nothing_lost();
}

TEST_F(failed_save_test, a_folder_that_cannot_be_written_keeps_the_old_file_and_says_so) {
    const unwritable_folder read_only(path);
    // Without this a save could succeed in a folder that was still writable, and the test would
    // not be about a refused write.
    ASSERT_TRUE(read_only.holds());
    save_and_continue();
    expect_nothing_lost();
}

}  // namespace
