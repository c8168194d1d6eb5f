/*
 * Turns what a user types to choose loans or investments into indexes of the register. Names and
 * holds-something flags are listed in register order, so one index means the same entry in all of
 * them. An item is tried as a list position and then as a name, and one that matches nothing is a
 * usage failure.
 */
#include "cli/schedules/entry_selection.hpp"

#include <algorithm>
#include <charconv>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"

std::string entry_name(const std::array<char, 32>& name) {
    // The last of the 32 characters is not looked at, so a name without a terminator gives at most
    // 31.
    const auto end = std::find(name.begin(), name.end() - 1, '\0');
    std::string text(name.begin(), end);
    // For a name that is all blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

namespace {

// The list position an item gives as a number, 1 to 20; nothing when it is not one.
std::optional<int> position_of(std::string_view item, std::size_t count) {
    int position = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), position);
    // The whole item must be the number: "3" is one, while "3a" stops short of the end and is left
    // to be tried as a name.
    if (error != std::errc{} || end != item.data() + item.size() || item.empty() ||
        item.front() == '-' || item.front() == '+')
        return std::nullopt;
    if (position < 1 || position > static_cast<int>(count))
        return std::nullopt;
    return position;
}

}  // namespace

std::vector<int> records_named(std::string_view item, const std::vector<std::string>& names) {
    // A number within the list wins over an entry with that name; with 20 entries "3" gives index
    // 2 and "25" is looked up as a name.
    if (const auto position = position_of(item, names.size()))
        return {*position - 1};
    std::vector<int> records;
    // A name matches as it is typed, or as the command line shows it (escaped).
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == item || shown_name(names[i]) == item)
            records.push_back(static_cast<int>(i));
    return records;
}

std::vector<int> choose_records(const std::optional<std::vector<std::string>>& items,
                                const std::vector<std::string>& names,
                                const std::vector<bool>& holds_something, const char* what) {
    // Flags drop repeats and keep register order: items "3", "1" and "3" give indexes 0 and 2.
    std::vector<bool> chosen(names.size(), false);
    if (!items) {
        chosen = holds_something;
    } else {
        for (const std::string& item : *items) {
            const std::vector<int> named = records_named(item, names);
            if (named.empty())
                throw usage_failure(std::string("no ") + what + " is named '" + shown_name(item) +
                                    "' (give a list position 1 to 20, or a name as it is shown)");
            for (int i : named)
                chosen[static_cast<std::size_t>(i)] = true;
        }
    }
    std::vector<int> records;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i])
            records.push_back(static_cast<int>(i));
    return records;
}

std::vector<std::string> debt_names(const debt_register& r) {
    std::vector<std::string> names;
    for (const debt& d : r.debts)
        names.push_back(entry_name(d.name));
    return names;
}

std::vector<std::string> investment_names(const investment_register& r) {
    std::vector<std::string> names;
    for (const investment& v : r.invests)
        names.push_back(entry_name(v.name));
    return names;
}

std::vector<bool> debts_holding_something(const debt_register& r) {
    std::vector<bool> holds;
    for (const debt& d : r.debts)
        holds.push_back(d.amount != 0.0);
    return holds;
}

std::vector<bool> investments_holding_something(const investment_register& r) {
    std::vector<bool> holds;
    // One of the three amounts is enough, so an entry with a contribution and no capital yet is
    // chosen by default.
    for (const investment& v : r.invests)
        holds.push_back(v.capital != 0.0 || v.contribution != 0.0 || v.matched_fund != 0.0);
    return holds;
}
