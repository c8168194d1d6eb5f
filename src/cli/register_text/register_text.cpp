/*
 * Turns the bytes of a debt, investment or colour file into editable text and back. Tables of
 * field_def entries, picked by layout_of, drive both directions, so a table's order is both the
 * order of the lines written and the order demanded on reading. Writing runs from register_text
 * through write_field; reading runs from read_register_text through read_text and read_field, over
 * a line_reader that looks one line ahead. The readers throw text_failure at the first line they
 * cannot take, and read_register_text turns it into a result.
 */
#include "cli/register_text/register_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/frame/exact_number.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "shell/binary_fields.hpp"
#include "shell/color_file.hpp"

namespace {

// The type settles both the bytes a field takes in the record and its form in the text: a name
// takes name_size bytes, a letter one, and the two kinds of figure go through the f64 and i16
// helpers.
enum class field_type { name, number, integer, letter };

// A fraction the forms show in per cent: the stored value times `scale` ("6.50 % a year"
// for a monthly rate of 0.005416666666666667).
struct form_unit {
    double scale = 0;  // 0: the field is shown as it is stored
    const char* unit = "";
};
// Twelve months times 100: a stored 0.01 a month shows as 12.00 % a year. check_rate also knows a
// monthly rate by this scale.
constexpr form_unit per_cent_a_year{1200, "% a year"};
constexpr form_unit per_cent{100, "%"};

struct field_def {
    const char* name;
    // Counted in bytes from the start of the record, not of the file.
    std::size_t offset;
    field_type type;
    // An entry that leaves this out keeps scale 0: its line gets no "# ..." after the number, and
    // a value typed with '%' is not converted.
    form_unit shown{};
};

constexpr std::size_t name_size = 32;
// write_field and read_field cut a name out of either register with the one name_size, so a struct
// whose name had another length must stop the build.
static_assert(sizeof(debt::name) == name_size && sizeof(investment::name) == name_size);
// The bytes after a name's NUL, when there are any: the file keeps them, so the text does.
constexpr const char* after_name = "after_name";
// 32 bytes make a line of 64 hexadecimal digits; reading takes lines of other lengths too.
constexpr std::size_t rest_line_bytes = 32;

// Reading starts from a zeroed record, so a byte that no entry covered would be missing from the
// text and come back as 0. A change of order or name here makes texts already written unreadable.
constexpr std::array debt_fields{
    field_def{"name", debt_offset::name, field_type::name},
    field_def{"amount", debt_offset::amount, field_type::number},
    field_def{"rate", debt_offset::rate, field_type::number, per_cent_a_year},
    field_def{"payment", debt_offset::payment, field_type::number},
    field_def{"deductible", debt_offset::deductible, field_type::number, per_cent},
    field_def{"cost", debt_offset::cost, field_type::number},
    field_def{"duration", debt_offset::duration, field_type::integer},
};

// The growth entry has a scale of its own, 100: it is stored as a yearly fraction, 0.03 for 3.00 %
// a year, and so check_rate passes it over.
constexpr std::array invest_fields{
    field_def{"name", invest_offset::name, field_type::name},
    field_def{"capital", invest_offset::capital, field_type::number},
    field_def{"rate", invest_offset::rate, field_type::number, per_cent_a_year},
    field_def{"contribution", invest_offset::contribution, field_type::number},
    field_def{"growth", invest_offset::growth, field_type::number, {100, "% a year"}},
    field_def{"matched_fund", invest_offset::matched_fund, field_type::number},
    field_def{"matching", invest_offset::matching, field_type::number, per_cent},
    field_def{"matching_rate", invest_offset::matching_rate, field_type::number, per_cent_a_year},
    field_def{"alt_rate", invest_offset::alt_rate, field_type::number, per_cent_a_year},
    field_def{"present_value", invest_offset::present_value, field_type::number},
    field_def{"future_value", invest_offset::future_value, field_type::number},
    field_def{"period", invest_offset::period, field_type::integer},
    field_def{"periods_per_year", invest_offset::periods_per_year, field_type::integer},
    field_def{"cycle", invest_offset::cycle, field_type::integer},
    field_def{"before_tax", invest_offset::before_tax, field_type::letter},
    field_def{"tax_status", invest_offset::tax_status, field_type::letter},
};

// Named as the colour editor labels the entries, in the order of the file.
constexpr std::array color_fields{
    field_def{"border", 2 * border, field_type::integer},
    field_def{"borderbkgrnd", 2 * borderbkgrnd, field_type::integer},
    field_def{"character", 2 * character, field_type::integer},
    field_def{"field", 2 * field, field_type::integer},
    field_def{"header", 2 * header, field_type::integer},
    field_def{"highlight", 2 * highlight, field_type::integer},
    field_def{"answer", 2 * answer, field_type::integer},
    field_def{"background", 2 * background, field_type::integer},
    field_def{"title", 2 * title, field_type::integer},
    field_def{"menu_bdrbk", 2 * menu_bdrbk, field_type::integer},
    field_def{"menu_backgr", 2 * menu_backgr, field_type::integer},
    field_def{"menu_border", 2 * menu_border, field_type::integer},
    field_def{"menu_char", 2 * menu_char, field_type::integer},
};

// What both directions need to know of a kind. The spans point at the constexpr tables above, so a
// layout can be copied and returned freely.
struct file_layout {
    const char* kind_name;
    const char* file_name;
    std::size_t record_size;
    std::size_t records;  // a file of one record (a colour scheme) has no record lines
    std::span<const field_def> fields;
};

// The colours leave the switch and are returned below it, so that every path ends in a return.
file_layout layout_of(register_kind kind) {
    switch (kind) {
        case register_kind::debt:
            return {"debt", debt_file_name, debt_record_size, debt_count, debt_fields};
        case register_kind::invest:
            return {"invest", invest_file_name, investment_record_size, investment_count,
                    invest_fields};
        case register_kind::colors:
            break;
    }
    return {"colors", "a colour file", color_file_size, 1, color_fields};
}

// register_kind_named searches this list, so a kind left out of it could be written but its first
// line would not be recognised on reading.
constexpr std::array all_kinds{register_kind::debt, register_kind::invest, register_kind::colors};

// ---- writing ----

std::string as_form_shows(double value, const form_unit& shown) {
    // snprintf cuts off what does not fit: 1e300 with %.2f runs to more than 300 digits. Nothing
    // is lost by it, because this text stands only after a '#', behind the exact number.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", value * shown.scale, shown.unit);
    return text;
}

// Two digits even for small bytes, 0a and not a: unquoted and hex_bytes both count on pairs.
std::string hex_byte(std::uint8_t b) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", b);
    return text;
}

// Printable ASCII as it is; quotes, backslashes, control and non-ASCII bytes escaped.
std::string quoted(std::span<const std::uint8_t> bytes) {
    std::string text = "\"";
    for (const std::uint8_t b : bytes) {
        if (b == '"' || b == '\\') {
            text += '\\';
            text += static_cast<char>(b);
        } else if (b >= 0x20 && b < 0x7F) {
            text += static_cast<char>(b);
        } else {
            // A newline in a name becomes \x0a, which keeps the name on one line; a raw one would
            // split it for line_reader.
            text += "\\x" + hex_byte(b);
        }
    }
    return text + "\"";
}

void write_name(std::string& out, std::span<const std::uint8_t> field) {
    // The field is split at its first NUL: "Car", NUL, "xy" and zeros to the end give name "Car"
    // and after_name "xy".
    std::size_t end = 0;
    while (end < field.size() && field[end] != 0)
        ++end;
    out += "  name " + quoted(field.first(end)) + "\n";
    // All 32 bytes belong to the name; there is no NUL and nothing can follow it.
    if (end == field.size())
        return;
    std::span<const std::uint8_t> tail = field.subspan(end + 1);
    // Zeros at the end can go, as the reader fills a zeroed record. Zeros before a non-zero byte
    // stay, written as \x00, because they fix its place.
    while (!tail.empty() && tail.back() == 0)
        tail = tail.first(tail.size() - 1);
    if (!tail.empty())
        out += std::string("  ") + after_name + " " + quoted(tail) + "\n";
}

void write_field(std::string& out, const field_def& f, std::span<const std::uint8_t> record) {
    switch (f.type) {
        case field_type::name:
            write_name(out, record.subspan(f.offset, name_size));
            return;
        case field_type::number: {
            const double value = get_f64(record, f.offset);
            // The exact form is what is read back; the rounded per cent after it is a comment,
            // which without_comment strips.
            out += std::string("  ") + f.name + " " + exact_double(value);
            if (f.shown.scale != 0)
                out += "  # " + as_form_shows(value, f.shown);
            out += "\n";
            return;
        }
        case field_type::integer:
            out +=
                std::string("  ") + f.name + " " + std::to_string(get_i16(record, f.offset)) + "\n";
            return;
        case field_type::letter:
            // Quoted even though it is one byte, so that a NUL or a blank can be told apart from a
            // missing value.
            out += std::string("  ") + f.name + " " + quoted(record.subspan(f.offset, 1)) + "\n";
            return;
    }
}

// ---- reading ----

struct text_line {
    // Counted from 1 over every line of the text, blank ones and comments included, so it matches
    // what an editor shows.
    int number = 0;
    // Both views point into the text given to line_reader; a text_line must not outlive it.
    std::string_view key;
    std::string_view value;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    // The '\r' goes only at the end of a line, which lets a text saved with CRLF line ends read
    // the same.
    while (!s.empty() && (is_blank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A value without the "# ..." after it; a '#' inside double quotes is part of the text.
std::string_view without_comment(std::string_view value) {
    // 1.5 # 3 % becomes 1.5, while "a # b" in quotes stays whole. A '#' with no blank before it,
    // as in 5#2, does not start a comment and is left for the field's reader to refuse.
    bool quoted = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The byte after a backslash is skipped, so that an escaped quote does not end the quoted
        // part and expose a later '#'.
        if (quoted && value[i] == '\\') {
            ++i;
        } else if (value[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && value[i] == '#' && (i == 0 || is_blank(value[i - 1]))) {
            return trimmed(value.substr(0, i));
        }
    }
    return value;
}

// The meaningful lines of the text one by one: blank lines and "#" comments are passed over.
class line_reader {
  public:
    // The first line is read at once, so peek can be called before any take.
    explicit line_reader(std::string_view text) : rest_(text) { advance(); }

    // Empty only when the text has ended. The reference is to the reader's own member, which the
    // next take overwrites: copy what is needed beyond that.
    const std::optional<text_line>& peek() const { return current_; }
    void take() { advance(); }
    // Where a text that has ended would go on.
    int end_line() const { return line_ + 1; }

  private:
    void advance() {
        // Cleared first, so that running out of text in the loop leaves it empty.
        current_.reset();
        while (!rest_.empty()) {
            const std::size_t newline = rest_.find('\n');
            // For a last line without a newline, find gives npos and substr takes all that is
            // left.
            const std::string_view raw = rest_.substr(0, newline);
            rest_ =
                newline == std::string_view::npos ? std::string_view{} : rest_.substr(newline + 1);
            // Counted before blank lines and comments are skipped, or the numbers in messages
            // would drift.
            ++line_;
            const std::string_view line = trimmed(raw);
            if (line.empty() || line.front() == '#')
                continue;
            std::size_t gap = 0;
            // The key runs to the first blank. A line with a key alone gets an empty value, which
            // the readers of values refuse.
            while (gap < line.size() && !is_blank(line[gap]))
                ++gap;
            current_ =
                text_line{line_, line.substr(0, gap), without_comment(trimmed(line.substr(gap)))};
            return;
        }
    }

    std::string_view rest_;
    int line_ = 0;
    std::optional<text_line> current_;
};

// Carries the first bad line out through the nested readers, so that they need not hand errors
// back one by one.
struct text_failure {
    register_text_error error;
};

// Puts "expected " in front, so callers pass only what was wanted. As it does not return, the code
// after a failed check may use the value checked.
[[noreturn]] void fail(int line, std::string expected) {
    throw text_failure{{line, "expected " + std::move(expected)}};
}

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// The reverse of quoted, though wider: raw non-ASCII bytes are taken as they stand, so one UTF-8
// letter may count as two bytes or more against a field's size. Gives nullopt for any malformed
// string.
std::optional<std::vector<std::uint8_t>> unquoted(std::string_view text) {
    // The length test refuses a lone quote, which would otherwise pass as both the first and the
    // last.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The outer quotes are already off, so a bare quote here means that the string ended
        // early.
        if (c == '"')
            return std::nullopt;
        if (c != '\\') {
            bytes.push_back(static_cast<std::uint8_t>(c));
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            bytes.push_back(static_cast<std::uint8_t>(text[++i]));
            continue;
        }
        // The length is tested first, so that text[i + 1] is not read past the end. A backslash
        // right before the closing quote is refused here too.
        if (i + 3 >= text.size() || text[i + 1] != 'x')
            return std::nullopt;
        const auto high = hex_digit(text[i + 2]);
        const auto low = hex_digit(text[i + 3]);
        if (!high || !low)
            return std::nullopt;
        // \x41 gives 4 * 16 + 1 = 65, the letter A.
        bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
        // Passes the x and the two digits; the loop's own step passes the backslash's place.
        i += 3;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> hex_bytes(std::string_view text) {
    // An odd digit would leave half a byte, and a 'rest' with nothing after it is refused as a
    // likely slip of the keyboard rather than read as no bytes.
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto high = hex_digit(text[i]);
        const auto low = hex_digit(text[i + 1]);
        if (!high || !low)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
    }
    return bytes;
}

// The message serves a wrong key, a wrong value and a text that ends too soon alike, so it names
// the whole line wanted.
std::string what_field_holds(const field_def& f) {
    switch (f.type) {
        case field_type::name:
            return "'name \"TEXT\"'";
        case field_type::number:
            if (f.shown.scale != 0)
                return std::string("'") + f.name + " NUMBER' (such as 1.5, -0, inf or nan) or '" +
                       f.name + " NUMBER " + f.shown.unit + "' as the form shows it";
            return std::string("'") + f.name + " NUMBER' (such as 1.5, -0, inf or nan)";
        case field_type::integer:
            return std::string("'") + f.name + " WHOLE NUMBER' from -32768 to 32767";
        case field_type::letter:
            return std::string("'") + f.name + " \"LETTER\"' (one byte in double quotes)";
    }
    return {};
}

// The line for a field: the key must be the field's name.
text_line field_line(line_reader& lines, const field_def& f) {
    const auto& line = lines.peek();
    if (!line)
        fail(lines.end_line(), what_field_holds(f) + ", but the text ends");
    // Fields are not looked up by name: one left out, repeated or moved fails here, at the line
    // that stands in its place.
    if (line->key != f.name)
        fail(line->number, what_field_holds(f));
    // Copied before take, which overwrites what `line` refers to.
    text_line taken = *line;
    lines.take();
    return taken;
}

// Counts on `field` being all zeros: neither the NUL after the name nor the bytes after the text
// are written here.
void read_name(line_reader& lines, const field_def& f, std::span<std::uint8_t> field) {
    const text_line line = field_line(lines, f);
    const auto name = unquoted(line.value);
    if (!name)
        fail(line.number, what_field_holds(f) +
                              ": a string in double quotes, with \\\", \\\\ "
                              "and \\xHH escapes");
    // Exactly 32 bytes are allowed and leave no NUL, just as write_name can write them.
    if (name->size() > field.size())
        fail(line.number, "a name of at most 32 bytes");
    std::copy(name->begin(), name->end(), field.begin());
    // A full name leaves no room for a tail. An after_name line here is not taken, and the next
    // field fails on it.
    if (name->size() == field.size())
        return;
    // The after_name line is optional; any other key belongs to the next field and is left in the
    // reader.
    const auto& next = lines.peek();
    if (!next || next->key != after_name)
        return;
    const auto tail = unquoted(next->value);
    // The name "Car" leaves 32 - 3 - 1 = 28 bytes. The subtraction cannot wrap, since a full name
    // has already returned.
    if (!tail || tail->size() > field.size() - name->size() - 1)
        fail(next->number, std::string("'") + after_name +
                               " \"TEXT\"' of at most the bytes left after the name and its NUL");
    // The 1 steps over the NUL, which is there already.
    std::copy(tail->begin(), tail->end(), field.begin() + static_cast<long>(name->size()) + 1);
    lines.take();
}

// The stored number, or the number as the form shows it, with its unit ("9 % a year",
// "9%"), turned into what the form stores: the same division the form makes.
std::optional<double> read_number_field(std::string_view value, const form_unit& shown) {
    // Without a '%' the number is the stored one, taken exactly: 'rate 0.0075' and 'rate 9 %' mean
    // the same rate.
    if (shown.scale == 0 || value.find('%') == std::string_view::npos)
        return read_exact_double(value);
    std::string_view unit(shown.unit);
    std::string_view number = value;
    // Counts on each unit that has a scale beginning with '%'.
    const std::string_view after_percent = unit.substr(1);  // " a year", or nothing
    // Cut from the end inwards: "9 % a year" becomes "9 %", then "9", and 9 / 1200 gives 0.0075.
    // The " a year" may be left out.
    if (!after_percent.empty() && number.ends_with(after_percent))
        number.remove_suffix(after_percent.size());
    number = trimmed(number);
    // A '%' anywhere but at the end, as in "9 % x", is not a form's figure.
    if (!number.ends_with('%'))
        return std::nullopt;
    number = trimmed(number.substr(0, number.size() - 1));
    const auto typed = read_exact_double(number);
    // An infinity or a nan can be given only as the stored number, without a '%'.
    if (!typed || !std::isfinite(*typed))
        return std::nullopt;
    return *typed / shown.scale;
}

// "record 2 (\"Car loan\")": the record as dump heads it, with its name as dump writes it.
std::string record_named(std::size_t number, std::span<const std::uint8_t> record) {
    // Counts on the name being at the start of the record and read before the field that is warned
    // of; the tables list it first.
    const auto name = record.first(name_size);
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    return "record " + std::to_string(number) + " (" +
           quoted(name.first(static_cast<std::size_t>(end - name.begin()))) + ")";
}

// A monthly rate written without its per cent that no form would store: the forms take
// at most 1200 % a year, 1 a month, and "rate 7.9" is most likely 7.9 % a year mistyped.
void check_rate(const text_line& line, const field_def& f, double rate, std::size_t number,
                std::span<const std::uint8_t> record,
                std::vector<register_text_warning>& warnings) {
    // Only the monthly rates pass the scale test. The comparison is negated so that a nan, which
    // is not above 1, gives no warning; exactly 1 gives none either.
    if (f.shown.scale != per_cent_a_year.scale || line.value.find('%') != std::string_view::npos ||
        !(rate > 1.0))
        return;
    const std::string value(line.value);
    char year[64];
    // 7.9 a month is 7.9 * 1200 = 9480 % a year, a figure that shows the slip at once.
    std::snprintf(year, sizeof year, "%.6g", rate * per_cent_a_year.scale);
    warnings.push_back({line.number, record_named(number, record) + ", " + f.name + " " + value +
                                         ": a monthly rate above 1 (" + year +
                                         " % a year), which no form takes; for " + value +
                                         " % a year write '" + f.name + " " + value + " %'"});
}

// Reads field `f` of the record numbered `number` (from 1).
void read_field(line_reader& lines, const field_def& f, std::span<std::uint8_t> record,
                std::size_t number, std::vector<register_text_warning>& warnings) {
    // A name is handled apart because it may take two lines of the text, where the other types
    // take one.
    if (f.type == field_type::name) {
        read_name(lines, f, record.subspan(f.offset, name_size));
        return;
    }
    const text_line line = field_line(lines, f);
    if (f.type == field_type::number) {
        const auto value = read_number_field(line.value, f.shown);
        if (!value)
            fail(line.number, what_field_holds(f));
        put_f64(record, f.offset, *value);
        // Only warns: the value is stored by now and stays as typed.
        check_rate(line, f, *value, number, record, warnings);
    } else if (f.type == field_type::integer) {
        // Parsed into an int, wider than the field, so that 40000 is seen to be out of range
        // instead of wrapping when it is narrowed.
        int value = 0;
        const auto [end, error] =
            std::from_chars(line.value.data(), line.value.data() + line.value.size(), value);
        // The end is checked because from_chars stops quietly at the first character it cannot
        // use: 12x and 1.5 would otherwise read as 12 and 1.
        if (error != std::errc() || end != line.value.data() + line.value.size() ||
            value < -32768 || value > 32767)
            fail(line.number, what_field_holds(f));
        put_i16(record, f.offset, static_cast<std::int16_t>(value));
    } else {
        const auto letter = unquoted(line.value);
        // "" and "AB" are both refused; the record has room for exactly one byte.
        if (!letter || letter->size() != 1)
            fail(line.number, what_field_holds(f));
        record[f.offset] = letter->front();
    }
}

register_kind read_kind(line_reader& lines) {
    constexpr const char* kinds = "'kind debt', 'kind invest' or 'kind colors' on the first line";
    // The first line with content: blank lines and comments may come before it.
    const auto& line = lines.peek();
    if (!line)
        fail(lines.end_line(), kinds);
    const auto kind = register_kind_named(line->value);
    if (line->key != "kind" || !kind)
        fail(line->number, kinds);
    lines.take();
    return *kind;
}

register_bytes read_text(std::string_view text, std::vector<register_text_warning>& warnings) {
    line_reader lines(text);
    register_bytes file;
    file.kind = read_kind(lines);
    const file_layout layout = layout_of(file.kind);
    // Colours have one record and so no 'record 1' line; their fields follow the kind directly.
    const bool headed = layout.records > 1;
    std::size_t records = 0;
    // A text may stop after any whole record, which gives a short file. A 'rest' also ends the
    // records, for a last one that was cut short.
    while (records < layout.records && lines.peek() && lines.peek()->key != "rest") {
        const text_line& line = *lines.peek();
        const std::string header = "record " + std::to_string(records + 1);
        if (headed) {
            // The number must be the next one. Records are only appended, so a gap or a swap would
            // put the later ones at the wrong place in the file.
            if (line.key != "record" || line.value != std::to_string(records + 1))
                fail(line.number, "'" + header + "', 'rest HEX' or the end of the text");
            // `line` refers into the reader and now shows the next line; it must not be used for
            // the header after this.
            lines.take();
        }
        // Fresh zeros for each record: read_name leaves the unused bytes of a name untouched.
        std::vector<std::uint8_t> record(layout.record_size, 0);
        for (const field_def& f : layout.fields)
            read_field(lines, f, record, records + 1, warnings);
        file.bytes.insert(file.bytes.end(), record.begin(), record.end());
        ++records;
    }
    // From here only 'rest' lines may follow, appended in the order given. A record beyond the
    // layout's count is refused here as well.
    while (lines.peek()) {
        const text_line& line = *lines.peek();
        const auto bytes = line.key == "rest" ? hex_bytes(line.value) : std::nullopt;
        if (!bytes)
            fail(line.number, "'rest HEX' (pairs of hexadecimal digits) or the end of the text");
        file.bytes.insert(file.bytes.end(), bytes->begin(), bytes->end());
        lines.take();
    }
    return file;
}

}  // namespace

const char* register_kind_name(register_kind kind) {
    return layout_of(kind).kind_name;
}

// The match is exact, so "Debt" names no kind.
std::optional<register_kind> register_kind_named(std::string_view name) {
    for (const register_kind kind : all_kinds)
        if (name == register_kind_name(kind))
            return kind;
    return std::nullopt;
}

std::size_t register_file_size(register_kind kind) {
    const file_layout layout = layout_of(kind);
    return layout.records * layout.record_size;
}

// Only the last part of the path counts, and upper and lower case differ.
std::optional<register_kind> register_kind_of_file(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (name == debt_file_name)
        return register_kind::debt;
    if (name == invest_file_name)
        return register_kind::invest;
    // Any beginning will do, as in bluecolors.mrv, since there may be many colour schemes.
    if (name.ends_with("colors.mrv"))
        return register_kind::colors;
    return std::nullopt;
}

std::string register_text(register_kind kind, std::span<const std::uint8_t> bytes) {
    const file_layout layout = layout_of(kind);
    // With records of 100 bytes, 250 bytes would give 2 records and leave 50 for the 'rest' lines,
    // one of 32 bytes and one of 18.
    const std::size_t records = std::min(bytes.size() / layout.record_size, layout.records);
    std::string out = std::string("kind ") + layout.kind_name + "\n";
    // A comment for the reader's eye: undump does not check the sizes in it.
    out += "# " + std::to_string(bytes.size()) + " bytes; " + layout.file_name + " holds " +
           std::to_string(layout.records * layout.record_size) + "\n";
    for (std::size_t i = 0; i < records; ++i) {
        out += "\n";
        if (layout.records > 1)
            out += "record " + std::to_string(i + 1) + "\n";
        const auto record = bytes.subspan(i * layout.record_size, layout.record_size);
        for (const field_def& f : layout.fields)
            write_field(out, f, record);
    }
    const auto rest = bytes.subspan(records * layout.record_size);
    if (!rest.empty())
        out += "\n# the bytes past the last whole record\n";
    for (std::size_t at = 0; at < rest.size(); at += rest_line_bytes) {
        out += "rest ";
        // The min keeps the last line within the bytes left.
        for (const std::uint8_t b : rest.subspan(at, std::min(rest_line_bytes, rest.size() - at)))
            out += hex_byte(b);
        out += "\n";
    }
    return out;
}

// Either the whole file or an error comes back: after a failure the records read so far and their
// warnings are dropped. Other exceptions, such as a failed allocation, pass through.
read_register_result read_register_text(std::string_view text) {
    try {
        std::vector<register_text_warning> warnings;
        register_bytes file = read_text(text, warnings);
        return {std::move(file), {}, std::move(warnings)};
    } catch (const text_failure& failure) {
        return {std::nullopt, failure.error, {}};
    }
}
