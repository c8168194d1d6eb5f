// Build step: checks the help text and writes the index the viewer finds its topics by,
// so the byte positions in the index always match the text they point into.
//
// The help text is a series of topics. A topic starts with a line holding just its key
// ("%debt"), which the index points past, so the viewer never shows it; then come its
// pages, separated by ".cp" lines, and a "*END*" line ends it. Between topics only blank
// lines may stand.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/help_files.hpp"
#include "shell/help_topics.hpp"

namespace {

constexpr std::size_t widest_line = 78;  // the viewer's window is 78 columns wide
constexpr std::size_t longest_key_line = help_key_size - 1;

struct topic {
    std::string key;
    std::size_t position = 0;
};

struct checker {
    std::string file;
    int errors = 0;

    void fail(std::size_t line, const std::string& what) {
        std::fprintf(stderr, "%s:%zu: error: %s\n", file.c_str(), line, what.c_str());
        ++errors;
    }
};

bool printable(std::string_view line) {
    for (char c : line) {
        if (c < ' ' || c > '~')
            return false;
    }
    return true;
}

std::vector<topic> check_text(const std::string& text, checker& check) {
    std::vector<topic> topics;
    bool in_topic = false;
    std::size_t page_lines = 0;
    std::size_t pages = 0;
    std::size_t line_no = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            check.fail(line_no + 1, "the last line has no line end");
            break;
        }
        const std::string_view line(text.data() + pos, end - pos);
        const std::size_t next = end + 1;
        ++line_no;
        if (!printable(line)) {
            check.fail(line_no, "only printable ASCII characters and LF line ends are allowed");
        }
        if (line.size() > widest_line) {
            check.fail(line_no, "line of " + std::to_string(line.size()) +
                                    " characters; the viewer shows at most 78");
        }
        if (!in_topic) {
            if (line.starts_with('%')) {
                if (line.size() + 1 > longest_key_line) {
                    check.fail(line_no, "topic key longer than 24 characters with its line end");
                }
                topics.push_back({std::string(line), next});
                in_topic = true;
                page_lines = 0;
                pages = 1;
            } else if (!line.empty()) {
                check.fail(line_no, "text outside a topic (a topic starts with a \"%key\" line)");
            }
        } else if (line.starts_with(".cp") || line.starts_with("*END*")) {
            if (page_lines == 0)
                check.fail(line_no, "empty page");
            if (line.starts_with("*END*")) {
                in_topic = false;
            } else if (++pages == help_max_pages + 1) {
                check.fail(line_no, "topic " + topics.back().key + " has more than 25 pages");
            }
            page_lines = 0;
        } else if (++page_lines == static_cast<std::size_t>(help_page_rows) + 1) {
            check.fail(line_no, "page of more than 22 lines");
        }
        pos = next;
    }
    if (in_topic)
        check.fail(line_no, "topic " + topics.back().key + " has no \"*END*\" line");
    if (topics.size() > help_max_topics) {
        check.fail(line_no, "more than 25 topics; the viewer reads only the first 25");
    }
    for (std::string_view wanted : menu_help_topics) {
        // The viewer takes the first key that begins with the one asked for.
        const topic* found = nullptr;
        for (const topic& t : topics) {
            if (t.key.starts_with(wanted)) {
                found = &t;
                break;
            }
        }
        if (found == nullptr) {
            check.fail(line_no,
                       "the menus ask for topic " + std::string(wanted) + ", which is missing");
        } else if (found->key != wanted) {
            check.fail(line_no, "topic " + std::string(wanted) + " would show " + found->key);
        }
    }
    return topics;
}

bool write_file(const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: make_help_index HELP_TEXT OUT_HELP_TEXT OUT_INDEX\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_help_index: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    checker check{argv[1]};
    const std::vector<topic> topics = check_text(text, check);
    if (check.errors > 0) {
        std::fprintf(stderr, "make_help_index: %d error(s) in %s; no index written\n", check.errors,
                     argv[1]);
        return 1;
    }
    std::ostringstream index;
    for (const topic& t : topics)
        index << t.key << '\n' << t.position << '\n';
    if (!write_file(argv[2], text) || !write_file(argv[3], index.str())) {
        std::perror("make_help_index");
        return 1;
    }
    return 0;
}
