// The arithmetic of a chart's axes, apart from its drawing: round ticks and the points a
// long run keeps.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Ticks at round values (1, 2 or 5 times a power of ten) from a tick at or below `low` to
// one at or above `high`, about `wanted` steps apart; a range of nothing gets one step.
std::vector<double> round_ticks(double low, double high, int wanted);

// The points of a series of `count` that a chart draws: all of them up to `most`, else
// evenly thinned to at most `most`, the first and the last always kept.
std::vector<std::size_t> kept_points(std::size_t count, std::size_t most);

// A dollar tick as an axis shows it, in the unit the largest tick calls for: "$0", "$250",
// "$1.5k", "-$2M". `step` is the distance between ticks, so neighbours never read alike.
std::string dollar_tick(double value, double largest, double step);
