// Reads of outside files that can never wait, and the save that never destroys, exposes or
// unlinks what was saved before.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

// Opens a file for binary reading only when it is a regular file (links followed): a FIFO,
// a folder, a device or a socket counts as a file that cannot be opened, and opening one
// never waits. Null when it cannot be opened; why is then noted (see unopened_files).
file_ptr open_regular_file(const std::string& name);

// Reads at most `limit` bytes of a regular file; nothing when it cannot be opened.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::string& name,
                                                         std::size_t limit);

// Why each file that could not be opened was refused, one line each and each file once
// ("debt.mrv is a directory, not a file"), for the end of the run, once the terminal is
// back, to name on the error output.
const std::vector<std::string>& unopened_files();
void forget_unopened_files();
// Why the last file that could not be opened was refused, in the same words; empty when
// none was. For a caller that reports at once, such as the command line.
const std::string& last_refusal();

// Writes the bytes to a temporary file beside `name` (its name, a dot and six letters or
// digits) and renames it over `name`, so a failure at any point leaves the previous file as
// it was; then syncs the folder, so the new name survives a power loss. Through a symbolic
// link it replaces the link's target and keeps the link. The saved file keeps the old one's
// permission bits (and its group, where it can); a new file gets those any new file would.
// Temporary files left by an earlier save that was cut short are removed first. False when
// anything failed.
bool save_file_atomically(const std::string& name, std::span<const std::uint8_t> bytes);

// A file a command is told to write its output to: saved as above, unless `name` is there
// and is neither a regular file nor a folder (a terminal, /dev/stdout, the pipe a shell's
// >(...) names, a FIFO, a device), which is written into as a shell's > would, never
// replaced; a FIFO waits for its reader. False, with errno, when anything failed.
bool write_output_file(const std::string& name, std::span<const std::uint8_t> bytes);

// Test seam: every fsync of a save goes through this call (the system's fsync by default).
using sync_call = int (*)(int fd);
void set_save_sync(sync_call call);
