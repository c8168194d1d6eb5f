// The help viewer on the scripted terminal: topics, paging, prompts, and files that are
// missing or malformed.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help_test_files.hpp"
#include "invest/load_save_investments.hpp"
#include "loans/load_save_debts.hpp"
#include "screen/form_bar.hpp"
#include "screen/kit.hpp"
#include "screen/window.hpp"
#include "scripted_terminal.hpp"
#include "shell/color_editor.hpp"
#include "shell/help.hpp"
#include "shell/help_files.hpp"
#include "shell/help_topics.hpp"

namespace {

// Keeps the screen as it stood at every key the viewer waited for.
class recording_terminal final : public terminal {
  public:
    explicit recording_terminal(scripted_terminal& keys) : keys_(keys) {}
    void present(const cell_grid& grid) override { shown_ = grid; }
    key read_key() override {
        at_key.push_back(shown_);
        return keys_.read_key();
    }
    std::vector<cell_grid> at_key;

  private:
    scripted_terminal& keys_;
    cell_grid shown_;
};

constexpr std::string_view more_prompt =
    " Esc to quit help, PgUp for previous screen, any other key to continue...";
constexpr std::string_view end_prompt =
    " End of help, PgUp for previous screen, any other key to continue...";

// Screen rows of the viewer: its interior starts at row 1, column 1, 78 columns wide.
std::string viewer_row(const cell_grid& g, int interior_row) {
    return g.row_text(interior_row + 1, 1, 78);
}
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
std::string text_row(const cell_grid& g, int interior_row) {
    return trimmed(viewer_row(g, interior_row));
}

class HelpViewer : public ::testing::Test, public kit_fixture {
  protected:
    HelpViewer() : recorder(term) {
        kit_attach(recorder);
        reset_help();
    }
    ~HelpViewer() override { reset_help(); }

    // Writes the text and an index of "%key" lines pointing at the given byte positions.
    void write_help(const std::string& text, const std::string& index) {
        files.write("marvo.hlp", text);
        files.write("marvo.ndx", index);
    }
    std::string base() const { return files.path_of("marvo"); }
    std::int16_t start() { return help_start(base().c_str()); }

    help_scratch files;
    recording_terminal recorder;
};

std::string two_pages() {
    return "Page one, line 1\nPage one, line 2\nPage one, line 3\n.cp\nPage two\n*END*\n";
}

TEST_F(HelpViewer, PagesForwardAndBackWithTheirPrompts) {
    write_help(two_pages(), "%debt\n0\n");
    ASSERT_EQ(start(), 1);
    const cell_grid before = screen();
    // page 1, page 2, PgUp to page 1, on to page 2, and past its end.
    term.press({keys::space, keys::pgup, keys::enter, key_for_char('x')});
    EXPECT_EQ(help_request("%debt"), 1);
    ASSERT_EQ(recorder.at_key.size(), 4u);

    const cell_grid& first = recorder.at_key[0];
    EXPECT_EQ(first.at(0, 0).glyph, box::top_left);
    EXPECT_EQ(first.at(0, 0).attr, 23);
    EXPECT_EQ(text_row(first, 0), "Page one, line 1");
    EXPECT_EQ(text_row(first, 2), "Page one, line 3");
    EXPECT_EQ(text_row(first, 3), "");
    EXPECT_EQ(first.at(1, 1).attr, 23);
    // The prompt on the last row, bright white on blue; the rest of the row stays as it was.
    EXPECT_EQ(text_row(first, 22), more_prompt);
    const int prompt_end = static_cast<int>(more_prompt.size());
    EXPECT_EQ(first.at(23, 1).attr, 31);
    EXPECT_EQ(first.at(23, prompt_end).attr, 31);
    EXPECT_EQ(first.at(23, prompt_end + 1).attr, 23);
    EXPECT_FALSE(first.cursor.visible);

    const cell_grid& second = recorder.at_key[1];
    EXPECT_EQ(text_row(second, 0), "Page two");
    EXPECT_EQ(text_row(second, 1), "");  // the longer page before it left nothing behind
    EXPECT_EQ(text_row(second, 2), "");
    EXPECT_EQ(text_row(second, 22), end_prompt);

    EXPECT_EQ(text_row(recorder.at_key[2], 0), "Page one, line 1");
    EXPECT_EQ(text_row(recorder.at_key[2], 22), more_prompt);
    EXPECT_EQ(text_row(recorder.at_key[3], 0), "Page two");

    EXPECT_EQ(screen(), before);  // window closed, cursor back where it was
}

TEST_F(HelpViewer, PgUpOrEscapeOnTheFirstPageLeaves) {
    write_help(two_pages(), "%debt\n0\n");
    ASSERT_EQ(start(), 1);
    for (key leave : {keys::pgup, keys::escape}) {
        recorder.at_key.clear();
        term.press(leave);
        EXPECT_EQ(help_request("%debt"), 1);
        EXPECT_EQ(recorder.at_key.size(), 1u);
    }
}

// A topic that ends on its first page: its prompt says so, and every key leaves, PgUp too,
// since there is no page before it.
TEST_F(HelpViewer, OnePageTopicEndsOnAnyKey) {
    write_help("Only page\n*END*\n", "%debt\n0\n");
    ASSERT_EQ(start(), 1);
    const cell_grid before = screen();
    for (key leave : {keys::space, keys::enter, keys::pgup, keys::escape, key_for_char('x')}) {
        recorder.at_key.clear();
        term.press(leave);
        EXPECT_EQ(help_request("%debt"), 1);
        ASSERT_EQ(recorder.at_key.size(), 1u);
        EXPECT_EQ(text_row(recorder.at_key[0], 0), "Only page");
        EXPECT_EQ(text_row(recorder.at_key[0], 22), end_prompt);
        EXPECT_TRUE(term.script.empty());
        EXPECT_EQ(screen(), before);
    }
}

TEST_F(HelpViewer, CursorIsHiddenWhileShownAndPutBackAfter) {
    write_help(two_pages(), "%debt\n0\n");
    ASSERT_EQ(start(), 1);
    const hardware_cursor placed{5, 9, true};
    kit_set_cursor(placed);
    term.press(keys::escape);
    EXPECT_EQ(help_request("%debt"), 1);
    EXPECT_FALSE(recorder.at_key.back().cursor.visible);
    EXPECT_EQ(kit_cursor(), placed);
}

TEST_F(HelpViewer, MissingIndexWritesOnTheConsoleThenEveryTopicIsSorry) {
    kit_set_cursor({0, 0, true});
    term.press(keys::enter);
    EXPECT_EQ(help_start(files.path_of("nothing").c_str()), 0);
    ASSERT_EQ(recorder.at_key.size(), 1u);
    EXPECT_EQ(trimmed(recorder.at_key[0].row_text(0)), "Can't find index file");
    EXPECT_EQ(trimmed(recorder.at_key[0].row_text(1)), "Press any key to continue...");

    term.press(keys::enter);
    EXPECT_EQ(help_request("%debt"), 0);
    ASSERT_EQ(recorder.at_key.size(), 2u);
    EXPECT_EQ(text_row(recorder.at_key[1], 0), " Sorry... No info on %debt");
    EXPECT_EQ(text_row(recorder.at_key[1], 1), " Press any key to continue...");
    EXPECT_EQ(term.script.size(), 0u);
}

TEST_F(HelpViewer, TopicsThatCannotBeShown) {
    struct failure_case {
        const char* name;
        bool write_text;
        const char* request;
        bool sorry_page;
    };
    const std::vector<failure_case> cases = {
        {"key not in the index", true, "%port", true},
        {"requested key longer than the stored one", true, "%debts", true},
        {"index read but the text file is missing", false, "%debt", true},
    };
    for (const auto& c : cases) {
        reset_help();
        files.write("marvo.ndx", "%debt\n0\n");
        std::filesystem::remove(files.path_of("marvo.hlp"));
        if (c.write_text)
            files.write("marvo.hlp", two_pages());
        EXPECT_EQ(start(), c.write_text ? 1 : 0) << c.name;
        recorder.at_key.clear();
        term.press(keys::enter);
        EXPECT_EQ(help_request(c.request), 0) << c.name;
        ASSERT_EQ(recorder.at_key.size(), 1u) << c.name;
        EXPECT_EQ(text_row(recorder.at_key[0], 0), std::string(" Sorry... No info on ") + c.request)
            << c.name;
    }
}

TEST_F(HelpViewer, NothingIsShownBeforePreparingOrWithoutAWindow) {
    write_help(two_pages(), "%debt\n0\n");
    EXPECT_EQ(help_request(base().c_str()), 0);  // not prepared: no files opened
    EXPECT_EQ(help_request("%debt"), 0);
    EXPECT_TRUE(recorder.at_key.empty());

    ASSERT_EQ(start(), 1);
    kit_limit_windows(0);
    EXPECT_EQ(help_request("%debt"), 0);
    EXPECT_TRUE(recorder.at_key.empty());
}

TEST_F(HelpViewer, ResetForgetsTopicsAndClosesTheText) {
    write_help(two_pages(), "%debt\n0\n");
    ASSERT_EQ(start(), 1);
    reset_help();
    EXPECT_EQ(help_request("@"), 1);
    term.press(keys::enter);
    EXPECT_EQ(help_request("%debt"), 0);  // prepared again, but nothing loaded
    EXPECT_EQ(text_row(recorder.at_key.back(), 0), " Sorry... No info on %debt");
}

TEST_F(HelpViewer, PrefixMatchTakesTheFirstKeyInIndexOrder) {
    write_help("debtor text\n*END*\ndebt text\n*END*\n", "%debtor\n0\n%debt\n18\n");
    ASSERT_EQ(start(), 1);
    term.press({keys::escape, keys::escape});
    EXPECT_EQ(help_request("%debt"), 1);
    EXPECT_EQ(text_row(recorder.at_key[0], 0), "debtor text");
    EXPECT_EQ(help_request("%debt\n"), 1);
    EXPECT_EQ(text_row(recorder.at_key[1], 0), "debt text");
}

// Hostile help files: each is shown to its end with the keys given, and nothing waits for
// more keys than that.
TEST_F(HelpViewer, MalformedFilesEndNormally) {
    std::string thirty_pages;
    for (int i = 1; i <= 30; ++i)
        thirty_pages += "page " + std::to_string(i) + "\n.cp\n";
    thirty_pages += "*END*\n";

    struct hostile_case {
        const char* name;
        std::string text;
        std::string index;
        std::vector<key> keys;
        std::string last_first_row;  // the first row shown at the last key
        std::int16_t result;
    };
    const std::vector<hostile_case> cases = {
        {"text ends before its end line", "only line", "%t\n0\n", {keys::space}, "only line", 1},
        {"position past the end", "x\n*END*\n", "%t\n99999\n", {keys::space}, "", 1},
        {"negative position", "x\n*END*\n", "%t\n-4\n", {keys::space}, "", 1},
        {"page of 30 lines goes on over two pages",
         [] {
             std::string t;
             for (int i = 1; i <= 30; ++i)
                 t += "row " + std::to_string(i) + "\n";
             return t + "*END*\n";
         }(),
         "%t\n0\n",
         {keys::space, keys::space},
         "row 23",
         1},
        {"line longer than a read",
         std::string(200, 'w') + "\n*END*\n",
         "%t\n0\n",
         {keys::space},
         std::string(78, 'w'),
         1},
        {"index line longer than a read",
         "x\n*END*\n",
         std::string(100, '-') + "\n%" + std::string(60, 't') + "\n0\n",
         {keys::space},
         "x",
         1},
        {"position line that is no number", "x\n*END*\n", "%t\nnowhere\n", {keys::space}, "x", 1},
        {"thirty pages forward", thirty_pages, "%t\n0\n", std::vector<key>(31, keys::space), "", 1},
    };
    for (const auto& c : cases) {
        reset_help();
        write_help(c.text, c.index);
        ASSERT_EQ(start(), 1) << c.name;
        recorder.at_key.clear();
        term.script.assign(c.keys.begin(), c.keys.end());
        try {
            EXPECT_EQ(help_request("%t"), c.result) << c.name;
        } catch (const script_exhausted&) {
            ADD_FAILURE() << c.name << ": the viewer waited for more keys";
            continue;
        }
        EXPECT_TRUE(term.script.empty()) << c.name << ": the viewer left early";
        ASSERT_FALSE(recorder.at_key.empty()) << c.name;
        EXPECT_EQ(text_row(recorder.at_key.back(), 0), c.last_first_row) << c.name;
    }
}

// A topic longer than the page history: the way back still reaches the first page.
TEST_F(HelpViewer, LongTopicBackToItsFirstPage) {
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "page " + std::to_string(i) + "\n.cp\n";
    write_help(text + "*END*\n", "%t\n0\n");
    ASSERT_EQ(start(), 1);
    term.script.assign(29, keys::space);  // on to page 30
    for (int i = 0; i < 30; ++i)
        term.press(keys::pgup);  // and back until the viewer closes
    try {
        EXPECT_EQ(help_request("%t"), 1);
    } catch (const script_exhausted&) {
        FAIL() << "PgUp never left the viewer";
    }
    std::vector<std::string> first_rows;
    for (const auto& g : recorder.at_key)
        first_rows.push_back(text_row(g, 0));
    // The history keeps the first page and the latest 24: back from page 30 to page 7,
    // then to page 1, and one more PgUp leaves.
    ASSERT_EQ(first_rows.size(), 29u + 25u);
    EXPECT_EQ(first_rows[29], "page 30");
    EXPECT_EQ(first_rows[30], "page 29");
    EXPECT_EQ(first_rows[52], "page 7");
    EXPECT_EQ(first_rows[53], "page 1");
    EXPECT_EQ(term.script.size(), 5u);
}

// The help text that comes with the program, and its index made by the build.
TEST_F(HelpViewer, EveryMenuTopicOfTheRealHelpShowsItsFirstPage) {
    ASSERT_EQ(help_start(MARVO_DATA_DIR "/marvo"), 1);
    for (std::string_view topic : menu_help_topics) {
        recorder.at_key.clear();
        term.press(keys::escape);
        const std::string request(topic);
        EXPECT_EQ(help_request(request.c_str()), 1) << topic;
        ASSERT_EQ(recorder.at_key.size(), 1u) << topic;
        const cell_grid& g = recorder.at_key[0];
        bool any_text = false;
        for (int r = 0; r < help_page_rows; ++r)
            any_text |= !text_row(g, r).empty();
        EXPECT_TRUE(any_text) << topic;
        const std::string prompt = text_row(g, 22);
        EXPECT_TRUE(prompt == end_prompt || prompt == more_prompt) << topic;
    }
}

// The command line has pages of its own in the Overview, reached by paging on from its
// first page as every page is.
TEST_F(HelpViewer, RealOverviewReachesTheCommandLinePages) {
    ASSERT_EQ(help_start(MARVO_DATA_DIR "/marvo"), 1);
    term.script.assign(24, keys::space);
    try {
        EXPECT_EQ(help_request("%general"), 1);
    } catch (const script_exhausted&) {
        FAIL() << "the Overview did not end";
    }
    std::vector<std::string> first_rows;
    for (const auto& g : recorder.at_key)
        first_rows.push_back(text_row(g, 0));
    for (const char* heading : {" THE COMMAND LINE", " EXPLAIN", " DUMP AND UNDUMP"})
        EXPECT_NE(std::find(first_rows.begin(), first_rows.end(), heading), first_rows.end())
            << heading;
}

// The help quotes what the screens say; a message changed in one place only would send the
// reader looking for a text the program never shows. Lines of the help are joined first, as
// a quote may run over a line end.
TEST_F(HelpViewer, RealHelpQuotesTheProgramsMessages) {
    std::ifstream in(MARVO_DATA_DIR "/marvo.hlp", std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    std::string joined;
    for (char c : raw.str()) {
        const char shown = c == '\n' ? ' ' : c;
        if (shown != ' ' || joined.empty() || joined.back() != ' ')
            joined += shown;
    }
    const std::vector<std::pair<const char*, std::string_view>> quotes = {
        {"the form's accept bar", accept_bar_text},
        {"a failed loan save", debts_not_saved_message},
        {"a failed investment save", investments_not_saved_message},
        {"a failed colour save", colors_not_saved_message},
    };
    for (const auto& [what, message] : quotes) {
        std::string_view text = message;
        while (!text.empty() && (text.front() == '\n' || text.front() == ' '))
            text.remove_prefix(1);
        EXPECT_NE(joined.find(text), std::string::npos) << what << ": " << text;
    }
}

}  // namespace
