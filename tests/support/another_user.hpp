// Work done for real by a second user: a forked child that becomes an unprivileged uid
// (when the tests run as the superuser), and the kernel's own guard for links in shared
// folders turned off for as long as a test needs it, where the machine allows.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

// The uid the second user has: nobody's, which owns nothing of the test's.
constexpr uid_t second_user = 65534;

// Whether this process may become another user (it runs as the superuser).
inline bool can_be_another_user() {
    return ::geteuid() == 0;
}

// Runs `work` as the second user in a child; true when the child could switch and `work`
// returned true.
inline bool as_another_user(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setresgid(second_user, second_user, second_user) == 0 &&
                        ::setresuid(second_user, second_user, second_user) == 0 && work();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// fs.protected_symlinks at 0 while this lives, and as it was afterwards: marvo must hold
// without the kernel's help. Where the setting cannot be written the test runs as it is.
class kernel_link_guard_off {
  public:
    kernel_link_guard_off() {
        std::ifstream in(path_);
        std::getline(in, before_);
        if (!before_.empty())
            changed_ = write("0");
    }
    ~kernel_link_guard_off() {
        if (changed_)
            write(before_);
    }
    kernel_link_guard_off(const kernel_link_guard_off&) = delete;
    kernel_link_guard_off& operator=(const kernel_link_guard_off&) = delete;

  private:
    bool write(const std::string& value) const {
        std::ofstream out(path_);
        out << value << '\n';
        out.flush();
        return static_cast<bool>(out);
    }

    static constexpr const char* path_ = "/proc/sys/fs/protected_symlinks";
    std::string before_;
    bool changed_ = false;
};
