// Writes the benchmarks' portfolio as debt.mrv and invest.mrv into a folder, for timing the
// command line as a whole process.
#include <cstdio>
#include <string>

#include "bench_portfolio.hpp"
#include "invest/invest_file.hpp"
#include "loans/debt_file.hpp"
#include "shell/file_io.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_files DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool saved =
        save_file_atomically(dir + "/" + debt_file_name, debt_file_bytes(bench_loans())) &&
        save_file_atomically(dir + "/" + invest_file_name, invest_file_bytes(bench_investments()));
    if (!saved) {
        std::fprintf(stderr, "make_bench_files: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
