// Runs the real marvo binary with arguments, as a user's shell would, and collects what it
// printed and its exit status.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

struct marvo_run {
    int status = -1;
    std::string out;
    std::string err;
};

namespace run_marvo_detail {
inline std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}
}  // namespace run_marvo_detail

// `binary` with `args` in the folder `cwd`, standard input from /dev/null. stderr is read
// into a temporary file so that neither pipe can fill up while the other is drained.
inline marvo_run run_marvo(const std::string& binary, const std::vector<std::string>& args,
                           const std::filesystem::path& cwd,
                           const std::vector<std::string>& env = {}) {
    int out_pipe[2];
    if (::pipe(out_pipe) != 0)
        return {};
    const std::filesystem::path err_file =
        std::filesystem::temp_directory_path() / ("marvo_err_" + std::to_string(::getpid()));
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out_pipe[1], 1);
        const int err_fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err_fd, 2);
        const int null_fd = ::open("/dev/null", O_RDONLY);
        ::dup2(null_fd, 0);
        ::close(out_pipe[0]);
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        for (const std::string& setting : env)
            ::putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    marvo_run result;
    result.out = run_marvo_detail::drain(out_pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const int err_fd = ::open(err_file.c_str(), O_RDONLY);
    if (err_fd >= 0)
        result.err = run_marvo_detail::drain(err_fd);
    std::filesystem::remove(err_file);
    return result;
}
