// A command's output file is never a file the same run reads, nor one of the program's own
// files: the page of `report -o debt.mrv` would replace the loans it was made from.
#pragma once

#include <string>
#include <vector>

// A file the run reads, and how the refusal names it ("the file --debt reads").
struct read_input {
    std::string file;
    std::string told;
};

// Throws cli_failure (status 1), before anything is written, when `output` is one of
// `inputs` (as the same file, through a link or another name), is one of the program's
// files in `dir`, or is named as one of them (with `own_kinds_allowed`, the registers and
// colour files a dump's text stands for may be written: only the help files are refused
// by name). "-" and an empty name are the standard output.
void refuse_writing_over_inputs(const std::string& output, const std::vector<read_input>& inputs,
                                const std::string& dir, bool own_kinds_allowed = false);
