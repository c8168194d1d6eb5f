// Reads of outside files that can never wait nor fill the memory, and the save that never
// destroys, exposes or unlinks what was saved before, nor writes outside its folder.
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

// No file of marvo's comes near this; a larger one is refused unread.
constexpr std::size_t largest_outside_file = std::size_t{1} << 24;

// Opens a file for binary reading only when it is a regular file: a FIFO, a folder, a
// device or a socket counts as a file that cannot be opened, and is never opened itself,
// so that opening one never waits. Links are followed where they may be trusted (see
// file_links.hpp), and what is read is the file that was checked, whatever is renamed
// meanwhile. Null when it cannot be opened; why is then noted (see unopened_files).
file_ptr open_regular_file(const std::string& name);

// Reads at most `limit` bytes of a regular file; nothing when it cannot be opened.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const std::string& name,
                                                         std::size_t limit);

// As read_file_bytes, but a file that cannot be opened is not noted anywhere: for a look
// ahead at a file the run may never need.
std::optional<std::vector<std::uint8_t>> read_file_bytes_unnoted(const std::string& name,
                                                                 std::size_t limit);

// Reads the whole of a regular file; nothing when it cannot be opened or holds more than
// `largest_outside_file` bytes.
std::optional<std::vector<std::uint8_t>> read_whole_file(const std::string& name);
// Reads the standard input to its end, but never more than `limit` + 1 bytes (more than
// `limit`: the stream goes on past it); nothing when it cannot be read, with why in
// last_refusal.
std::optional<std::vector<std::uint8_t>> read_standard_input(std::size_t limit);

// Why each file that could not be opened or saved was refused, one line each and each file
// once ("debt.mrv is a directory, not a file"), for the end of the run, once the terminal
// is back, to name on the error output.
const std::vector<std::string>& unopened_files();
void forget_unopened_files();
// Why the last file that could not be opened was refused, in the same words; empty when
// none was. For a caller that reports at once, such as the command line.
const std::string& last_refusal();
// Whether that refusal was for a file that is not there at all.
bool last_refusal_was_absence();
// Takes the last refusal back from the list, for a caller that answered it otherwise.
void forget_last_refusal();

// Writes the bytes to a temporary file in the folder of the file replaced (a name no user
// file has: a dot, the program's name and its process id) and renames it over the file, so
// a failure at any point leaves the previous file as it was; then syncs the folder, so the
// new name survives a power loss. Through a symbolic link that may be followed it replaces
// the link's target and keeps the link; through any other it writes nothing. What is
// replaced must be a regular file. The saved file keeps the old one's permission bits (and
// its owner and group, where it can); a new file gets those any new file would. A file this
// user may not write is not replaced ("read-only"), as a shell's > would not write it.
// Each save holds a lock on its temporary file for the file's whole life; temporary files
// that no save holds (left by a program killed meanwhile) are removed first, those of a
// save still under way, in any pid namespace, are left to it. False when anything failed,
// with why in last_save_failure.
// With save_mode::keep_existing a file that is there by the time of the rename (even one
// that appeared after the caller looked) is never replaced: the save fails with EEXIST.
enum class save_mode { replace, keep_existing };
bool save_file_atomically(const std::string& name, std::span<const std::uint8_t> bytes,
                          save_mode mode = save_mode::replace);

// Why the last save failed, one line naming the file ("cannot write debt.mrv: ...").
const std::string& last_save_failure();
// Whether the last save that failed put its new file in place all the same (only the
// folder's sync failed, so the new name may not survive a power loss).
bool last_save_in_place();

// A file a command is told to write its output to: saved as above, unless `name` is there
// and is neither a regular file nor a folder (a terminal, /dev/stdout, the pipe a shell's
// >(...) names, a FIFO, a device), which is written into as a shell's > would, never
// replaced; a FIFO waits for its reader. False, with errno, when anything failed.
bool write_output_file(const std::string& name, std::span<const std::uint8_t> bytes);

// Writes every byte to the descriptor, through interrupted writes; false with errno set when
// a write failed (ENOSPC for one that wrote nothing).
bool write_all(int fd, std::span<const std::uint8_t> bytes);

// Test seam: every fsync of a save goes through this call (the system's fsync by default).
using sync_call = int (*)(int fd);
void set_save_sync(sync_call call);
