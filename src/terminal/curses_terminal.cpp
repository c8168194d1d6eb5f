#include "terminal/curses_terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "screen/kit.hpp"
#include "terminal/color_map.hpp"
#include "terminal/curses_io.hpp"
#include "terminal/frame_writer.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/locale_line_pieces.hpp"
#include "terminal/terminal_repair.hpp"
#include "terminal/user_locale.hpp"

namespace {

// The steady clock's reading (what std::chrono::steady_clock gives), taken here: the C++
// library's own function lies far from the screens' code, and the first key would map
// its pages for one call.
std::chrono::steady_clock::duration steady_now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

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
// Keypad off, plain attributes, the default character set, cursor on, main screen (or,
// without one, the cursor on the terminal's last row).
control_string leave_sequence;
control_string enter_sequence;  // alternate screen, keypad on
volatile std::sig_atomic_t terminal_taken = 0;
volatile std::sig_atomic_t resumed = 0;
volatile std::sig_atomic_t resized = 0;
// The handlers write a byte here, so that a wait for a key ends at once: a signal that
// comes just before the wait begins is not lost.
std::array<int, 2> wake_pipe = {-1, -1};

void wake_key_loop() {
    if (wake_pipe[1] < 0)
        return;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &byte, 1);  // full: awake already
}

// Plain write(2) to the terminal, safe in a signal handler.
void write_bytes(const char* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

void write_all(const control_string& s) {
    write_bytes(s.text.data(), s.length);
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

// Signals that end the program: give the terminal back, then die of the signal as if no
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
    wake_key_loop();
    errno = saved;
}

// Also after a stop no handler saw (SIGSTOP): the shell may have set its own tty modes
// and drawn on the screen meanwhile.
void on_continue(int) {
    const int saved = errno;
    if (terminal_taken != 0)
        set_tty_modes(program_modes);
    resumed = 1;
    wake_key_loop();
    errno = saved;
}

void on_resize(int) {
    const int saved = errno;
    resized = 1;
    wake_key_loop();
    errno = saved;
}

// Every signal whose default is to end the process, so that none ends it with the
// terminal still in the program's modes and on its screen.
std::vector<int> ending_signals() {
    std::vector<int> sigs = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,
                             SIGFPE,  SIGILL,    SIGTRAP, SIGSYS,  SIGUSR1, SIGUSR2, SIGPIPE,
                             SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO};
#ifdef SIGPWR
    sigs.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
    sigs.push_back(SIGSTKFLT);
#endif
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        sigs.push_back(sig);
    return sigs;
}

// The signals handed to on_fatal_signal, so that stop can give them their defaults back.
// One ignored when the program started (nohup's SIGHUP) stays ignored.
std::vector<int> handled_signals;

void install_fatal_handlers() {
    handled_signals.clear();
    for (int sig : ending_signals()) {
        struct sigaction before {};
        if (sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        install(sig, on_fatal_signal);
        handled_signals.push_back(sig);
    }
}

bool open_wake_pipe() {
    if (wake_pipe[0] >= 0)
        return true;
    return ::pipe2(wake_pipe.data(), O_NONBLOCK | O_CLOEXEC) == 0;
}

void close_wake_pipe() {
    for (int& fd : wake_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// Blocks until the terminal has input or a handler has woken the key loop, or until
// timeout_ms has passed (-1: no limit). False when the terminal has hung up.
bool wait_for_input(int timeout_ms) {
    std::array<pollfd, 2> fds = {pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{wake_pipe[0], POLLIN, 0}};
    if (::poll(fds.data(), fds.size(), timeout_ms) <= 0)
        return true;  // the time is up, or a signal came: the loop looks at its flags
    if ((fds[1].revents & POLLIN) != 0) {
        std::array<char, 64> drain{};
        while (::read(wake_pipe[0], drain.data(), drain.size()) > 0) {
        }
    }
    // A hung-up terminal reads as ready with nothing to read: no key will ever come.
    return (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

constexpr int escape_char = 27;
// Ctrl-L, which redraws the screen in every full-screen program.
bool is_redraw_key(key k) {
    constexpr std::uint8_t ctrl_l = 'L' - '@';
    return k.ch == ctrl_l && k.scan == key_for_char('l').scan;
}

bool locale_is_utf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void send(const std::string& bytes) {
    write_bytes(bytes.data(), bytes.size());
}

// The terminal's entry, as the repairs read it.
std::string entry_string(const char* name) {
    return curses_io::capability(name);
}

}  // namespace

struct curses_terminal::impl {
    key_decoder decoder;
    std::optional<frame_writer> writer;
    std::string bell;
    std::string repair;      // for Ctrl-L, at the terminal's size
    bool alternate = false;  // the entry has a screen of the program's own

    cell_grid wanted;  // the grid the kit last asked to show
    bool too_small = false;
    int rows = 0;
    int columns = 0;

    explicit impl(std::chrono::milliseconds escape_delay) : decoder(escape_delay) {}

    void setup_writer(bool utf8) {
        // NO_COLOR asks for monochrome whatever the terminal offers.
        const char* no_color = std::getenv("NO_COLOR");
        const bool colors_wanted = no_color == nullptr || no_color[0] == '\0';
        const color_mode mode =
            choose_color_mode(colors_wanted ? curses_io::color_count() : 0, no_color);
        const bool can_dim = !curses_io::capability("dim").empty();
        std::array<cell_style, 256> styles{};
        for (std::size_t a = 0; a < styles.size(); ++a)
            styles[a] = style_for(static_cast<attribute>(a), mode, can_dim);
        terminal_strings strings = curses_io::strings_for_frames();
        if (!utf8)
            keep_line_pieces_the_locale_shows(strings.line_drawing, locale_byte);
        writer.emplace(std::move(strings), styles, utf8, mode != color_mode::mono);
        bell = curses_io::capability("bel");
    }

    void show_size_notice() {
        char size[64];
        std::snprintf(size, sizeof size, "This terminal is %dx%d.", columns, rows);
        const std::array<std::string, 4> notice = {"Marvo needs a terminal of at least 80x25.",
                                                   size, "Keys are ignored until it is 80x25.",
                                                   "Please enlarge it."};
        const auto shown = std::min<std::size_t>(notice.size(), static_cast<std::size_t>(rows));
        send(writer->notice(std::span(notice).first(shown), columns));
    }

    void present(const cell_grid& grid) {
        wanted = grid;
        if (too_small)
            show_size_notice();
        else
            send(writer->update(grid));
    }

    // The whole screen again: after a resize, after Ctrl-L, or after the terminal was
    // given back while the program was stopped and others drew on it. Everything beyond
    // the 80x25 corner of a larger terminal is left blank by the clear.
    void redraw_completely() {
        too_small = rows < screen_rows || columns < screen_cols;
        writer->forget();
        present(wanted);
    }

    // The size the terminal has now (curses is not told: it draws nothing).
    void follow_terminal_size() {
        winsize ws{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            rows = ws.ws_row;
            columns = ws.ws_col;
        } else if (rows == 0) {
            rows = curses_io::lines();
            columns = curses_io::cols();
        }
        writer->terminal_size(rows, columns);
        repair = repair_sequence(entry_string, curses_io::capability("csr", 0, rows - 1));
        set_signal_strings();
    }

    // Without a screen of its own, the program leaves the shell its prompt on the last
    // row of the terminal as it is now, not as it was at the start.
    std::string way_to_last_row() const {
        return alternate ? std::string() : curses_io::capability("cup", rows - 1, 0);
    }

    // Built outside the handlers, which only send them; no handler runs meanwhile.
    void set_signal_strings() const {
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &before);
        leave_sequence = {};
        enter_sequence = {};
        for (const char* cap : {"rmkx", "sgr0"})
            leave_sequence.append(curses_io::capability(cap));
        leave_sequence.append(character_set_back(entry_string));
        for (const char* cap : {"cnorm", "rmcup"})
            leave_sequence.append(curses_io::capability(cap));
        leave_sequence.append(way_to_last_row());
        for (const char* cap : {"smcup", "smkx"})
            enter_sequence.append(curses_io::capability(cap));
        sigprocmask(SIG_SETMASK, &before, nullptr);
    }

    void handle_signal_flags() {
        if (resumed == 0 && resized == 0)
            return;
        resumed = 0;
        resized = 0;
        follow_terminal_size();
        redraw_completely();
    }

    // How long the next wait may last: until a pending Escape's delay is over, or
    // without a limit while nothing is pending.
    int wait_ms() const {
        const auto d = decoder.deadline();
        if (!d)
            return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*d - steady_now());
        return static_cast<int>(std::max<long long>(left.count(), 0) + 1);
    }

    // The next key the program is to see: Ctrl-L is the terminal's own, and while the
    // size notice covers the screen the keys typed are dropped, unseen screens unchanged.
    std::optional<key> next_key() {
        while (const auto k = decoder.next()) {
            if (is_redraw_key(*k)) {
                send(repair);
                redraw_completely();
            } else if (!too_small)
                return k;
        }
        return std::nullopt;
    }

    key read_key() {
        bool escape_from_curses = false;
        for (;;) {
            handle_signal_flags();
            if (const auto k = next_key())
                return *k;
            int code = 0;
            const auto kind = curses_io::read_input(0, code);
            const auto now = steady_now();
            if (kind == curses_io::input_kind::character ||
                kind == curses_io::input_kind::function_key) {
                const terminal_input in{kind == curses_io::input_kind::function_key, code};
                // Curses hands over an Escape only after its own delay, or when what
                // follows matched none of the keys it knows; then the rest is waiting.
                escape_from_curses = !in.function_key && in.code == escape_char;
                decoder.feed(in, now);
                continue;
            }
            if (kind == curses_io::input_kind::resize)
                continue;  // curses' own word of a resize the handler has seen already
            if (escape_from_curses) {
                decoder.flush();  // curses has waited its Escape delay already
                escape_from_curses = false;
                continue;
            }
            if (!wait_for_input(wait_ms()))
                hang_up();
            decoder.poll(steady_now());
        }
    }

    // The terminal is gone: end as its hangup signal would, or, where that is ignored,
    // as a run whose user went away.
    [[noreturn]] static void hang_up() {
        std::raise(SIGHUP);
        throw program_exit{128 + SIGHUP, {}};
    }
};

curses_terminal::curses_terminal() = default;

curses_terminal::~curses_terminal() {
    stop();
}

std::string curses_terminal::start() {
    if (impl_)
        return {};
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0)
        return "needs an interactive terminal";
    const char* term_name = std::getenv("TERM");
    const std::string shown_name = term_name != nullptr ? term_name : "";
    switch (shown_name.empty() ? curses_io::terminal_fit::unknown_type
                               : curses_io::check_terminal(term_name)) {
        case curses_io::terminal_fit::unknown_type:
            return "unknown terminal type \"" + shown_name +
                   "\" (set TERM to your terminal's name)";
        case curses_io::terminal_fit::cannot_address:
            return "terminal type \"" + shown_name +
                   "\" cannot position the cursor (set TERM to your terminal's name)";
        case curses_io::terminal_fit::usable:
            break;
    }
    // Before curses starts, or wide characters come out garbled.
    follow_user_locale();
    if (::tcgetattr(STDIN_FILENO, &shell_modes) != 0 || !open_wake_pipe())
        return "needs an interactive terminal";
    if (!curses_io::open_screen(extra_key_sequences()))
        return "needs an interactive terminal";
    impl_ = std::make_unique<impl>(std::chrono::milliseconds{curses_io::escape_delay_ms()});
    impl_->setup_writer(locale_is_utf8());
    impl_->alternate = !curses_io::capability("smcup").empty();
    impl_->follow_terminal_size();
    ::tcgetattr(STDIN_FILENO, &program_modes);
    terminal_taken = 1;
    install_fatal_handlers();
    install(SIGTSTP, on_suspend);
    install(SIGCONT, on_continue);
    install(SIGWINCH, on_resize);

    impl_->too_small = impl_->rows < screen_rows || impl_->columns < screen_cols;
    return {};
}

void curses_terminal::stop() {
    if (!impl_)
        return;
    terminal_taken = 0;
    for (int sig : handled_signals)
        std::signal(sig, SIG_DFL);
    handled_signals.clear();
    for (int sig : {SIGTSTP, SIGCONT, SIGWINCH})
        std::signal(sig, SIG_DFL);
    send(impl_->writer->leave() + character_set_back(entry_string));
    const std::string last_row = impl_->way_to_last_row();
    curses_io::close_screen();
    send(last_row);
    close_wake_pipe();
    impl_.reset();
}

void curses_terminal::present(const cell_grid& grid) {
    if (impl_)
        impl_->present(grid);
}

void curses_terminal::beep() {
    if (impl_)
        send(impl_->bell);
}

key curses_terminal::read_key() {
    if (!impl_)
        return keys::escape;
    return impl_->read_key();
}
