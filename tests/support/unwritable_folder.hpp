// A folder that refuses new files and renames for as long as this object lives, for the
// superuser too, so the tests of failed saves run in CI (which runs as root).
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// The folder loses its write bits. The superuser ignores those through one capability,
// which it gives up from its effective set (kept in the permitted set, so it can be taken
// back); the kernel then checks the bits for root as for anyone.
class unwritable_folder {
  public:
    explicit unwritable_folder(std::filesystem::path folder) : folder_(std::move(folder)) {
        before_ = std::filesystem::status(folder_).permissions();
        std::filesystem::permissions(
            folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        dropped_ = set_override(false);
    }
    ~unwritable_folder() {
        if (dropped_)
            set_override(true);
        std::error_code ignored;
        std::filesystem::permissions(folder_, before_, ignored);
    }
    unwritable_folder(const unwritable_folder&) = delete;
    unwritable_folder& operator=(const unwritable_folder&) = delete;

    // True when the folder really refuses a new file from this process (access() would
    // answer for the permitted capabilities, not the effective ones).
    bool holds() const {
        const std::string probe = (folder_ / ".probe").string();
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

  private:
    // Raises or lowers CAP_DAC_OVERRIDE in the effective set; true when it was there.
    static bool set_override(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return false;
        constexpr unsigned bit = 1u << CAP_DAC_OVERRIDE;
        const bool was_on = (data[0].effective & bit) != 0;
        if (on)
            data[0].effective |= data[0].permitted & bit;
        else
            data[0].effective &= ~bit;
        return ::syscall(SYS_capset, &header, data) == 0 && was_on != on;
    }

    std::filesystem::path folder_;
    std::filesystem::perms before_{};
    bool dropped_ = false;
};
