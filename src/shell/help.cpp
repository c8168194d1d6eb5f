#include "shell/help.hpp"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "screen/kit.hpp"
#include "screen/window.hpp"
#include "shell/file_io.hpp"
#include "shell/help_files.hpp"

namespace {

// The viewer's program-wide state: prepared once, loaded once, the text kept open.
struct help_state {
    bool ready = false;
    std::array<help_topic, help_max_topics> topics{};
    std::size_t topic_count = 0;
    std::array<help_line, help_line_buffers> lines{};
    file_ptr file;
};

help_state help;

constexpr int viewer_attr = 23;  // white on blue, text and border
constexpr int prompt_row = 22;
constexpr std::string_view end_prompt =
    " End of help, PgUp for previous screen, any other key to continue...";
constexpr std::string_view more_prompt =
    " Esc to quit help, PgUp for previous screen, any other key to continue...";

// The starts of the pages on the way from the topic's first page to the one shown. When a
// topic runs longer than the history holds, the first page and the latest ones are kept.
class page_history {
  public:
    explicit page_history(long first) { starts_[0] = first; }
    long current() const { return starts_[depth_ - 1]; }
    void forward(long next) {
        if (depth_ == starts_.size()) {
            for (std::size_t i = 1; i + 1 < depth_; ++i)
                starts_[i] = starts_[i + 1];
            --depth_;
        }
        starts_[depth_++] = next;
    }
    // False on the first page, where there is nothing to go back to.
    bool back() {
        if (depth_ == 1)
            return false;
        --depth_;
        return true;
    }

  private:
    std::array<long, help_max_pages> starts_{};
    std::size_t depth_ = 1;
};

void show_page(window* w, const help_page& page) {
    wn_clr(w);
    for (int i = 0; i < page.lines; ++i) {
        wn_puts(w, i, 0, help.lines[static_cast<std::size_t>(i)].data());
    }
    wn_putsa(w, prompt_row, 0, page.at_end ? end_prompt : more_prompt, viewer_attr | 0x08);
}

void help_show(window* w, long position) {
    page_history history(position);
    for (;;) {
        const help_page page = read_help_page(help.file.get(), history.current(), help.lines);
        show_page(w, page);
        const key k = kit_read_key();
        if (k.scan == scan::escape)
            return;
        if (k.scan == scan::pgup) {
            if (!history.back())
                return;
            continue;
        }
        if (page.at_end)
            return;
        history.forward(page.next);
    }
}

// The stores are fixed tables, so preparing cannot run short of memory; preparing again
// keeps what is already loaded.
std::int16_t prepare() {
    help.ready = true;
    return 1;
}

std::int16_t load(const std::string& base) {
    if (!help.ready)
        return 0;
    help.file.reset();
    help.topic_count = 0;
    file_ptr index = open_regular_file(base + ".ndx");
    if (!index) {
        kit_console_write("Can't find index file\n");
        kit_console_write("Press any key to continue...");
        kit_read_key();
        return 0;
    }
    help.topic_count = load_help_index(index.get(), help.topics);
    index.reset();
    help.file = open_regular_file(base + ".hlp");
    return help.file ? 1 : 0;
}

std::int16_t show_topic(std::string_view requested) {
    const hardware_cursor cursor = kit_cursor();
    window* w = wn_open(page_bordered, 0, 0, 78, 23, viewer_attr, viewer_attr);
    if (w == nullptr)
        return 0;
    wn_wrap(w, 0);
    wn_sync(w, 0);
    wn_locate(w, 0, 0);
    auto leave = [&](std::int16_t result) {
        wn_close(w);
        kit_set_cursor(cursor);
        return result;
    };
    if (!help.ready)
        return leave(0);

    // Without the text file no topic can be shown, whatever the index promised.
    const help_topic* topic =
        help.file ? find_help_topic(std::span(help.topics).first(help.topic_count), requested)
                  : nullptr;
    if (topic != nullptr) {
        help_show(w, topic->position);
        return leave(1);
    }
    const std::string key(requested);
    wn_printf(w, " Sorry... No info on %s\n", key.c_str());
    wn_printf(w, " Press any key to continue...");
    kit_read_key();
    return leave(0);
}

}  // namespace

std::int16_t help_request(const char* arg) {
    if (arg == nullptr)
        return 0;
    const std::string_view request(arg);
    if (request == "@")
        return prepare();
    if (request.starts_with('%'))
        return show_topic(request);
    return load(std::string(request));
}

std::int16_t help_start(const char* base) {
    const std::int16_t prepared = help_request("@");
    if (prepared == 0)
        return 0;
    return help_request(base);
}

void reset_help() {
    help = help_state{};
}
