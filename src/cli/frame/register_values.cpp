/*
 * Checks the number fields listed in two tables against a limit each and throws on the first value
 * that fails. A table row ties a field's dump name to a member pointer and a scale; one template
 * walks records and rows together, and the two public overloads pick the table. Entries are taken
 * in order, so the one reported is the lowest-numbered bad entry.
 */
#include "cli/frame/register_values.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <span>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/exact_number.hpp"
#include "cli/frame/shown_name.hpp"

namespace {

// How far a field may go: money a thousand times past the largest any form takes, a
// monthly rate to 1 (1200 % a year, far past the forms' 99.99 %), a share to 100 %. The
// figures a calculator leaves behind (cost, present and future value) may be any finite
// number: the program itself may have put a large one there.
enum class scale { money, monthly_rate, share, any_finite };

constexpr double limit_of(scale s) {
    switch (s) {
        case scale::money:
            return 1e10;
        case scale::monthly_rate:
        case scale::share:
            return 1.0;
        case scale::any_finite:
            break;
    }
    // This is infinity for IEEE doubles, so a finite value is always within it.
    return HUGE_VAL;
}

// The member pointer lets one loop read fields of either record type. A field without a row in its
// table is not checked.
template <class Record>
struct number_field {
    const char* name;  // as the register's dump names it
    double Record::*value;
    scale limit;
};

// Row order decides which bad field of an entry is named: a loan whose rate and cost are both nan
// is reported for its rate.
constexpr std::array<number_field<debt>, 5> debt_numbers{{
    {"amount", &debt::amount, scale::money},
    {"rate", &debt::rate, scale::monthly_rate},
    {"payment", &debt::payment, scale::money},
    {"deductible", &debt::deductible, scale::share},
    {"cost", &debt::cost, scale::any_finite},
}};

constexpr std::array<number_field<investment>, 10> invest_numbers{{
    {"capital", &investment::capital, scale::money},
    {"rate", &investment::rate, scale::monthly_rate},
    {"contribution", &investment::contribution, scale::money},
    {"growth", &investment::growth, scale::share},
    {"matched_fund", &investment::matched_fund, scale::money},
    {"matching", &investment::matching, scale::share},
    {"matching_rate", &investment::matching_rate, scale::monthly_rate},
    {"alt_rate", &investment::alt_rate, scale::monthly_rate},
    {"present_value", &investment::present_value, scale::any_finite},
    {"future_value", &investment::future_value, scale::any_finite},
}};

template <class Record, std::size_t N>
void refuse_in(std::span<const Record> records, const std::array<number_field<Record>, N>& fields,
               const char* entry, const std::string& file) {
    // The whole span is walked; an entry with a blank name is checked like the others.
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (const number_field<Record>& field : fields) {
            const double value = records[i].*field.value;
            // The isfinite test is needed beside the limit: an infinite value in an any_finite
            // field would pass the comparison, since infinity <= infinity holds.
            if (std::isfinite(value) && std::fabs(value) <= limit_of(field.limit))
                continue;
            // The name may fill its array to the last byte with no NUL, so the length is bounded
            // by the array's size.
            const std::string name(records[i].name.data(),
                                   ::strnlen(records[i].name.data(), records[i].name.size()));
            const std::string why = std::isfinite(value)
                                        ? " is " + exact_double(value) + ", beyond " +
                                              exact_double(limit_of(field.limit)) +
                                              ", which no entry of the program comes near"
                                        : " is " + exact_double(value);
            // Entries are counted from 1 for the reader: index 2 is told as "loan 3".
            throw cli_failure{cli_could_not, file + ": " + entry + " " + std::to_string(i + 1) +
                                                 " (" + shown_name(name) + "): its " + field.name +
                                                 why +
                                                 "; mend the entry in the program or in the "
                                                 "register's dump"};
        }
    }
}

}  // namespace

void refuse_absurd_values(const debt_register& loans, const std::string& file) {
    // The span is spelled out because template deduction does not look through the conversion from
    // the register's array.
    refuse_in(std::span<const debt>(loans.debts), debt_numbers, "loan", file);
}

void refuse_absurd_values(const investment_register& invests, const std::string& file) {
    refuse_in(std::span<const investment>(invests.invests), invest_numbers, "investment", file);
}
