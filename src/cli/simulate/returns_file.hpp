// The returns table a user supplies for bootstrap and history: CSV with the header
// year,stock,bond,cpi (one row a year) or year,month,stock,bond,cpi (one a month), each
// figure the period's per cent. Rows follow one another without a gap or a repeat, which
// catches the usual slips of such tables (a year copied from the one before, a lost row).
#pragma once

#include <string>
#include <string_view>

#include "amort/return_model.hpp"

// The table in the text; a failure that names the file's line and what is wrong in it.
return_table parse_returns_table(std::string_view text, const std::string& file);
