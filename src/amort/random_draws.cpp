#include "amort/random_draws.hpp"

#include <cmath>

#include "amort/portable_math.hpp"

namespace {

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

xoshiro256ss::xoshiro256ss(std::uint64_t seed, std::uint64_t path) {
    // The seed is mixed first, so that seeds 1 and 2 do not give neighbouring paths the
    // same states shifted by one.
    std::uint64_t mixer = seed;
    std::uint64_t state = splitmix64(mixer) ^ (path * 0xd1b54a32d192ed03ULL);
    for (std::uint64_t& word : s_)
        word = splitmix64(state);
}

std::uint64_t xoshiro256ss::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double xoshiro256ss::unit() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double xoshiro256ss::normal() {
    if (has_spare_) {
        has_spare_ = false;
        return spare_;
    }
    double u = 0.0;
    double v = 0.0;
    double s = 0.0;
    do {
        u = 2.0 * unit() - 1.0;
        v = 2.0 * unit() - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    // sqrt is exact by IEEE 754; the log is our own, the same bits everywhere.
    const double scale = std::sqrt(-2.0 * portable_log(s) / s);
    spare_ = v * scale;
    has_spare_ = true;
    return u * scale;
}
