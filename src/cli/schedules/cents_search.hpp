// The search of `marvo solve` over whole cents: the walk is a step function of the amount,
// so the answer is bracketed upwards from a dollar, doubling, and then bisected cent by
// cent; never a secant or Newton's step, which can stop on the wrong step.
#pragma once

#include <cstdint>
#include <functional>

// The forms' largest amount, in cents: the bracket stops there.
constexpr std::int64_t largest_cents = 99999999;

enum class search_end {
    found,         // `cents` meets the goal and one cent less does not
    already_met,   // 0 meets it
    unreachable,   // not even largest_cents meets it
    not_monotone,  // `cents` meets it and the larger `other` does not
};

struct search_answer {
    search_end end = search_end::found;
    std::int64_t cents = 0;
    std::int64_t other = 0;  // not_monotone: the larger amount that fails
};

// The least amount in cents that `meets`, for a goal that more money meets sooner. Whether
// it is so is checked where it matters: one cent above the answer, and the largest amount,
// must meet it too.
search_answer search_cents(const std::function<bool(std::int64_t)>& meets);
