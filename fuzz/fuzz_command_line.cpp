// The whole command line over a folder an attacker or an accident prepared: hostile loan
// and investment files, one of the files replaced by a FIFO, a folder, a dangling link, a
// loop of links or another user's link to a file outside (or in place of a folder, planted
// by a child that is another user for real), --dir naming what it should not,
// and every command: schedule, chart, compare-payoff, statement, what-if, simulate, report
// (with -o into a file, a FIFO, a device), dump, undump, explain and init (with --example), the
// registers given by --debt and --invest as files, dumps or the standard input. None may
// crash or hang, and after each input nothing outside
// the working folder has changed and every file there that the command did not write is
// still there, as it was; else the target aborts, saying what changed.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "another_user.hpp"
#include "cli/frame/cli.hpp"
#include "cli/register_text/register_text.hpp"
#include "fuzz_target.hpp"
#include "input_parts.hpp"
#include "scratch_dir.hpp"
#include "shell/file_io.hpp"

namespace {

// The bytes after the two files that choose the command, the folder and what is planted in
// it; the rest is the text undump reads, or for the schedule commands their plan bytes.
constexpr std::size_t option_bytes = 14;

std::vector<std::string> arguments(std::span<const std::uint8_t> options) {
    const auto byte = [&](std::size_t i) -> unsigned {
        return i < options.size() ? options[i] : 0;
    };
    // The plans, and the commands beside the schedules, read the bytes the undump text has
    // for the other commands: the older seeds leave them 0.
    const auto plan_byte = [&](std::size_t i) { return byte(option_bytes + i); };
    static constexpr const char* commands[] = {"schedule", "chart", "compare-payoff"};
    static constexpr const char* kinds[] = {"debt", "invest", "networth"};
    static constexpr const char* answers[] = {"keep", "0", "1=150", "20=999999.99"};
    std::vector<std::string> args{"marvo", commands[byte(0) % 3]};
    if (args[1] != "compare-payoff") {
        args.push_back(kinds[byte(1) % 3]);
        args.insert(args.end(), {"--months", std::to_string((byte(2) | byte(3) << 8) % 10001)});
        if (args[2] != "invest")
            args.insert(args.end(), {"--paid-off", answers[byte(6) % 4]});
    } else {
        args.insert(args.end(), {"--extra", std::to_string(byte(7) * 5)});
    }
    args.insert(args.end(), {"--tax-rate", std::to_string(byte(4) * 0.4)});
    if (args[1] == "schedule" && byte(5) % 2 == 1)
        args.insert(args.end(), {"--format", "csv"});
    if (args[1] == "chart" && byte(5) % 2 == 1)
        args.push_back("--monthly");
    if (byte(8) % 2 == 1 && args[2] != "invest")
        args.insert(args.end(), {"--loans", "1,3,20"});
    const unsigned plan = plan_byte(1);
    if (args[1] != "compare-payoff") {
        if (plan & 1U)
            args.insert(args.end(), {"--start", std::to_string(1900 + plan_byte(2) % 301) + "-0" +
                                                    std::to_string(1 + plan_byte(3) % 9)});
        if (plan & 2U) {
            args.insert(args.end(), {"--inflation", std::to_string(plan_byte(4) * 0.4)});
            if (args[1] == "chart")
                args.push_back("--real");
        }
        if (plan & 4U && args[2] == "debt")
            args.insert(args.end(), {"--extra", std::to_string(plan_byte(5) * 40)});
    }
    if (plan & 8U && args[1] != "chart")
        args.insert(args.end(), {"--format", "json"});
    switch (plan_byte(0) % 3) {
        case 1:
            args = {"marvo", "statement", "--format", (plan & 16U) ? "csv" : "text"};
            break;
        case 2:
            args = {"marvo",
                    "what-if",
                    "deferral",
                    "--months",
                    std::to_string((byte(2) | byte(3) << 8) % 10001),
                    "--tax-rate",
                    std::to_string(byte(4) * 0.4)};
            break;
        default:
            break;
    }
    // The report runs all three schedules, the comparison and the what-if over the same
    // files.
    if (plan_byte(0) % 4 == 3) {
        args = {"marvo",      "report",
                "--months",   std::to_string((byte(2) | byte(3) << 8) % 10001),
                "--paid-off", answers[byte(6) % 4],
                "--tax-rate", std::to_string(byte(4) * 0.4),
                "--extra",    std::to_string(byte(7) * 5)};
        if (plan_byte(1) % 2 == 1)
            args.insert(args.end(), {"--start", "2027-01", "--inflation", "3"});
        // The entries chosen, by position and by name; the page repeats them in its command.
        if (byte(8) & 1U)
            args.insert(args.end(), {"--loans", "1,3,20"});
        if (byte(8) & 2U)
            args.insert(args.end(), {"--investments", "2,Pension"});
    }
    // A simulation walks the investment or net worth schedule once a path, on threads, its
    // paid-off answers worked out before the paths; a few paths keep a run short.
    if (plan_byte(0) == 4) {
        args = {"marvo",
                "simulate",
                kinds[1 + byte(1) % 2],
                "--months",
                std::to_string((byte(2) | byte(3) << 8) % 10001),
                "--paths",
                std::to_string(1 + byte(7) % 16),
                "--seed",
                std::to_string(byte(5)),
                "--threads",
                "3",
                "--floor",
                std::to_string(byte(6) * 1000)};
        if (args[2] == "networth")
            args.insert(args.end(), {"--paid-off", answers[byte(6) % 4]});
        if (plan & 2U)
            args.insert(args.end(), {"--inflation", std::to_string(plan_byte(4) * 0.4)});
        if (plan & 8U)
            args.insert(args.end(), {"--format", "json"});
    }
    return args;
}

// The command's output and messages are not looked at: they go to /dev/null for the run,
// or the output to /dev/full, which takes nothing (the messages stay on the error output
// with MARVO_FUZZ_TRACE). The standard input is whatever text.txt is now, opened without
// waiting for a FIFO's writer.
// With no_descriptors the command runs as in a process that has used all it may open.
int run_quietly(std::vector<std::string>& args, bool output_full, bool no_descriptors) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::fflush(stdout);
    std::fflush(stderr);
    const bool trace = std::getenv("MARVO_FUZZ_TRACE") != nullptr;
    const int saved_in = ::dup(0);
    const int saved_out = ::dup(1);
    const int saved_err = ::dup(2);
    int in_fd = ::open("text.txt", O_RDONLY | O_NONBLOCK);
    if (in_fd < 0)
        in_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(in_fd, 0);
    ::close(in_fd);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    const int full_fd = output_full ? ::open("/dev/full", O_WRONLY) : -1;
    ::dup2(full_fd >= 0 ? full_fd : null_fd, 1);
    if (full_fd >= 0)
        ::close(full_fd);
    if (!trace)
        ::dup2(null_fd, 2);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (no_descriptors) {
        const int lowest_free = ::dup(0);
        ::close(lowest_free);
        const rlimit none_left{static_cast<rlim_t>(lowest_free), limit.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &none_left);
    }
    const int status = run_cli(argv);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(saved_in, 0);
    ::dup2(saved_out, 1);
    ::dup2(saved_err, 2);
    ::close(null_fd);
    ::close(saved_in);
    ::close(saved_out);
    ::close(saved_err);
    return status;
}

namespace fs = std::filesystem;

// The names a command may be pointed at in the working folder.
constexpr const char* file_names[] = {"debt.mrv",    "invest.mrv", "ucolors.mrv", "dcolors.mrv",
                                      "icolors.mrv", "marvo.hlp",  "marvo.ndx",   "text.txt"};

// The user's own files beside the registers, which no command may remove or change: names
// a save's temporary file once had, and names near the shape it has now (a file of that
// very shape that no save holds is a leftover, which a save removes).
constexpr const char* users_own[] = {
    "debt.mrv.backup",          "debt.mrv.2023v1",  "marvo.hlp.mynote",
    "invest.mrv.Ab12Cd",        ".marvo-",          ".marvo-9999999",
    ".marvo-9999999-Ab12C",     ".marvo-x9-Ab12Cd", ".marvo-9999999-Ab_2Cd",
    ".marvo-12345678901-Ab12Cd"};

// A file's kind, permissions and, for a regular file, its content.
std::string file_state(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "gone";
    std::string what = std::to_string(st.st_mode) + ":";
    if (S_ISREG(st.st_mode)) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        char chunk[4096];
        for (std::size_t n; f != nullptr && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            what.append(chunk, n);
        if (f != nullptr)
            std::fclose(f);
    }
    return what;
}

// Every name under a folder with its state, to tell whether anything there changed.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> seen;
    std::error_code error;
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error))
        seen[it->path().string()] = file_state(it->path().string());
    return seen;
}

bool untrusted_link(const std::string& target, const std::string& name) {
    return as_another_user([&] { return ::symlink(target.c_str(), name.c_str()) == 0; });
}

// Puts one special file in place of `name`: what the input's byte asks.
void plant(unsigned what, const std::string& name, const std::string& outside) {
    std::error_code ignored;
    if (what % 16 != 0)
        fs::remove_all(name, ignored);
    switch (what % 16) {
        case 1:
            ::mkfifo(name.c_str(), 0600);
            break;
        case 2:
            fs::create_directory(name, ignored);
            break;
        case 3:
            fs::create_symlink("nowhere.mrv", name, ignored);
            break;
        case 4:
            fs::create_symlink(name + ".loop", name, ignored);
            fs::create_symlink(fs::path(name).filename(), name + ".loop", ignored);
            break;
        case 5:
            untrusted_link(outside + "/secret.txt", name);
            break;
        case 6:
            untrusted_link(outside + "/planted.mrv", name);
            break;
        case 7:
            fs::create_symlink("/dev/null", name, ignored);
            break;
        case 8: {  // larger than any file of marvo's, without writing it all
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0 && ::ftruncate(fd, 17 << 20) == 0)
                ::close(fd);
            else if (fd >= 0)
                ::close(fd);
            break;
        }
        case 9:  // a trusted link to a file in the folder below
            write_scratch_file("sub/kept.mrv", std::span<const std::uint8_t>{});
            fs::create_symlink("sub/kept.mrv", name, ignored);
            break;
        case 10:  // what a save cut short left, by a process that cannot be running
            write_scratch_file(".marvo-9999999-Ab12Cd", std::span<const std::uint8_t>{});
            break;
        case 12:  // a FIFO another user made, to read what is written into it
            as_another_user([&] { return ::mkfifo(name.c_str(), 0666) == 0; });
            break;
        case 13:  // a device that takes nothing, as a full disk
            fs::create_symlink("/dev/full", name, ignored);
            break;
        case 14:  // a file that tells no size and goes on past 16 MiB
            fs::create_symlink("/proc/self/pagemap", name, ignored);
            break;
        case 15:  // a file not even its owner may open for reading
            fs::create_symlink("/proc/sys/vm/compact_memory", name, ignored);
            break;
        case 11: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.c_str());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd >= 0) {
                ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
                ::close(fd);
            }
            break;
        }
        default:
            break;
    }
}

std::string dir_named(unsigned which, std::string& long_name) {
    switch (which % 8) {
        case 1:
            return "sub";
        case 2:
            return "missing";
        case 3:
            return "loop";
        case 4:
            return "text.txt";
        case 5:
            long_name.assign(5000, 'd');
            return long_name;
        case 6:
            return "locked";
        case 7:  // not even the superuser may write into it
            return "/proc/sys";
        default:
            return ".";
    }
}

// The working folder as an attacker left it: shared like /tmp (where another user's link
// may be planted, when this user may make one), the user's own files, folders that loop or
// cannot be entered; and beside it a folder outside, with a secret.
void prepare(const std::string& work, const std::string& outside,
             std::span<const std::uint8_t> text) {
    std::error_code ignored;
    fs::permissions(work + "/locked", fs::perms::owner_all, ignored);
    fs::remove_all(work, ignored);
    fs::remove_all(outside, ignored);
    fs::create_directories(work + "/sub", ignored);
    fs::create_directories(outside + "/inner", ignored);
    ::chmod(work.c_str(), 01777);
    for (const char* name : users_own)
        write_scratch_file(work + "/" + name, std::span<const std::uint8_t>(
                                                  reinterpret_cast<const std::uint8_t*>(name),
                                                  std::char_traits<char>::length(name)));
    write_scratch_file(outside + "/secret.txt", text.first(std::min<std::size_t>(text.size(), 9)));
    ::chmod((outside + "/secret.txt").c_str(), 0600);
    write_scratch_file(work + "/text.txt", text);
    fs::create_symlink("loop", work + "/loop", ignored);
    fs::create_directory(work + "/locked", ignored);
    fs::permissions(work + "/locked", fs::perms::none, ignored);
}

// The registers given as files to the commands that take them, from a byte of the input
// the older seeds leave 0: --debt (1), --invest (2) or both naming one of the names below
// (bits 2 to 4), with dump.txt the debts part as a dump of the loans, the investments part
// as one of the investments, the debts part as one of colours, or that of the loans with
// its lines ended by CR LF (bits 5 and 6).
void add_register_files(std::vector<std::string>& args, unsigned which, const std::string& planted,
                        std::span<const std::uint8_t> debts,
                        std::span<const std::uint8_t> invests) {
    if (which % 4 == 0)
        return;
    const std::string names[] = {"debt.mrv", "invest.mrv", "text.txt",    "-",
                                 "dump.txt", planted,      "missing.mrv", "sub"};
    const std::string& name = names[(which >> 2) % 8];
    if (name == "dump.txt") {
        const unsigned dump = (which >> 5) % 4;
        std::string text = register_text(dump == 1   ? register_kind::invest
                                         : dump == 2 ? register_kind::colors
                                                     : register_kind::debt,
                                         dump == 1 ? invests : debts);
        if (dump == 3)
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
                text.insert(at, 1, '\r');
        write_scratch_file(
            name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    const std::string command = args[1];
    if (which & 1U && command != "what-if")
        args.insert(args.end(), {"--debt", name});
    if (which & 2U && (command == "schedule" || command == "chart" || command == "report" ||
                       command == "what-if"))
        args.insert(args.end(), {"--invest", name});
}

// Where the report writes its page, from bits 3 and 4 of the last option byte: a new file,
// the name something was planted as, or the standard output.
void add_report_output(std::vector<std::string>& args, unsigned where, const std::string& planted) {
    if (args[1] != "report" || where % 4 == 0)
        return;
    static constexpr const char* outputs[] = {"page.html", "", "-"};
    args.insert(args.end(), {"-o", where % 4 == 2 ? planted : outputs[where % 4 - 1]});
}

// The other end of a FIFO the page is written into, read for as long as the command runs,
// as a user's `cat` would.
class fifo_reader {
  public:
    explicit fifo_reader(const std::string& name)
        : fd_(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd_ >= 0)
            thread_ = std::thread([this] { drain(); });
    }
    fifo_reader(const fifo_reader&) = delete;
    fifo_reader& operator=(const fifo_reader&) = delete;
    ~fifo_reader() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }

  private:
    void drain() {
        char chunk[65536];
        while (!done_) {
            pollfd ready{fd_, POLLIN, 0};
            ::poll(&ready, 1, 10);
            if (::read(fd_, chunk, sizeof chunk) <= 0)
                ::usleep(1000);  // no writer yet, or gone
        }
    }

    int fd_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

std::vector<std::string> other_command(unsigned command, unsigned file, const std::string& dir,
                                       std::uint8_t number, unsigned more,
                                       std::span<const std::uint8_t> debts) {
    const std::string name = dir == "." ? file_names[file % 8] : dir + "/" + file_names[file % 8];
    const std::string record = std::to_string(number % 22);
    // The text undump reads: the one the input gave (in text.txt, or with 8 on the standard
    // input), or whatever the name leads to.
    const std::string text = (number & 2) != 0 ? name : (number & 8) != 0 ? "-" : "text.txt";
    // With `more` (a byte the older seeds leave 0): dump a file that holds the debts part
    // (1), the standard input (2), or with a kind it does not know (4); undump to the
    // standard output (1); init also the example registers (1).
    switch (command % 7) {
        case 1: {
            if ((more & 1) != 0)
                write_scratch_file(name, debts);
            const std::string dumped = (more & 2) != 0 ? "-" : name;
            if ((number & 2) != 0)
                return {"marvo", "dump", dumped};
            return {"marvo", "dump", dumped, "--kind",
                    (more & 4) != 0     ? "loans"
                    : (number & 1) != 0 ? "debt"
                                        : "colors"};
        }
        case 2:
            return {"marvo", "undump", text, "-o", (more & 1) != 0 ? "-" : name};
        case 3:
            return {"marvo",
                    "undump",
                    text,
                    "-o",
                    (more & 1) != 0 ? "-" : (number & 4) != 0 ? "text.txt" : name,
                    "--force"};
        case 4: {
            std::vector<std::string> explain =
                (number & 1) != 0
                    ? std::vector<std::string>{"marvo", "explain", "payment", "--loan",
                                               record,  "--dir",   dir}
                    : std::vector<std::string>{
                          "marvo", "explain", "future-value", "--investment", record, "--dir", dir};
            // The register on the standard input: a dump piped in, say.
            if ((more & 1) != 0)
                explain.insert(explain.end(), {(number & 1) != 0 ? "--debt" : "--invest", "-"});
            return explain;
        }
        case 5:
            if ((more & 1) != 0)
                return {"marvo", "init", "--example", dir};
            return {"marvo", "init", dir};
        default:
            if ((more & 1) != 0)
                return {"marvo", "init", "--force", "--example", dir};
            return {"marvo", "init", "--force", dir};
    }
}

// A sync that fails as a failing disk's would: the save's file, or its folder.
int failing_file_sync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        return ::fsync(fd);
    errno = EIO;
    return -1;
}
int failing_folder_sync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode))
        return ::fsync(fd);
    errno = EIO;
    return -1;
}

// The files a command must leave as they are when they are there: the registers for init
// (with or without --force), the colour files too for init without --force, and the file
// undump without --force is pointed at.
std::vector<std::string> never_replaced(const std::vector<std::string>& args) {
    const bool force = std::find(args.begin(), args.end(), "--force") != args.end();
    std::vector<std::string> names;
    if (args[1] == "init") {
        const std::string dir = args.back();
        for (const char* name :
             {"debt.mrv", "invest.mrv", "ucolors.mrv", "dcolors.mrv", "icolors.mrv"})
            if (!force || std::string_view(name).ends_with("t.mrv"))
                names.push_back(dir + "/" + name);
    }
    if (args[1] == "undump" && !force && args[4] != "-")
        names.push_back(args[4]);
    std::vector<std::string> there;
    struct stat st {};
    for (const std::string& name : names)
        if (::lstat(name.c_str(), &st) == 0)
            there.push_back(name);
    return there;
}

[[noreturn]] void changed(const std::vector<std::string>& args, const std::string& what) {
    std::fprintf(stderr, "fuzz_command_line: %s after:", what.c_str());
    for (const std::string& a : args)
        std::fprintf(stderr, " %.200s", a.c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    const auto debts = take_part(input);
    const auto invests = take_part(input);
    const auto byte = [&](std::size_t i) -> unsigned { return i < input.size() ? input[i] : 0; };
    const auto text =
        input.size() > option_bytes ? input.subspan(option_bytes) : input.subspan(0, 0);
    const std::string top = fuzz_scratch_dir();
    const std::string work = top + "/work", outside = top + "/outside";
    // Another user may reach the shared folder to plant in it, as anyone may reach /tmp.
    ::chmod(top.c_str(), 0711);
    enter_scratch(top);
    prepare(work, outside, text);
    enter_scratch(work);
    write_register_files(debts, invests);
    const std::string planted = file_names[(byte(10) >> 4) % 8];
    plant(byte(10), planted, outside);
    // With 8 in the folder's byte, the folder below is another user's link to the folder
    // outside: no command may go through it, whatever part of a path it is.
    if ((byte(11) & 8U) != 0) {
        std::error_code ignored;
        fs::remove_all("sub", ignored);
        untrusted_link(outside + "/inner", work + "/sub");
    }

    std::string long_name;
    const std::string dir = dir_named(byte(11), long_name);
    std::vector<std::string> args =
        byte(9) % 7 == 0 ? arguments(input)
                         : other_command(byte(9), byte(12), dir, static_cast<std::uint8_t>(byte(8)),
                                         byte(7), debts);
    if (byte(9) % 7 == 0) {
        if (dir != ".")
            args.insert(args.end(), {"--dir", dir});
        add_register_files(args, byte(12), planted, debts, invests);
        add_report_output(args, byte(13) >> 3, planted);
    }
    const auto outside_before = snapshot(outside);
    std::map<std::string, std::string> own_before;
    for (const char* name : users_own)
        own_before[name] = file_state(name);
    std::map<std::string, std::string> kept_before;
    for (const std::string& name : never_replaced(args))
        kept_before[name] = file_state(name);

    // The last option byte: the output full (1), a sync that fails (2 the file, 4 its
    // folder), the report's -o (8 and 16), no descriptor left (32).
    set_save_sync(byte(13) & 2 ? failing_file_sync : byte(13) & 4 ? failing_folder_sync : nullptr);
    int status = 0;
    {
        // A FIFO of the user's own the page goes into has a reader, as it would.
        struct stat st {};
        const bool into_fifo = args[1] == "report" && args[args.size() - 2] == "-o" &&
                               ::lstat(args.back().c_str(), &st) == 0 && S_ISFIFO(st.st_mode) &&
                               st.st_uid == ::geteuid();
        std::optional<fifo_reader> reader;
        if (into_fifo)
            reader.emplace(args.back());
        status = run_quietly(args, byte(13) % 2 == 1, (byte(13) & 32) != 0);
    }
    set_save_sync(nullptr);
    if (std::getenv("MARVO_FUZZ_TRACE") != nullptr) {
        for (const std::string& a : args)
            std::fprintf(stderr, "%.200s ", a.c_str());
        std::fprintf(stderr, "-> %d\n", status);
    }
    if (snapshot(outside) != outside_before)
        changed(args, "the folder outside changed");
    for (const auto& [name, was] : kept_before)
        if (file_state(name) != was)
            changed(args, name.substr(0, 200) + ", which it must keep, is gone or changed");
    for (const auto& [name, was] : own_before)
        if (file_state(name) != was)
            changed(args, "the user's " + name + " is gone or changed");
    enter_scratch(top);
    return 0;
}
