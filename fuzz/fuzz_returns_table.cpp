// A returns table over hostile input: any text is read or refused with a message, never
// crashes; a table that reads holds rows one period apart with per cents a path can earn,
// and bootstrap and history paths drawn from it stay finite.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "amort/return_model.hpp"
#include "cli/frame/cli_command.hpp"
#include "cli/simulate/returns_file.hpp"
#include "fuzz_target.hpp"

namespace {

void check_paths(const return_table& table) {
    const int months =
        static_cast<int>(std::min<std::size_t>(table.rows.size(), 5)) * (table.monthly ? 1 : 12);
    for (const return_method method : {return_method::bootstrap, return_method::history}) {
        return_model model;
        model.method = method;
        model.table = table;
        model.block_years = 2;
        const std::vector<double> rates{0.004, 0.001}, shares{1.0, 0.4};
        const return_paths paths(model, rates, shares, months, 3);
        path_months out;
        paths.fill(0, out);
        for (const double r : out.returns)
            if (!std::isfinite(r) || r <= -1.0)
                std::abort();
        for (const double p : out.prices)
            if (!std::isfinite(p) || p <= 0.0)
                std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    return_table table;
    try {
        table = parse_returns_table(text, "fuzz.csv");
    } catch (const cli_failure& failure) {
        if (failure.status != cli_could_not || failure.message.empty())
            std::abort();
        return 0;
    }
    if (table.rows.empty())
        std::abort();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const return_row& row = table.rows[r];
        if (!(row.stock > -100.0 && row.bond > -100.0 && row.cpi > -100.0))
            std::abort();
        if (r > 0) {
            const return_row& before = table.rows[r - 1];
            if (row.year * 12 + row.month !=
                before.year * 12 + before.month + (table.monthly ? 1 : 12))
                std::abort();
        }
    }
    check_paths(table);
    return 0;
}
