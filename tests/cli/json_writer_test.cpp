// The JSON every --format json prints: valid whatever the text, figures that read back to
// the same double, and null with a reason for a figure that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cli/frame/json_writer.hpp"
#include "json_value.hpp"

namespace {

TEST(json_writer, lays_out_rows_a_line_each_and_reads_back_to_the_same_doubles) {
    json_writer out;
    out.begin_object();
    out.key("rows");
    out.begin_array();
    // The figures are ones a careless writer loses: 1/3 needs 16 digits, -0.0 keeps only its sign,
    // 1e21 is large enough to tempt an exponent, and 5e-324 is the smallest double above zero.
    for (const double figure : {0.1, 1.0 / 3.0, -0.0, 1e21, 5e-324}) {
        // With true the object stays on one line, while the array around it puts each row on a
        // line of its own.
        out.begin_object(true);
        out.key("figure");
        out.number(figure);
        out.key("none");
        out.number(std::optional<double>{});
        out.end_object();
    }
    out.end_array();
    out.key("empty");
    out.begin_array();
    out.end_array();
    out.end_object();
    const std::string text = out.text();
    // The first 44 characters run through the comma that ends the first row, so the indents and
    // the line breaks are checked along with the figures.
    EXPECT_EQ(text.substr(0, 44), "{\n  \"rows\":[\n    {\"figure\":0.1,\"none\":null},");
    EXPECT_NE(text.find("{\"figure\":0.3333333333333333,"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"empty\":[]\n}\n"), std::string::npos) << text;
    const auto doc = read_json(text);
    ASSERT_TRUE(doc) << text;
    const auto& rows = (*doc)["rows"].items;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1]["figure"].number, 1.0 / 3.0);
    // -0.0 == 0.0 holds, so comparing the values would not notice a lost sign.
    EXPECT_TRUE(std::signbit(rows[2]["figure"].number));
    EXPECT_EQ(rows[4]["figure"].number, 5e-324);
    EXPECT_EQ(rows[0]["none"].type, json_value::kind::null);
}

TEST(json_writer, writes_a_figure_that_is_not_finite_as_null_and_says_why) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    json_writer out;
    out.begin_array(true);
    out.number(inf);
    // The sign of a NaN must not reach the text: it is null like the infinity.
    out.number(-nan);
    out.number(2.5);
    out.end_array();
    EXPECT_EQ(out.text(), "[null,null,2.5]\n");
    EXPECT_EQ(json_figure_note("Debt", inf), "Debt is infinite");
    EXPECT_EQ(json_figure_note("AAT Rate", nan), "AAT Rate is not a number");
    EXPECT_EQ(json_figure_note("Debt", 1.0), "");
    EXPECT_EQ(json_figure_note("Debt", std::nullopt), "");
}

TEST(json_writer, escapes_text_so_that_every_parser_takes_it) {
    struct text_case {
        std::string text, quoted;
    };
    const text_case cases[] = {
        {"Car \"new\"", R"("Car \"new\"")"},
        {"a\\b", R"("a\\b")"},
        {std::string("tab\there\nNUL", 12) + '\0', R"("tab\there\nNUL\u0000")"},
        {"\x1b[2J\x7f", R"("\u001b[2J\u007f")"},
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"bad \xff \xc3 \xc0\xaf \xed\xa0\x80",
         R"("bad \ufffd \ufffd \ufffd\ufffd \ufffd\ufffd\ufffd")"},
        // Characters that show nothing but reverse, hide or break what follows: a bidi
        // override, a zero-width space, the byte order mark, a C1 control, a line
        // separator, and a tag past U+FFFF as its surrogate pair.
        {"Car\xe2\x80\xae"
         "1.00",
         R"("Car\u202e1.00")"},
        {"a\xe2\x80\x8b"
         "b\xef\xbb\xbf\xc2\x85\xe2\x80\xa8",
         R"("a\u200bb\ufeff\u0085\u2028")"},
        {"flag\xf3\xa0\x80\x81", R"("flag\udb40\udc01")"},
    };
    for (const text_case& c : cases)
        EXPECT_EQ(json_quoted(c.text), c.quoted) << c.text;
}

}  // namespace
