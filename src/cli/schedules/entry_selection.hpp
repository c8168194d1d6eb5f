// Which loans and investments a command-line run takes part in, as the marks of a
// selection list would choose them: by list position (1 to 20) or by name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invest/investment.hpp"
#include "loans/debt.hpp"

// A record's name as the schedules show it (at most 31 characters, ending at its first NUL)
// with its trailing blanks trimmed.
std::string entry_name(const std::array<char, 32>& name);

// What one item of --loans or --investments names: a number from 1 to 20 is a list
// position, anything else a name, as it is typed or as the command line shows it (its
// controls escaped). `names` are the entry names of the register; the answer
// holds every record the item names (record indices from 0), in register order; empty when
// it names none.
std::vector<int> records_named(std::string_view item, const std::vector<std::string>& names);

// The records chosen, in register order and each once. Without items, every record that
// holds something. An item that names no record throws a usage failure that says so;
// `what` names the records ("loan", "investment").
std::vector<int> choose_records(const std::optional<std::vector<std::string>>& items,
                                const std::vector<std::string>& names,
                                const std::vector<bool>& holds_something, const char* what);

std::vector<std::string> debt_names(const debt_register& r);
std::vector<std::string> investment_names(const investment_register& r);

// A loan holds something when it owes an amount; an investment when it has capital, a
// contribution or a matched fund.
std::vector<bool> debts_holding_something(const debt_register& r);
std::vector<bool> investments_holding_something(const investment_register& r);
