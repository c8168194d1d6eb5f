// The simulations' random numbers, written here so that a seed gives the same draws with
// every compiler and C++ library: xoshiro256** seeded through splitmix64, the conversion
// to doubles and the normal transform. The standard's distributions are not used: their
// results differ from one library to the next.
#pragma once

#include <array>
#include <cstdint>

// splitmix64: one step of the generator the xoshiro authors recommend for seeding.
std::uint64_t splitmix64(std::uint64_t& state);

// xoshiro256** 1.0 (Blackman and Vigna).
class xoshiro256ss {
  public:
    // Path `path` of a run seeded with `seed`: its own stream, whatever the order the paths
    // are run in, so any number of threads draws the same numbers for it.
    xoshiro256ss(std::uint64_t seed, std::uint64_t path);
    std::uint64_t next();

    // A double in [0, 1) from the top 53 bits: every value a multiple of 2^-53.
    double unit();
    // A standard normal draw (the polar method of Marsaglia, keeping the second of each
    // pair for the next call).
    double normal();

  private:
    std::array<std::uint64_t, 4> s_{};
    double spare_ = 0.0;
    bool has_spare_ = false;
};
