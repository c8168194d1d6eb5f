#include "screen/curses_terminal.hpp"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/color_map.hpp"
#include "screen/cp437.hpp"
#include "screen/curses_io.hpp"
#include "screen/grid_diff.hpp"
#include "screen/key_decoder.hpp"

namespace {

// What the signal handlers need to give the terminal back without calling into curses
// (which is not safe inside a handler): the tty modes and the control strings, kept in
// plain memory while the terminal is ours.
struct control_string {
    std::array<char, 256> text{};
    std::size_t length = 0;
    void append(const std::string& s) {
        if (length + s.size() > text.size())
            return;
        std::memcpy(text.data() + length, s.data(), s.size());
        length += s.size();
    }
};

termios shell_modes{};
termios program_modes{};
control_string leave_sequence;  // keypad off, plain attributes, cursor on, main screen
control_string enter_sequence;  // alternate screen, keypad on
volatile std::sig_atomic_t terminal_taken = 0;
volatile std::sig_atomic_t resumed = 0;

void write_all(const control_string& s) {
    std::size_t done = 0;
    while (done < s.length) {
        const ssize_t n = ::write(STDOUT_FILENO, s.text.data() + done, s.length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Sets the tty modes even when the shell has already taken the terminal back (on Ctrl-Z
// it may, before this process gets to it): SIGTTOU held, a background process may.
void set_tty_modes(const termios& modes) {
    sigset_t ttou;
    sigset_t before;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &before);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void give_terminal_back() {
    if (terminal_taken == 0)
        return;
    set_tty_modes(shell_modes);
    write_all(leave_sequence);
}

void take_terminal_again() {
    if (terminal_taken == 0)
        return;
    set_tty_modes(program_modes);
    write_all(enter_sequence);
}

// Fatal signals and crashes: give the terminal back, then die of the signal as if no
// handler had been there (the exit status is the signal's).
void on_fatal_signal(int sig) {
    const int saved = errno;
    give_terminal_back();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    errno = saved;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a waiting read returns, and read_key sees the flag
    sigaction(sig, &sa, nullptr);
}

// Ctrl-Z: give the terminal back and stop; on continuing take it again and ask the
// key loop for a complete redraw.
void on_suspend(int) {
    const int saved = errno;
    give_terminal_back();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    std::raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // the stop happens here
    install(SIGTSTP, on_suspend);
    take_terminal_again();
    resumed = 1;
    errno = saved;
}

void on_continue(int) {
    resumed = 1;
}

constexpr std::array fatal_signals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                      SIGABRT, SIGBUS,  SIGFPE, SIGILL};

// How long one wait for input lasts before the flags set by signals are looked at again.
constexpr int poll_ms = 200;
constexpr int escape_char = 27;

bool locale_is_utf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

struct curses_terminal::impl {
    bool utf8 = false;
    std::array<cell_style, 256> styles{};
    key_decoder decoder;

    cell_grid wanted;         // the grid the kit last asked to show
    cell_grid sent;           // what the terminal shows now
    bool repaint_all = true;  // after start, resize and resume
    bool too_small = false;
    int cursor_shown = -1;  // unknown

    explicit impl(std::chrono::milliseconds escape_delay) : decoder(escape_delay) {}

    void setup_colors() {
        // With NO_COLOR curses is not even asked for colours, or it would send its
        // default pair with every change.
        const char* no_color = std::getenv("NO_COLOR");
        const bool colors_wanted = no_color == nullptr || no_color[0] == '\0';
        const auto support = colors_wanted ? curses_io::start_colors() : curses_io::color_support{};
        const color_mode mode = choose_color_mode(support.colors, support.pairs, no_color);
        if (mode == color_mode::eight)
            curses_io::pin_default_colors_white_on_black();
        for (std::size_t a = 0; a < styles.size(); ++a) {
            styles[a] = style_for(static_cast<attribute>(a), mode);
            if (styles[a].pair > 0)
                curses_io::define_pair(styles[a].pair, styles[a].fg, styles[a].bg);
        }
    }

    void put_cell(int row, int col, const cell& c) {
        const cell_style& s = styles[c.attr];
        if (utf8)
            curses_io::put_wide(row, col, cp437_to_unicode(c.glyph), s);
        else
            curses_io::put_narrow(row, col, cp437_line_piece(c.glyph), cp437_to_ascii(c.glyph), s);
    }

    void show_cursor(const hardware_cursor& cur) {
        const bool visible = cur.visible && cell_grid::inside(cur.row, cur.col);
        if (visible)
            curses_io::place_cursor(cur.row, cur.col);
        const int want = visible ? 1 : 0;
        if (want != cursor_shown) {
            curses_io::set_cursor_visible(visible);
            cursor_shown = want;
        }
    }

    void show_size_notice() {
        curses_io::erase_all();
        char size[64];
        std::snprintf(size, sizeof size, "This terminal is %dx%d.", curses_io::cols(),
                      curses_io::lines());
        const std::array<const char*, 3> notice = {"Marvo needs a terminal of at least 80x25.",
                                                   size, "Please enlarge it."};
        for (std::size_t i = 0; i < notice.size() && static_cast<int>(i) < curses_io::lines(); ++i)
            curses_io::put_text(static_cast<int>(i), 0, notice[i], curses_io::cols());
        curses_io::set_cursor_visible(false);
        cursor_shown = 0;
        curses_io::refresh_screen();
    }

    void present(const cell_grid& grid) {
        wanted = grid;
        if (too_small) {
            show_size_notice();
            return;
        }
        if (repaint_all) {
            // Everything beyond the 80x25 corner of a larger terminal stays blank.
            curses_io::erase_all();
            for (int r = 0; r < screen_rows; ++r) {
                for (int c = 0; c < screen_cols; ++c)
                    put_cell(r, c, grid.at(r, c));
            }
            repaint_all = false;
        } else {
            for (const cell_span& span : changed_spans(sent, grid)) {
                for (int c = span.first; c <= span.last; ++c)
                    put_cell(span.row, c, grid.at(span.row, c));
            }
        }
        sent = grid;
        show_cursor(grid.cursor);
        curses_io::refresh_screen();
    }

    // The whole screen again: after a resize, or after the terminal was given back while
    // the program was stopped and others drew on it.
    void redraw_completely() {
        too_small = curses_io::lines() < screen_rows || curses_io::cols() < screen_cols;
        repaint_all = true;
        cursor_shown = -1;
        curses_io::force_repaint();
        present(wanted);
    }

    void after_resume() {
        winsize ws{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
            (ws.ws_row != curses_io::lines() || ws.ws_col != curses_io::cols()))
            curses_io::resize(ws.ws_row, ws.ws_col);
        redraw_completely();
    }

    int wait_for(bool escape_from_curses) const {
        if (escape_from_curses)
            return 0;  // only what curses already holds can still belong to the Escape
        const auto d = decoder.deadline();
        if (!d)
            return poll_ms;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *d - std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<int>(std::clamp<long long>(left.count(), 0, poll_ms));
    }

    key read_key() {
        bool escape_from_curses = false;
        for (;;) {
            if (resumed != 0) {
                resumed = 0;
                after_resume();
            }
            if (const auto k = decoder.next())
                return *k;
            int code = 0;
            const auto kind = curses_io::read_input(wait_for(escape_from_curses), code);
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            switch (kind) {
                case curses_io::input_kind::none:
                    if (escape_from_curses)
                        decoder.flush();  // curses has waited its Escape delay already
                    else
                        decoder.poll(now);
                    escape_from_curses = false;
                    break;
                case curses_io::input_kind::resize:
                    redraw_completely();
                    break;
                case curses_io::input_kind::function_key:
                case curses_io::input_kind::character: {
                    const terminal_input in{kind == curses_io::input_kind::function_key, code};
                    // Curses hands over an Escape only after its own delay, or when what
                    // follows matched none of the keys it knows; then the rest is waiting.
                    escape_from_curses = !in.function_key && in.code == escape_char;
                    decoder.feed(in, now);
                    break;
                }
            }
        }
    }
};

curses_terminal::curses_terminal() = default;

curses_terminal::~curses_terminal() {
    stop();
}

bool curses_terminal::start() {
    if (impl_)
        return true;
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0)
        return false;
    // Before curses starts, or wide characters come out garbled.
    std::setlocale(LC_ALL, "");
    if (::tcgetattr(STDIN_FILENO, &shell_modes) != 0)
        return false;
    if (!curses_io::open_screen())
        return false;
    impl_ = std::make_unique<impl>(std::chrono::milliseconds{curses_io::escape_delay_ms()});
    impl_->utf8 = locale_is_utf8();
    impl_->setup_colors();
    ::tcgetattr(STDIN_FILENO, &program_modes);

    leave_sequence = {};
    enter_sequence = {};
    for (const char* cap : {"rmkx", "sgr0", "cnorm", "rmcup"})
        leave_sequence.append(curses_io::capability(cap));
    for (const char* cap : {"smcup", "smkx"})
        enter_sequence.append(curses_io::capability(cap));
    terminal_taken = 1;
    for (int sig : fatal_signals)
        install(sig, on_fatal_signal);
    install(SIGTSTP, on_suspend);
    install(SIGCONT, on_continue);

    impl_->too_small = curses_io::lines() < screen_rows || curses_io::cols() < screen_cols;
    return true;
}

void curses_terminal::stop() {
    if (!impl_)
        return;
    terminal_taken = 0;
    for (int sig : fatal_signals)
        std::signal(sig, SIG_DFL);
    std::signal(SIGTSTP, SIG_DFL);
    std::signal(SIGCONT, SIG_DFL);
    curses_io::close_screen();
    impl_.reset();
}

void curses_terminal::present(const cell_grid& grid) {
    if (impl_)
        impl_->present(grid);
}

void curses_terminal::beep() {
    if (impl_)
        curses_io::ring_bell();
}

key curses_terminal::read_key() {
    if (!impl_)
        return keys::escape;
    return impl_->read_key();
}
