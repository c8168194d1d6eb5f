// The build step that checks the help text and writes its index.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help_test_files.hpp"
#include "shell/help_files.hpp"
#include "shell/help_topics.hpp"

namespace {

// A help text with every topic the menus ask for, each of one short page.
std::string all_topics(const std::string& extra_topic = "") {
    // A key such as "%debt" becomes "%debt\nAbout debt\n*END*\n\n". The extra topic goes last, so
    // the menu topics ahead of it keep their order and positions.
    std::string text;
    for (std::string_view t : menu_help_topics)
        text += std::string(t) + "\nAbout " + std::string(t.substr(1)) + "\n*END*\n\n";
    return text + extra_topic;
}

// The status is kept as std::system returned it, so the tests only compare it with zero.
struct run_result {
    int status;
    std::string errors;
};

run_result make_index(const help_scratch& dir, const std::string& text) {
    dir.write("in.hlp", text);
    const std::string command = std::string(MAKE_HELP_INDEX) + " " + dir.path_of("in.hlp") + " " +
                                dir.path_of("marvo.hlp") + " " + dir.path_of("marvo.ndx") + " 2>" +
                                dir.path_of("errors.txt");
    // std::system returns after the command has finished, so the redirected error text is complete
    // when it is read below.
    const int status = std::system(command.c_str());
    std::ifstream in(dir.path_of("errors.txt"));
    std::stringstream errors;
    errors << in.rdbuf();
    return {status, errors.str()};
}

TEST(HelpIndexTool, PositionsPointAtEachTopicsFirstTextLine) {
    help_scratch dir;
    ASSERT_EQ(make_index(dir, all_topics()).status, 0);
    // The scratch folder's own open() would write the file first, so the tool's outputs are opened
    // directly. Binary mode keeps the index positions equal to byte offsets.
    auto index = std::unique_ptr<std::FILE, help_scratch::closer>(
        std::fopen(dir.path_of("marvo.ndx").c_str(), "rb"));
    auto text = std::unique_ptr<std::FILE, help_scratch::closer>(
        std::fopen(dir.path_of("marvo.hlp").c_str(), "rb"));
    ASSERT_TRUE(index && text);
    std::array<help_topic, help_max_topics> topics{};
    ASSERT_EQ(load_help_index(index.get(), topics), menu_help_topics.size());
    for (std::size_t i = 0; i < menu_help_topics.size(); ++i) {
        const std::string key(menu_help_topics[i]);
        EXPECT_EQ(std::string(topics[i].key.data()), key + "\n");
        std::array<help_line, help_line_buffers> lines{};
        // One line is expected because the position must lie past the key line; pointing at the
        // key itself would give two.
        const help_page page = read_help_page(text.get(), topics[i].position, lines);
        ASSERT_EQ(page.lines, 1) << key;
        EXPECT_EQ(std::string(lines[0].data()), "About " + key.substr(1));
        EXPECT_TRUE(page.at_end) << key;
    }
}

TEST(HelpIndexTool, RefusesTextTheViewerCannotShow) {
    std::string long_page = "%long\n";
    for (int i = 0; i < 23; ++i)
        long_page += "line\n";
    long_page += "*END*\n";
    // The 26 breaks separate 27 pages, counting the one that holds "last".
    std::string many_pages = "%many\n";
    for (int i = 0; i < 26; ++i)
        many_pages += "page\n.cp\n";
    many_pages += "last\n*END*\n";
    // Seventeen extras bring the total to 26, which counts on nine menu topics. With more of them
    // the text is still over the limit, but with fewer it would no longer be refused for this
    // reason.
    std::string many_topics;
    for (int i = 0; i < 17; ++i)
        many_topics += "%extra" + std::to_string(i) + "\nx\n*END*\n";

    struct bad_case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Each text breaks a rule by a small step where there is a limit: 79 characters against 78, or
    // a key of 24 characters whose line end makes it 25. The missing-topic case cuts off
    // everything before the first "%general", and "%help" must be among what is lost. "%debtor"
    // stands first because a prefix search for "%debt" would stop there.
    const std::vector<bad_case> cases = {
        {"line wider than the viewer", all_topics("%wide\n" + std::string(79, 'w') + "\n*END*\n"),
         "at most 78"},
        {"page of 23 lines", all_topics(long_page), "more than 22 lines"},
        {"topic of 27 pages", all_topics(many_pages), "more than 25 pages"},
        {"26 topics", all_topics(many_topics), "more than 25 topics"},
        {"key line of 25 characters", all_topics("%" + std::string(23, 'k') + "\nx\n*END*\n"),
         "longer than 24"},
        {"menu topic missing", all_topics().substr(all_topics().find("%general")), "%help"},
        {"menu key would find another topic first", "%debtor\nx\n*END*\n" + all_topics(),
         "%debt would show %debtor"},
        {"topic without its end", all_topics("%open\ntext\n"), "no \"*END*\""},
        {"carriage returns", all_topics("%crlf\r\nx\r\n*END*\r\n"), "LF line ends"},
        {"text outside a topic", all_topics("stray\n"), "outside a topic"},
    };
    for (const auto& c : cases) {
        help_scratch dir;
        const run_result r = make_index(dir, c.text);
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.name << ": " << r.errors;
        // A refused text must leave no index behind, so a failed build step cannot pass on a
        // partial one.
        EXPECT_FALSE(std::filesystem::exists(dir.path_of("marvo.ndx"))) << c.name;
    }
}

}  // namespace
