// The register and colour files as text: every file, however hostile, reads back byte for
// byte; the text names each field; a text that cannot be read says where and what.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "cli/frame/exact_number.hpp"
#include "cli/register_text/register_text.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "shell/binary_fields.hpp"
#include "shell/color_scheme.hpp"

namespace {

using bytes = std::vector<std::uint8_t>;

// Checks the text form of the loan, investment and colour files in both directions: register_text
// writes bytes as text, and read_register_text gives back either a file or an error with a line
// number, with warnings beside it. This helper makes the whole trip and returns the bytes for the
// caller to compare with the original. The tests go from single numbers to whole dumps, then to
// damaged files, refused texts, texts edited by hand and warnings. Comparisons are made on bytes
// or bits, because a NaN or a negative zero would mislead a comparison of doubles.
bytes round_trip(register_kind kind, const bytes& file) {
    const std::string text = register_text(kind, file);
    const read_register_result back = read_register_text(text);
    EXPECT_TRUE(back.file) << back.error.line << ": " << back.error.expected << "\n" << text;
    // There is no file to look into after a refusal. The empty result alone would match an empty
    // input, but the expectation above has already failed the test.
    if (!back.file)
        return {};
    EXPECT_EQ(back.file->kind, kind);
    return back.file->bytes;
}

// Compares bits and not values: a NaN is unequal to itself, and -0.0 equals 0.0, so comparing
// doubles would fail the first and miss a lost sign in the second.
TEST(exact_double, writes_what_reads_back_to_the_same_bits) {
    const std::vector<std::uint64_t> patterns{
        std::bit_cast<std::uint64_t>(888.4878867834161),
        std::bit_cast<std::uint64_t>(0.1),
        std::bit_cast<std::uint64_t>(-0.0),
        std::bit_cast<std::uint64_t>(5e-324),
        std::bit_cast<std::uint64_t>(std::numeric_limits<double>::max()),
        std::bit_cast<std::uint64_t>(std::numeric_limits<double>::infinity()),
        std::bit_cast<std::uint64_t>(-std::numeric_limits<double>::infinity()),
        0x7FF8'0000'0000'0000,  // the usual quiet NaN
        0xFFF8'0000'0000'0000,  // the same, negative
        0x7FF0'0000'0000'0001,  // a signalling NaN with the least payload
        0xFFFF'FFFF'FFFF'FFFF,  // every bit set
    };
    for (const std::uint64_t bits : patterns) {
        const std::string text = exact_double(std::bit_cast<double>(bits));
        const auto back = read_exact_double(text);
        // Has to stop the test, since the next line reads the value.
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), bits) << text;
    }
    EXPECT_EQ(exact_double(888.4878867834161), "888.4878867834161");
    EXPECT_EQ(exact_double(-0.0), "-0");
    // The usual quiet NaN is written without a payload and keeps only its sign. Other NaNs show
    // their 52 low bits as 13 hexadecimal digits, as in the next check.
    EXPECT_EQ(exact_double(std::bit_cast<double>(std::uint64_t{0xFFF8'0000'0000'0000})), "-nan");
    EXPECT_EQ(exact_double(std::bit_cast<double>(std::uint64_t{0x7FF0'0000'0000'0001})),
              "nan(0x0000000000001)");
    // A payload of 0 would be the bit pattern of infinity, and the 14-digit one needs a 53rd bit,
    // so neither can be a NaN's. The reader also takes no leading plus or space, and 'infinity' is
    // refused though 'inf' is read.
    for (const char* bad : {"", "-", "1.5x", "infinity", "nan()", "nan(0x0)", "+1", " 1", "0x10",
                            "nan(0x10000000000000)"})
        EXPECT_FALSE(read_exact_double(bad)) << bad;
}

TEST(register_text, names_every_field_and_escapes_what_is_not_printable) {
    debt_register r{};
    debt& d = r.debts[0];
    // Ten characters and the literal's own NUL: a quote, a backslash, a control byte and a byte
    // above 127 each need escaping.
    const char name[] = "Car \"A\"\\\x01\xe9";
    std::copy(std::begin(name), std::end(name), d.name.begin());
    // The NUL is at index 10, so the text after it starts at index 11: nine zero bytes and then
    // the z at 20. The zeros from 21 to 31 are not written in after_name.
    d.name[20] = 'z';  // a byte after the name's NUL
    d.amount = 10000;
    d.rate = 0.01;
    d.payment = -0.0;
    d.duration = -1;
    auto file = debt_file_bytes(r);
    const std::string text = register_text(register_kind::debt, file);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the words.
    EXPECT_EQ(text.rfind("kind debt\n", 0), 0u) << text;
    // What follows # is for the person reading: 0.01 a month times 1200 gives the 12.00 % a year.
    const std::string record_1 =
        "record 1\n"
        "  name \"Car \\\"A\\\"\\\\\\x01\\xe9\"\n"
        "  after_name \"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00z\"\n"
        "  amount 10000\n"
        "  rate 0.01  # 12.00 % a year\n"
        "  payment -0\n"
        "  deductible 0  # 0.00 %\n"
        "  cost 0\n"
        "  duration -1\n";
    EXPECT_NE(text.find(record_1), std::string::npos) << text;
    // Slots never filled are dumped as well, and the name is followed directly by the amount
    // because no byte after its NUL is set.
    EXPECT_NE(text.find("record 20\n  name \"UnNamed\"\n  amount 0\n"), std::string::npos);
    // The file has exactly the register's size, so no bytes are left over for a rest line.
    EXPECT_EQ(text.find("rest"), std::string::npos);
}

TEST(register_text, a_colour_file_is_one_block_of_its_entries) {
    const auto file = color_file_bytes(ucolors_at_start);
    const std::string text = register_text(register_kind::colors, file);
    EXPECT_EQ(text.rfind("kind colors\n", 0), 0u);
    // The leading newline pins the entries to line starts, and the single string pins their order.
    EXPECT_NE(text.find("\n  border 7\n  borderbkgrnd 0\n  character 2\n  field 14\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  menu_char 0\n"), std::string::npos);
    EXPECT_EQ(text.find("record"), std::string::npos);
}

// The seeds the fuzzing starts from hold a loan file and an investment file each, in parts
// that begin with their 16-bit length.
std::vector<bytes> corpus_parts() {
    std::vector<bytes> parts;
    for (const auto& entry : std::filesystem::directory_iterator(MARVO_SESSION_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Braces are used because parentheses around two such iterators could be read as a
        // function declaration.
        const bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::size_t at = 0;
        // At most two parts, and only while two bytes remain for a length, which also keeps the
        // subtraction below from wrapping under zero.
        for (int part = 0; part < 2 && at + 2 <= seed.size(); ++part) {
            // The length has its low byte first: C8 05 is 200 + 5 * 256 = 1480. It is cut down to
            // what the seed still holds, so a truncated seed gives a short part and no read past
            // the end.
            const std::size_t length =
                std::min<std::size_t>(seed[at] | (seed[at + 1] << 8), seed.size() - at - 2);
            parts.emplace_back(seed.begin() + static_cast<long>(at) + 2,
                               seed.begin() + static_cast<long>(at + 2 + length));
            // After a part that was cut down this lands on the seed's end, and the loop stops.
            at += 2 + length;
        }
    }
    return parts;
}

TEST(register_text, the_fuzz_seeds_register_files_read_back_byte_for_byte) {
    const std::vector<bytes> parts = corpus_parts();
    // With few or no seeds the loop below would pass having checked next to nothing.
    ASSERT_GE(parts.size(), 10u);
    for (const bytes& part : parts) {
        // Each part is read as both kinds, whichever it was made as, because the text has to carry
        // bytes that make no sense for its kind.
        for (const register_kind kind : {register_kind::debt, register_kind::invest})
            EXPECT_EQ(round_trip(kind, part), part)
                << register_kind_name(kind) << " of " << part.size() << " bytes";
    }
}

bytes hostile_debts() {
    bytes file(debt_file_size, 0);
    // NaNs with payloads and signs, negative zero, the extremes, a name without its NUL.
    const std::uint64_t patterns[] = {0x7FF0'0000'0000'0001, 0xFFF8'0000'0000'0000,
                                      0x8000'0000'0000'0000, 0x7FF4'0000'0000'BEEF,
                                      0x0000'0000'0000'0001};
    for (std::size_t i = 0; i < debt_count; ++i) {
        const std::span<std::uint8_t> record(file.data() + i * debt_record_size, debt_record_size);
        // The five doubles lie at offsets 32, 40, 48, 56 and 64. Shifting the pattern by the
        // record number brings each field every pattern within five records.
        for (std::size_t f = 0; f < 5; ++f)
            put_f64(record, 32 + 8 * f, std::bit_cast<double>(patterns[(i + f) % 5]));
        // The bytes count upwards through the names and wrap at 256. A zero falls only where i *
        // 32 + c + 1 is a multiple of 256, as at i = 7, c = 31, the last byte of that name; the
        // names before it have no NUL at all.
        for (std::size_t c = 0; c < 32; ++c)
            record[c] = static_cast<std::uint8_t>(i * 32 + c + 1);
        // Starts at the least value 16 bits can hold, so the sign has to survive.
        put_i16(record, debt_offset::duration, static_cast<std::int16_t>(-32768 + i));
    }
    return file;
}

TEST(register_text, hostile_files_read_back_byte_for_byte) {
    const bytes debts = hostile_debts();
    bytes invests(invest_file_size);
    // 7 is odd, so the sequence goes through all 256 byte values before it repeats.
    for (std::size_t i = 0; i < invests.size(); ++i)
        invests[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const auto colours = color_file_bytes(dcolors_at_start);
    // Seven bytes past a full register, with zeros among them, so that the tail has to keep its
    // exact length and content.
    const bytes long_debts = [&] {
        bytes b = debts;
        b.insert(b.end(), {1, 2, 3, 0, 0, 0, 255});
        return b;
    }();
    // The sizes are chosen to break off inside a field or run over. Twenty loan records fill 1480
    // bytes, 74 each, so 100 bytes end 26 bytes into the second record, within its name. For
    // colours, 25 is one byte short of a file and 40 is well past it.
    const struct {
        register_kind kind;
        bytes file;
    } cases[] = {
        {register_kind::debt, debts},
        {register_kind::debt, long_debts},
        {register_kind::debt, bytes(debts.begin(), debts.begin() + 100)},  // a short file
        {register_kind::debt, {}},
        {register_kind::invest, invests},
        {register_kind::invest, bytes(invests.begin(), invests.begin() + 241)},
        {register_kind::colors, bytes(colours.begin(), colours.end())},
        {register_kind::colors, bytes(colours.begin(), colours.begin() + 25)},
        {register_kind::colors, bytes(40, 0xFF)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_trip(c.kind, c.file), c.file)
            << register_kind_name(c.kind) << " of " << c.file.size() << " bytes";
    const std::string text = register_text(register_kind::debt, long_debts);
    // Two lower-case digits a byte: the seven extra bytes make fourteen digits, on a line of their
    // own without indent.
    EXPECT_NE(text.find("\nrest 010203000000ff\n"), std::string::npos) << text;
}

struct refusal {
    std::string text;
    // Counted from 1, with blank lines and comment lines included.
    int line;
    // Only the beginning of the message, so a case can leave out the wording that follows.
    std::string expected;
};

TEST(register_text, a_text_it_cannot_read_is_refused_with_its_line_and_what_was_expected) {
    const std::string head = "kind debt\n\nrecord 1\n  name \"A\"\n";
    const std::string fields = "  amount 1\n  rate 2\n  payment 3\n  deductible 4\n  cost 5\n";
    const refusal cases[] = {
        {"", 1, "expected 'kind debt', 'kind invest' or 'kind colors' on the first line"},
        {"# only a comment\n", 2, "expected 'kind debt'"},
        {"kind loans\n", 1, "expected 'kind debt'"},
        {"kind debt\nrecord 2\n", 2, "expected 'record 1', 'rest HEX' or the end of the text"},
        {"kind debt\nrecord 1\n  amount 1\n", 3, "expected 'name \"TEXT\"'"},
        {"kind debt\nrecord 1\n  name A\n", 3, "expected 'name \"TEXT\"': a string in double"},
        {"kind debt\nrecord 1\n  name \"\\q\"\n", 3, "expected 'name \"TEXT\"'"},
        {"kind debt\nrecord 1\n  name \"" + std::string(33, 'x') + "\"\n", 3,
         "expected a name of at most 32 bytes"},
        {head + "  amount ten\n", 5, "expected 'amount NUMBER'"},
        {head + "  amount 1\n", 6,
         "expected 'rate NUMBER' (such as 1.5, -0, inf or nan) or 'rate NUMBER % a year' as "
         "the form shows it, but the text ends"},
        {head + "  amount 1\n  rate 9 % a month\n", 6, "expected 'rate NUMBER'"},
        {head + "  amount 1%\n", 5, "expected 'amount NUMBER' (such as 1.5, -0, inf or nan)"},
        {head + fields + "  duration 32768\n", 10, "expected 'duration WHOLE NUMBER' from -32768"},
        {head + fields + "  duration 1\nrest 0g\n", 11, "expected 'rest HEX'"},
        {head + fields + "  duration 1\nrest 012\n", 11, "expected 'rest HEX'"},
        {head + fields + "  duration 1\nrest 00\nrecord 2\n", 12, "expected 'rest HEX'"},
        {"kind invest\nrecord 1\n  name \"\"\n  capital 0\n  rate 0\n  contribution 0\n"
         "  growth 0\n  matched_fund 0\n  matching 0\n  matching_rate 0\n  alt_rate 0\n"
         "  present_value 0\n  future_value 0\n  period 0\n  periods_per_year 12\n  cycle 0\n"
         "  before_tax \"yy\"\n",
         17, "expected 'before_tax \"LETTER\"'"},
    };
    for (const refusal& c : cases) {
        const read_register_result result = read_register_text(c.text);
        EXPECT_FALSE(result.file) << c.text;
        EXPECT_EQ(result.error.line, c.line) << c.text;
        // Matches the start of the message only, as the table gives no more than that.
        EXPECT_EQ(result.error.expected.rfind(c.expected, 0), 0u)
            << c.text << "\ngot: " << result.error.expected;
    }
}

TEST(register_text, a_mended_text_makes_the_file_it_now_says) {
    debt_register r{};
    const std::string text = register_text(register_kind::debt, debt_file_bytes(r));
    std::string mended = text;
    // Every amount in a fresh register is 0, so the first match is that of record 1, the entry
    // changed in the struct further down.
    const std::size_t at = mended.find("  amount 0\n");
    // 11 is the length of the line being replaced, its two spaces and its newline included.
    mended.replace(at, 11, "  amount 2500.5\n");
    const read_register_result back = read_register_text(mended);
    ASSERT_TRUE(back.file) << back.error.expected;
    // The expected bytes come from the same change made in the struct and written by
    // debt_file_bytes, so the edited text is held against the binary writer and not against the
    // text code.
    r.debts[0].amount = 2500.5;
    const auto expected = debt_file_bytes(r);
    EXPECT_EQ(back.file->bytes, bytes(expected.begin(), expected.end()));
}

// What a person writes: the forms' own units for the fractions, turned into what the form
// stores by the form's own division, and a comment at the end of any line.
TEST(register_text, takes_the_forms_units_and_comments_at_the_ends_of_lines) {
    // The # inside the quotes belongs to the name; only one outside a string starts a comment.
    const std::string head =
        "kind invest  # mine\nrecord 1  # the first\n  name \"My # 1\"  # a name\n";
    const std::string text = head +
                             "  capital 1000  # dollars\n"
                             "  rate 6.50 % a year\n"
                             "  contribution 50\n"
                             "  growth 3%\n"
                             "  matched_fund 0\n"
                             "  matching 50 %  # half\n"
                             "  matching_rate 0.005\n"
                             "  alt_rate 9 % a year  # as typed\n"
                             "  present_value 0\n  future_value 0\n  period 12  # a year\n"
                             "  periods_per_year 12\n  cycle 0\n"
                             "  before_tax \"Y\"  # yes\n  tax_status \"#\"\n";
    const read_register_result read = read_register_text(text);
    ASSERT_TRUE(read.file) << read.error.line << ": " << read.error.expected;
    investment_register r{};
    apply_invest_file_bytes(r, read.file->bytes);
    const investment& v = r.invests[0];
    EXPECT_STREQ(v.name.data(), "My # 1");
    EXPECT_EQ(v.capital, 1000.0);
    // The comparison is exact, so the division has to be the same single one: dividing by 100 and
    // then by 12 could round to another last bit. Yearly rates are divided by 1200, growth and
    // matching by 100.
    EXPECT_EQ(v.rate, 6.5 / 1200);
    EXPECT_EQ(v.growth, 3.0 / 100);
    EXPECT_EQ(v.matching, 50.0 / 100);
    // Written without a per cent sign, so it is stored as it stands, with no division.
    EXPECT_EQ(v.matching_rate, 0.005);
    EXPECT_EQ(v.alt_rate, 9.0 / 1200);
    EXPECT_EQ(v.period, 12);
    EXPECT_EQ(v.before_tax, 'Y');
    EXPECT_EQ(v.tax_status, '#');
    // The dump says beside each fraction what the form shows, and reads back to the bits.
    const std::string dumped = register_text(register_kind::invest, read.file->bytes);
    // The per cent is now a comment and the plain number carries the value. 6.50 alone would not
    // always do, since two decimals can round off what is stored.
    EXPECT_NE(dumped.find("  rate 0.005416666666666667  # 6.50 % a year\n"), std::string::npos)
        << dumped;
    EXPECT_NE(dumped.find("  matching 0.5  # 50.00 %\n"), std::string::npos) << dumped;
    const read_register_result again = read_register_text(dumped);
    ASSERT_TRUE(again.file);
    EXPECT_EQ(again.file->bytes, read.file->bytes);
}

// A monthly rate written without its per cent is read as written, but one above 1 a
// month (1200 % a year) is no rate a form takes: most likely a per cent without its '%'.
TEST(register_text, warns_of_a_monthly_rate_above_1_written_without_its_per_cent) {
    const auto debt_text = [](const std::string& rate) {
        return "kind debt\nrecord 1\n  name \"Car\\x1b\"\n  amount 1\n  rate " + rate +
               "\n  payment 1\n  deductible 5\n  cost 0\n  duration 0\n";
    };
    const auto invest_text = [](const std::string& growth, const std::string& matching_rate) {
        return "kind invest\nrecord 1\n  name \"\"\n  capital 0\n  rate 0\n  contribution 0\n"
               "  growth " +
               growth + "\n  matched_fund 0\n  matching 2\n  matching_rate " + matching_rate +
               "\n  alt_rate 0\n  present_value 0\n  future_value 0\n  period 0\n"
               "  periods_per_year 12\n  cycle 0\n  before_tax \"y\"\n  tax_status \"d\"\n";
    };
    // The limit itself passes: 1 a month and '1200 % a year' are the same value and bring no
    // warning, while 7.9 does, being 7.9 * 1200 = 9480 % a year. The per cent form is judged after
    // its division, so '7.9 %' is quiet.
    const struct {
        std::string text;
        int line;  // 0: no warning
        std::string warning;
    } cases[] = {
        {debt_text("7.9"), 5,
         "record 1 (\"Car\\x1b\"), rate 7.9: a monthly rate above 1 (9480 % a year), which no "
         "form takes; for 7.9 % a year write 'rate 7.9 %'"},
        {debt_text("inf"), 5, "record 1 (\"Car\\x1b\"), rate inf: a monthly rate above 1 (inf"},
        {debt_text("7.9 %"), 0, ""},
        {debt_text("1200 % a year"), 0, ""},
        {debt_text("1"), 0, ""},  // 1200 % a year: the most a form takes
        {debt_text("0.018324999999999998"), 0, ""},
        {debt_text("-3"), 0, ""},
        // Growth and the matched share are per cent over 100, not monthly rates.
        {invest_text("5", "0.004"), 0, ""},
        {invest_text("0", "12"), 10, "record 1 (\"\"), matching_rate 12: a monthly rate above 1"},
    };
    for (const auto& c : cases) {
        const read_register_result read = read_register_text(c.text);
        // A warning does not refuse the text: the file is made in every case, with the rate as
        // written.
        ASSERT_TRUE(read.file) << c.text << read.error.expected;
        if (c.line == 0) {
            // The message after << is evaluated only when the check fails, that is, when there is
            // a first warning to show.
            EXPECT_TRUE(read.warnings.empty()) << c.text << read.warnings.front().text;
            continue;
        }
        // Exactly one, which also shows that the other fields of the record stay quiet, and has to
        // hold before the first warning is read.
        ASSERT_EQ(read.warnings.size(), 1u) << c.text;
        EXPECT_EQ(read.warnings[0].line, c.line);
        EXPECT_EQ(read.warnings[0].text.rfind(c.warning, 0), 0u) << read.warnings[0].text;
    }
}

}  // namespace
