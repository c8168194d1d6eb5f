// The loan and investment registers read for the command line, as Load reads them: the
// file's bytes laid over a register at its start values. The file is the register's own
// (debt.mrv, invest.mrv in a folder) or one named by --debt or --invest, and either the
// binary register or a dump's text of it, told apart by its first line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "invest/investment.hpp"
#include "loans/debt.hpp"

// Where a command reads one register from: `file` when it was given, else the register's
// own name in `dir`.
struct register_source {
    std::filesystem::path dir = ".";
    std::string file;
};

// How an explanation names the file a source reads: DIR/debt.mrv, the file given, or the
// standard input for -.
std::string source_file_told(const register_source& source, const char* register_file);

// A register and how many of its records the file held whole (a short file holds fewer).
template <class Register>
struct read_register {
    Register r{};
    std::size_t records = 0;
};

// Throw cli_failure (status 1) with a line that names the file and says what to do when
// it cannot be read, is a text that cannot be read, or is the other register's text.
read_register<debt_register> read_debt_register(const register_source& source);
read_register<investment_register> read_invest_register(const register_source& source);
