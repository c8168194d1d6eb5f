/*
 * Binds calculators' ids to the functions that run their screens, and finds a binding by its id.
 * The lookup compares the text exactly, and an id with no entry gives a null pointer, which the
 * caller has to test before running anything.
 */
#include "app/calculator_screens.hpp"

#include <array>

#include "invest/invest_calculators.hpp"
#include "loans/loan_calculators.hpp"

namespace {

constexpr std::array screens{
    calculator_screen{"payment", calc_loan_payment},
    calculator_screen{"duration", calc_loan_duration},
    calculator_screen{"payoff", calc_loan_payoff},
    calculator_screen{"cost", calc_loan_cost},
    calculator_screen{"compound-rate", calc_compound_rate},
    calculator_screen{"future-value", calc_future_value},
    calculator_screen{"fv-of-deposits", calc_fv_of_deposits},
    calculator_screen{"deposits-for-fv", calc_deposits_for_fv},
    calculator_screen{"present-value", calc_present_value},
    calculator_screen{"pv-of-payments", calc_pv_of_payments},
    calculator_screen{"withdrawals", calc_withdrawals},
    calculator_screen{"shrinking-fund", calc_shrinking_fund},
};

}  // namespace

// The span looks at a table with static storage, so it stays valid for the whole run.
std::span<const calculator_screen> calculator_screens() {
    return screens;
}

const calculator_screen* screen_of_calculator(std::string_view id) {
    for (const calculator_screen& screen : screens)
        if (id == screen.id)
            return &screen;
    return nullptr;
}
