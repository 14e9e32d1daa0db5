#pragma once
// What a power curve works out once, when its density or points change, so
// that reading a power at each time step costs little more than the
// interpolation itself: whether the curve gives any power, its range, each
// segment's differences, a table from speed to segment in place of a
// search, and the density corrections of the last air density asked for.

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CPowerCurveLookup {
 public:
  CPowerCurveLookup() = default;
  CPowerCurveLookup(const CPowerCurveLookup&) = default;
  CPowerCurveLookup& operator=(const CPowerCurveLookup&) = default;

  // The curve at an air density (kg/m³) of speeds (m/s, ascending) and
  // powers (kW) of the same index; the pairs of the shorter list are read.
  void Build(float airDensity, const std::vector<float>& windSpeeds, const std::vector<float>& powerOutputs);

  // False when every power is 0: no positive density, fewer than three
  // speeds or fewer than two powers.
  bool IsUsable() const { return m_bUsable; }

  // kW at a speed: 0 outside the first and last stored speeds (both
  // inside), else interpolated linearly, bit for bit as
  // utilities::InterpolateOnAscendingCurve on the curve's pairs.
  float PowerAt(float speed) const {
    if (!(speed >= m_fFirst && speed <= m_fLast)) {
      return 0.0f;
    }
    if (speed <= m_fLowest) {
      return m_fLowestPower;
    }
    if (speed >= m_fHighest) {
      return m_fHighestPower;
    }
    const SSegment& segment = m_aSegments[FindSegment(speed)];
    return segment.m_fPower + (speed - segment.m_fSpeed) * segment.m_fRise / segment.m_fRun;
  }

  // The factor of pitch control, (ρ / ρc)^(1/3) with the single-precision
  // exponent 0.33333334, NaN when ρ / ρc is below 0.001 (a NaN speed reads
  // 0). The last density's factor is kept.
  float GetPitchFactor(float airDensity) const { return m_PitchFactor.Get(airDensity, *this); }
  // The factor of stall control, ρ / ρc, NaN when below 0.001 (the
  // caller reads 0).
  float GetStallFactor(float airDensity) const { return m_StallFactor.Get(airDensity, *this); }

 private:
  // One straight stretch: the power at its first speed, the rise and run to its
  // next point. A run below 1e-5 m/s reads the mean of its two powers.
  struct SSegment {
    float m_fSpeed;
    float m_fPower;
    float m_fRise;
    float m_fRun;
  };

  // The last density asked for with its factor, as one word so that
  // threads sharing a model read a consistent pair without a lock.
  class CDensityFactor {
   public:
    explicit CDensityFactor(bool pitch) : m_bPitch(pitch) {}
    CDensityFactor(const CDensityFactor& other)
        : m_bPitch(other.m_bPitch), m_nLast(other.m_nLast.load(std::memory_order_relaxed)) {}
    CDensityFactor& operator=(const CDensityFactor& other) {
      m_bPitch = other.m_bPitch;
      m_nLast.store(other.m_nLast.load(std::memory_order_relaxed), std::memory_order_relaxed);
      return *this;
    }
    float Get(float airDensity, const CPowerCurveLookup& lookup) const {
      const std::uint64_t last = m_nLast.load(std::memory_order_relaxed);
      if (static_cast<std::uint32_t>(last) == std::bit_cast<std::uint32_t>(airDensity)) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(last >> 32));
      }
      return Compute(airDensity, lookup);
    }

   private:
    float Compute(float airDensity, const CPowerCurveLookup& lookup) const;
    bool m_bPitch;
    // Low half the density's bits, high half the factor's. Starts at a
    // NaN density with a NaN factor, right for a NaN density.
    mutable std::atomic<std::uint64_t> m_nLast{kForgotten};
    static constexpr std::uint64_t kForgotten = 0x7FC000007FC00000ull;
  };

  std::size_t FindSegment(float speed) const {
    if (m_anBucketSegments.empty()) {
      return SearchSegment(speed);
    }
    const auto bucket = static_cast<std::size_t>((speed - m_fLowest) * m_fBucketsPerSpeed);
    std::size_t segment = m_anBucketSegments[bucket < m_anBucketSegments.size() ? bucket : m_anBucketSegments.size() - 1];
    // A bucket is no wider than the narrowest segment: a step or two.
    while (m_aSegments[segment + 1].m_fSpeed <= speed) {
      ++segment;
    }
    return segment;
  }
  // Speeds out of order: the search the interpolation itself makes.
  std::size_t SearchSegment(float speed) const;

  bool m_bUsable = false;
  float m_fAirDensity = 0.0f;
  float m_fFirst = 0.0f;  // the range, from every stored speed
  float m_fLast = -1.0f;
  float m_fLowest = 0.0f;  // the interpolated pairs' ends
  float m_fHighest = 0.0f;
  float m_fLowestPower = 0.0f;
  float m_fHighestPower = 0.0f;
  float m_fBucketsPerSpeed = 0.0f;
  // One per pair; the last holds only the highest speed, ending the walk.
  std::vector<SSegment> m_aSegments;
  // The first segment that can hold a speed of each bucket; empty when the
  // speeds are out of order.
  std::vector<std::uint32_t> m_anBucketSegments;
  CDensityFactor m_PitchFactor{true};
  CDensityFactor m_StallFactor{false};
};

}  // namespace aeolyx_engine_lib
