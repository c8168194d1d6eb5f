// Fresh loans over the fixture every register's screen tests share, with the loan colours.
#pragma once

#include "loans/debt_state.hpp"
#include "register_screens_fixture.hpp"

struct loans_fixture : register_screens_fixture {
    loans_fixture() : register_screens_fixture("dcolors.mrv", dcolors_at_start) { reset_loans(); }

    debt& current() { return dr.debts[static_cast<std::size_t>(cd)]; }
};
