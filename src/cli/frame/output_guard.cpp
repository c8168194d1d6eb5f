/*
 * Stops a run whose output path leads to a file that must survive. The path is compared by device
 * and inode with the run's inputs, then with the program's own files in the folder, and last its
 * bare name is judged. The first match throws, so the call belongs before the output is opened.
 */
#include "cli/frame/output_guard.hpp"

#include <sys/stat.h>

#include "cli/frame/cli_command.hpp"
#include "shell/file_links.hpp"
#include "shell/program_file_names.hpp"

namespace {

// A failed stat on either path gives false, so an output not yet created passes here. stat follows
// links, so a link matches its target.
bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

[[noreturn]] void refuse(const std::string& output, const std::string& what) {
    throw cli_failure{cli_could_not,
                      output + " is " + what + ": it is not written over; give -o another file"};
}

}  // namespace

void refuse_writing_over_inputs(const std::string& output, const std::vector<read_input>& inputs,
                                const std::string& dir, bool own_kinds_allowed) {
    if (output.empty() || output == "-")
        return;
    for (const read_input& input : inputs)
        if (input.file != "-" && same_file(output, input.file))
            refuse(output, input.told);
    for (const program_file& file : program_file_kinds) {
        const std::string own = dir == "." ? file.name : dir + "/" + file.name;
        const bool help = std::string_view(file.what).starts_with("the help");
        if ((help || !own_kinds_allowed) && same_file(output, own))
            refuse(output, (output == own ? "" : own + ", ") + file.what);
    }
    // The name alone is enough here, which catches a file that does not exist yet or lies in
    // another folder.
    if (const program_file* named = program_file_named(base_of(output)))
        if (!own_kinds_allowed || std::string_view(named->what).starts_with("the help"))
            refuse(output, std::string("named as ") + named->what);
}
