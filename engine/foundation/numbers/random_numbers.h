#pragma once
// Reproducible pseudo-random numbers: the minimal standard generator of Park
// and Miller (16807, 2^31 - 1), with its state masked before and after each
// use. There is no global generator: every caller owns its state and passes
// it by reference, so threads draw at once each with their own, and a run
// from a fixed seed repeats exactly. Seed with a negative value: a state
// equal to the mask gives only zeros.

#include <cstdint>
#include <string_view>

namespace utilities {

// A value in [minimum, maximum]; throws "ERROR_EMPTY_RANDOM_RANGE" when the
// maximum is below the minimum.
std::int32_t GetRandomInteger(std::int32_t minimum, std::int32_t maximum, std::int32_t& state);
// A value in [0, n].
std::int32_t GetRandomIndex(std::int32_t n, std::int32_t& state);
// A uniform deviate in [0, 1]: one step of the generator over 2^31 - 1.
float GetUniformRandom(std::int32_t& state);
// A normally distributed value (polar method).
float GetGaussianRandom(std::int32_t& state, float mean, float standardDeviation);
// A negative seed from the monotonic clock.
std::int32_t GetRandomSeed();
// The seed GetRandomSeed makes of a clock reading in nanoseconds.
std::int32_t RandomSeedFromClock(std::uint64_t nanoseconds);
// A negative seed of its own for each key of one run: a mix of the run's
// seed and the key's bytes, so that work split by key draws the same
// numbers whatever order or thread it runs in.
std::int32_t DeriveSeed(std::int32_t runSeed, std::string_view key);

}  // namespace utilities
