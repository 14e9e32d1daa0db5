/*
 * Reduces a scatter to mean values by direction and, separately, fits a flat ratio with one rising
 * and one falling triangular wedge to the sector medians of a ratio unit. The fit is an exhaustive
 * search: a scratch model takes each combination of centres and widths, is scored by its squared
 * error, and replaces the stored model when it scores lower. That score evaluates both wedges at
 * each sector centre with data, so the wedge function is the innermost step. The score reads the
 * object's current base and wedges, so after a search it gives the misfit that is left.
 */
#include "engine/analysis/statistics/comparisons/tower_distortion_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include <cereal/archives/binary.hpp>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kTolerance = 1e-4f;
// Candidate depths below this make no wedge.
constexpr float kLeastDepth = 0.01f;
// The most candidates of each kind of wedge.
constexpr std::size_t kCandidates = 3;
// Just past 360, where a direction still counts as north.
constexpr float kNorthLimit = 360.001f;

using SectorRatio = std::pair<float, float>;  // centre direction, median ratio

}  // namespace

// ---- Sine wave against direction -------------------------------------------------

CVizadivaSinWaveVersusDirection::~CVizadivaSinWaveVersusDirection() = default;

bool CVizadivaSinWaveVersusDirection::BinByDirection(const std::vector<float>& directions,
                                                     const std::vector<float>& values) {
  // Cleared before the length check, so a failed call leaves no bins from an earlier one.
  m_afBinMeans.clear();
  m_afBinDirections.clear();
  const std::size_t n = directions.size();
  if (n != values.size() || n < 2) {
    return false;
  }
  std::vector<std::pair<float, float>> pairs(n);
  for (std::size_t i = 0; i < n; ++i) {
    pairs[i] = {directions[i], values[i]};
  }
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::size_t bins = std::min(n, kMostBins);
  m_afBinMeans.reserve(bins);
  m_afBinDirections.reserve(bins);
  for (std::size_t k = 0; k < bins; ++k) {
    // Multiplying before dividing spreads the remainder over the bins. With 250 pairs in 100 bins,
    // bin 0 takes pairs 0 to 1 and bin 1 takes 2 to 4. Since bins never exceeds n, each bin holds
    // at least one pair and the division below is never by zero.
    const std::size_t first = k * n / bins;
    const std::size_t last = (k + 1) * n / bins - 1;
    float sum = 0.0f;
    for (std::size_t i = first; i <= last; ++i) {
      sum += pairs[i].second;
    }
    // With an even count this is the lower of the two middle pairs: pairs 0 and 1 give pair 0.
    m_afBinDirections.push_back(pairs[(first + last) / 2].first);
    m_afBinMeans.push_back(sum / static_cast<float>(last - first + 1));
  }
  return true;
}

// ---- Shaded wedge -----------------------------------------------------------------

CVizadivaTowerShadingPatternDetection::CShadedWedge::~CShadedWedge() = default;

float CVizadivaTowerShadingPatternDetection::CShadedWedge::ValueAt(float direction) const {
  // Written as a negated comparison so that a width that is not a number also gives 0.
  if (!(m_fWidth >= kNarrowest)) {
    return 0.0f;
  }
  const float half = m_fWidth / 2.0f;
  // Only the edges are normalised; the centre is compared as stored, so it must already lie within
  // one turn.
  const float left = utilities::NormalizeDirection(m_fCentre - half);
  const float right = utilities::NormalizeDirection(m_fCentre + half);
  // [from, to), across north when `to` lies below `from`.
  const auto within = [direction](float from, float to) {
    return to < from ? (direction >= from && direction < kNorthLimit) || (direction >= 0.0f && direction < to)
                     : direction >= from && direction < to;
  };
  if (within(left, m_fCentre)) {
    // Height grows linearly with the distance from the left edge. Adding 180 before normalising
    // and taking it off after gives the short way round, even across north. For centre 2, width 20
    // and depth 0.2, the left edge is 352; direction 357 is 5 degrees in, so 5 / 10 * 0.2 = 0.1.
    return std::fabs(utilities::NormalizeDirection(left - direction + 180.0f) - 180.0f) / half * m_fDepth;
  }
  // The centre itself falls in this half, where its distance from the right edge is the full half
  // width and the result the full depth.
  if (within(m_fCentre, right)) {
    return std::fabs(utilities::NormalizeDirection(direction - right + 180.0f) - 180.0f) / half * m_fDepth;
  }
  return 0.0f;
}

bool CVizadivaTowerShadingPatternDetection::CShadedWedge::operator==(const CShadedWedge& other) const {
  // Centres are compared as plain numbers, so 0 and 360 count as different.
  return utilities::AreAlmostEqualFloat(m_fDepth, other.m_fDepth, kTolerance) &&
         utilities::AreAlmostEqualFloat(m_fCentre, other.m_fCentre, kTolerance) &&
         utilities::AreAlmostEqualFloat(m_fWidth, other.m_fWidth, kTolerance);
}

void CVizadivaTowerShadingPatternDetection::CShadedWedge::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_fDepth, m_fCentre, m_fWidth);
}

void CVizadivaTowerShadingPatternDetection::CShadedWedge::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  // The binary archive stores no field names, so the order and types must match those in save: 2
  // bytes of version and three floats, 14 in all.
  ar(version, m_fDepth, m_fCentre, m_fWidth);
}

// ---- Detection --------------------------------------------------------------------

CVizadivaTowerShadingPatternDetection::~CVizadivaTowerShadingPatternDetection() = default;

float CVizadivaTowerShadingPatternDetection::SquaredError(const CVizadivaRatioBySector& unit) const {
  const std::vector<float> centres = unit.GetSectorMidpoints(true);
  const std::vector<float> medians = unit.GetMedians(true);
  // Medians and centres are paired by index. A mismatch returns 0, which no candidate in Detect
  // can beat.
  if (centres.size() != unit.m_aBins.size() || medians.size() != unit.m_aBins.size()) {
    return 0.0f;
  }
  float error = 0.0f;
  for (std::size_t k = 0; k < centres.size(); ++k) {
    if (medians[k] != MissingValue) {
      const float model = m_RisingWedge.ValueAt(centres[k]) + m_fBaseRatio - m_FallingWedge.ValueAt(centres[k]);
      error += (model - medians[k]) * (model - medians[k]);
    }
  }
  // A sum, not a mean, so errors compare only between models scored on the same unit.
  return error;
}

bool CVizadivaTowerShadingPatternDetection::Detect(const CVizadivaRatioBySector& unit) {
  m_fBaseRatio = 1.0f;
  m_RisingWedge = CShadedWedge();
  m_FallingWedge = CShadedWedge();
  const std::size_t sectors = unit.m_aBins.size();
  if (sectors < kFewestSectors) {
    return false;
  }
  const float width = 360.0f / static_cast<float>(sectors);
  // Scores the flat ratio of 1 just set, so the reset above has to come first. If no candidate
  // beats it, that model stays and the result is still true.
  float best = SquaredError(unit);
  std::vector<SectorRatio> withData;
  for (const CVizadivaRatioBySectorBin& bin : unit.m_aBins) {
    if (bin.m_nCount > 0) {
      withData.emplace_back(bin.m_fSectorMidpoint, bin.m_fMedian);
    }
  }
  if (withData.size() < kFewestSectors) {
    return false;
  }
  // Each sector with data weighs the same, whatever its count.
  const float mean = std::accumulate(withData.begin(), withData.end(), 0.0f,
                                     [](float sum, const SectorRatio& sector) { return sum + sector.second; }) /
                     static_cast<float>(withData.size());
  std::vector<SectorRatio> highest = withData;
  // Stable, so equal medians stay in sector order and the same data gives the same candidates.
  std::stable_sort(highest.begin(), highest.end(),
                   [](const SectorRatio& a, const SectorRatio& b) { return a.second > b.second; });
  std::vector<SectorRatio> lowest = withData;
  std::stable_sort(lowest.begin(), lowest.end(),
                   [](const SectorRatio& a, const SectorRatio& b) { return a.second < b.second; });
  const std::size_t candidates = std::min(withData.size() / 2, kCandidates);
  // A quarter turn in whole sectors: 72 sectors are 5 degrees wide, giving 18 widths per wedge and
  // up to 3 * 3 * 18 * 18 = 2916 models.
  const int widest = utilities::RoundToInt(90.0f / width);
  const auto depthOf = [](float difference) { return difference < kLeastDepth ? 0.0f : difference; };

  CVizadivaTowerShadingPatternDetection model;
  model.m_fBaseRatio = mean;
  for (std::size_t i = 0; i < candidates; ++i) {
    for (std::size_t j = 0; j < candidates; ++j) {
      for (int a = 1; a <= widest; ++a) {
        for (int b = 1; b <= widest; ++b) {
          // Depth is not searched: it is the distance of the centre's median from the mean, or 0
          // when below 0.01. Above 72 sectors a one-sector wedge is under 5 degrees and adds
          // nothing.
          model.m_RisingWedge =
              CShadedWedge(depthOf(highest[i].second - mean), highest[i].first, static_cast<float>(a) * width);
          model.m_FallingWedge =
              CShadedWedge(depthOf(mean - lowest[j].second), lowest[j].first, static_cast<float>(b) * width);
          const float error = model.SquaredError(unit);
          // Strictly less, so on a tie the earlier model stays. With both depths 0 the width has
          // no effect, and the first one tried, one sector, is kept.
          if (error < best) {
            best = error;
            *this = model;
          }
        }
      }
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
