#include "engine/foundation/numbers/random_numbers.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/foundation/system/general_exception.h"

namespace utilities {

namespace {

constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kModulus = 2147483647;
constexpr std::int32_t kMask = 123459876;
constexpr double kScale = 1.0 / kModulus;

// One multiplication modulo 2^31 - 1, in 64 bits: the residue in
// [0, 2^31 - 1) that Schrage's 32-bit factorisation gives for every state,
// negative ones included, without its division (the splits into folds
// draw tens of thousands of times).
std::int32_t NextDraw(std::int32_t s) {
  const std::int64_t r = static_cast<std::int64_t>(kMultiplier) * s % kModulus;
  return static_cast<std::int32_t>(r < 0 ? r + kModulus : r);
}

std::int32_t Draw(std::int32_t& state) {
  const std::int32_t r = NextDraw(state ^ kMask);
  state = r ^ kMask;
  return r;
}

float Uniform(std::int32_t draw) {
  return static_cast<float>(draw * kScale);
}

}  // namespace

std::int32_t GetRandomInteger(std::int32_t minimum, std::int32_t maximum, std::int32_t& state) {
  if (maximum < minimum) {
    // No value could ever be accepted: fail instead of drawing forever.
    throw callbacks::general_exception("ERROR_EMPTY_RANDOM_RANGE",
                                       std::to_string(minimum) + " to " + std::to_string(maximum), 3);
  }
  const float range = static_cast<float>(static_cast<std::int64_t>(maximum) - minimum + 1);
  for (;;) {
    // Rounding of the product can give maximum + 1, which is drawn again.
    const std::int64_t value = minimum + static_cast<std::int64_t>(Uniform(Draw(state)) * range);
    if (value <= maximum) {
      return static_cast<std::int32_t>(value);
    }
  }
}

std::int32_t GetRandomIndex(std::int32_t n, std::int32_t& state) {
  return GetRandomInteger(0, n, state);
}

float GetUniformRandom(std::int32_t& state) { return Uniform(Draw(state)); }

float GetGaussianRandom(std::int32_t& state, float mean, float standardDeviation) {
  float b = 0.0f;
  float q = 0.0f;
  do {
    const std::int32_t r1 = NextDraw(state ^ kMask);
    const std::int32_t r2 = NextDraw(r1);
    state = r2 ^ kMask;
    const float a = 2.0f * Uniform(r1) - 1.0f;
    b = 2.0f * Uniform(r2) - 1.0f;
    q = b * b + a * a;
  } while (q >= 1.0f || q == 0.0f);
  const float logQ = std::log(q);
  const auto factor = static_cast<float>(std::sqrt(-2.0 * logQ / q));
  return factor * b * standardDeviation + mean;
}

std::int32_t RandomSeedFromClock(std::uint64_t nanoseconds) {
  // |c| of the low 32 bits, taken unsigned so that -2^31 stays -2^31.
  const auto low = static_cast<std::uint32_t>(nanoseconds);
  const std::uint32_t magnitude = (low & 0x80000000u) != 0 ? 0u - low : low;
  const std::uint32_t reversed = (magnitude >> 24) | ((magnitude >> 8) & 0xFF00u) | ((magnitude << 8) & 0xFF0000u) |
                                 (magnitude << 24);
  const auto d = static_cast<std::int32_t>(reversed);
  if (d > 0) {
    return -d;
  }
  return d == 0 ? -6912 : d;
}

std::int32_t GetRandomSeed() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return RandomSeedFromClock(
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::int32_t DeriveSeed(std::int32_t runSeed, std::string_view key) {
  // FNV-1a over the key, then the SplitMix64 finaliser over it and the run
  // seed: neighbouring keys and seeds give unrelated states.
  std::uint64_t mixed = 14695981039346656037ull;
  for (const char c : key) {
    mixed = (mixed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  mixed ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(runSeed)) * 0x9E3779B97F4A7C15ull;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  // 1 to 2^31 - 2, negated: never 0 and never the generator's fixed point.
  return -static_cast<std::int32_t>(mixed % 2147483646ull + 1);
}

}  // namespace utilities
