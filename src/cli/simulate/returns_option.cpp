/*
 * Checks the options that say where simulated returns come from and what each investment follows.
 * read_returns_choice splits the source at its colon, then either fills a lognormal model or
 * reads, parses and digests a table file. read_stock_shares needs the method chosen there, because
 * shares have a meaning only for a table, and gives one share per working investment. Malformed
 * options throw usage_failure, while a file that cannot be used throws cli_failure.
 */
#include "cli/simulate/returns_option.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/simulate/returns_file.hpp"
#include "cli/simulate/sha256.hpp"
#include "shell/file_io.hpp"

namespace {

// Far more than a century of months: a file larger is not a returns table.
constexpr std::size_t largest_table = 4U << 20;

// Takes the whole text or nothing: empty text, trailing characters, infinities and NaN all give no
// value, so callers have only the range left to check.
std::optional<double> number_in(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string read_table_file(const std::string& name) {
    // An error here counts as "not a folder", so a missing file goes on to the read below, whose
    // refusal is the one reported.
    std::error_code ignored;
    if (std::filesystem::is_directory(name, ignored))
        throw cli_failure{cli_could_not,
                          shown_name(name) + " is a folder; name a returns table's CSV file"};
    // Asks for one byte past the limit, so that a file of exactly 4 MiB can be told from a larger
    // one without reading all of the latter.
    auto read = read_file_bytes(name, largest_table + 1);
    if (!read)
        throw cli_failure{cli_could_not, last_refusal()};
    if (read->size() > largest_table)
        throw cli_failure{cli_could_not,
                          shown_name(name) + " is larger than 4 MiB: not a returns table"};
    return {read->begin(), read->end()};
}

[[noreturn]] void bad_returns(const std::string& text) {
    throw usage_failure("--returns " + shown_name(text) +
                        " is not a source: give lognormal:SD, bootstrap:FILE[,block=N] or "
                        "history:FILE");
}

// stock, bond or MIX% as the share of stocks, 1, 0 or MIX / 100.
double stock_share(const std::string& follows, const std::string& item) {
    if (follows == "stock")
        return 1.0;
    if (follows == "bond")
        return 0.0;
    const std::string_view mix = follows;
    // The sign is required: "60%" gives 0.6, while "60" gives no value and ends in the usage
    // failure.
    const std::optional<double> per_cent =
        mix.ends_with('%') ? number_in(mix.substr(0, mix.size() - 1)) : std::nullopt;
    if (per_cent && *per_cent >= 0.0 && *per_cent <= 100.0)
        return *per_cent / 100.0;
    throw usage_failure("--asset " + shown_name(item) +
                        ": follow stock, bond or MIX%, a per cent of stocks 0 to 100");
}

}  // namespace

returns_choice read_returns_choice(const std::string& text,
                                   const std::optional<double>& correlation) {
    returns_choice choice;
    // The first colon ends the kind, so a file name may hold further ones: "history:a:b.csv" names
    // the file a:b.csv.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        bad_returns(text);
    const std::string kind = text.substr(0, colon);
    std::string rest = text.substr(colon + 1);
    if (kind == "lognormal") {
        const std::optional<double> sd = number_in(rest);
        if (!sd || *sd < 0.0 || *sd > 100.0)
            throw usage_failure("--returns lognormal:" + shown_name(rest) +
                                ": the standard deviation is a yearly per cent, 0 to 100");
        if (correlation && (*correlation < 0.0 || *correlation > 1.0))
            throw usage_failure("--correlation is outside 0 to 1");
        choice.model.yearly_sd_percent = *sd;
        choice.model.correlation = correlation.value_or(1.0);
        char shown[64];
        // %g gives one spelling however the number was typed: 15 and 15.0 both become
        // lognormal:15.
        std::snprintf(shown, sizeof shown, "lognormal:%g", *sd);
        choice.source = shown;
        return choice;
    }
    if (kind != "bootstrap" && kind != "history")
        bad_returns(text);
    // Refused rather than ignored, even when it is 1, the value lognormal returns would use by
    // default.
    if (correlation)
        throw usage_failure(
            "--correlation is for lognormal returns: a table's rows keep their own");
    choice.model.method = kind == "history" ? return_method::history : return_method::bootstrap;
    // Searched from the end, so only the last ",block=" counts; the 7 below is its length.
    const std::size_t block = rest.rfind(",block=");
    if (block != std::string::npos) {
        if (kind == "history")
            throw usage_failure("--returns history:FILE replays whole windows: it takes no block");
        const std::optional<double> years = number_in(std::string_view(rest).substr(block + 7));
        // The value is read as a double, so 2.5 has to be refused here before the cast would cut
        // it to 2.
        if (!years || *years < 1.0 || *years > 100.0 || *years != std::floor(*years))
            throw usage_failure(
                "--returns bootstrap: the block is a whole number of years, 1 to 100");
        choice.model.block_years = static_cast<int>(*years);
        // Leaves the file name alone: "t.csv,block=3" becomes "t.csv".
        rest.erase(block);
    }
    if (rest.empty())
        bad_returns(text);
    const std::string bytes = read_table_file(rest);
    choice.model.table = parse_returns_table(bytes, rest);
    // Taken from the same bytes that were parsed, not from a second read, so the digest names the
    // very table in use.
    choice.sha256 = sha256_hex(bytes);
    choice.source = kind + ":" + shown_name(rest);
    // Stated even when no block was typed, so the source shows the length the model holds.
    if (choice.model.method == return_method::bootstrap)
        choice.source += ",block=" + std::to_string(choice.model.block_years);
    return choice;
}

std::vector<double> read_stock_shares(const std::vector<std::string>& items,
                                      const schedule_input& input, std::span<const int> positions,
                                      return_method method) {
    // last_invest is an index, so the count is one more. Investments that no item names keep 1.0,
    // all stocks.
    std::vector<double> shares(static_cast<std::size_t>(input.last_invest + 1), 1.0);
    if (!items.empty() && method == return_method::lognormal)
        throw usage_failure(
            "--asset chooses a column of a returns table: give --returns bootstrap:FILE or "
            "history:FILE");
    // The names at the investments' places in the register, so that an item names them
    // as --investments does.
    std::vector<std::string> names(amort_entry_count);
    // Positions count from 1 and the vector from 0: an investment at position 3 has its name in
    // names[2]. Places without a working investment stay empty.
    for (std::size_t e = 0; e < shares.size(); ++e)
        names[static_cast<std::size_t>(positions[e] - 1)] = entry_name(input.invests[e].name);
    for (const std::string& item : items) {
        // The last equals sign divides the item, so a name may contain one: "a=b=bond" gives the
        // name a=b.
        const std::size_t equals = item.rfind('=');
        if (equals == std::string::npos)
            throw usage_failure(
                "--asset " + shown_name(item) +
                ": give NAME=stock, NAME=bond or NAME=MIX% (the per cent of stocks)");
        const std::string name = item.substr(0, equals);
        const std::string follows = item.substr(equals + 1);
        const double share = stock_share(follows, item);
        bool found = false;
        // Records count from 0, so record 2 is position 3. One item may set several investments,
        // and when two items reach the same one, the later wins.
        for (const int record : records_named(name, names))
            for (std::size_t e = 0; e < shares.size(); ++e)
                if (positions[e] == record + 1) {
                    shares[e] = share;
                    found = true;
                }
        // Also reached when the name picks a register place that no working investment holds.
        if (!found)
            throw usage_failure("--asset " + shown_name(item) +
                                ": no investment taking part is named " + shown_name(name));
    }
    return shares;
}
