// The command line's schedules, charts, payoff comparison, statements, what-ifs and report
// over a loan file and an investment file of any bytes, with options taken from the rest of
// the input (in range or not): none may crash, hang or read out of bounds.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "cli/frame/cli.hpp"
#include "fuzz_target.hpp"
#include "input_parts.hpp"
#include "scratch_dir.hpp"

namespace {

std::vector<std::string> arguments(std::span<const std::uint8_t> options) {
    const auto byte = [&](std::size_t i) -> unsigned {
        return i < options.size() ? options[i] : 0;
    };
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
    // The plans, and the commands beside the schedules, from bytes the older seeds leave 0.
    const unsigned plan = byte(10);
    if (args[1] != "compare-payoff") {
        if (plan & 1U)
            args.insert(args.end(), {"--start", std::to_string(1900 + byte(11) % 301) + "-0" +
                                                    std::to_string(1 + byte(12) % 9)});
        if (plan & 2U) {
            args.insert(args.end(), {"--inflation", std::to_string(byte(13) * 0.4)});
            if (args[1] == "chart")
                args.push_back("--real");
        }
        if (plan & 4U && args[2] == "debt")
            args.insert(args.end(), {"--extra", std::to_string(byte(14) * 40)});
    }
    if (plan & 8U && args[1] != "chart")
        args.insert(args.end(), {"--format", "json"});
    switch (byte(9) % 3) {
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
    // files; chosen by a byte past those of the other commands, so that their seeds keep
    // what they reach.
    if (byte(9) % 4 == 3) {
        args = {"marvo",      "report",
                "--months",   std::to_string((byte(2) | byte(3) << 8) % 10001),
                "--paid-off", answers[byte(6) % 4],
                "--tax-rate", std::to_string(byte(4) * 0.4),
                "--extra",    std::to_string(byte(7) * 5)};
        if (byte(10) % 2 == 1)
            args.insert(args.end(), {"--start", "2027-01", "--inflation", "3"});
    }
    return args;
}

// The command's output is not looked at: it goes to /dev/null for the run.
int run_quietly(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 1);
    const int status = run_cli(argv);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(null_fd);
    ::close(saved);
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    const auto debts = take_part(input);
    const auto invests = take_part(input);
    fuzz_scratch_dir();
    write_register_files(debts, invests);
    std::vector<std::string> args = arguments(input);
    const int status = run_quietly(args);
    if (std::getenv("MARVO_FUZZ_TRACE") != nullptr) {
        for (const std::string& a : args)
            std::fprintf(stderr, "%s ", a.c_str());
        std::fprintf(stderr, "-> %d\n", status);
    }
    return 0;
}
