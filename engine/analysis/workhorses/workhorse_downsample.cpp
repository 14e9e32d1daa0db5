/*
 * Turns a column on a fine time grid into one on a coarser grid, and also computes vector
 * components and mean directions for wind direction columns. The work runs in a fixed order:
 * BuildResamplingBins maps source steps to target bins, PrepareBinsForColumn marks the flagged
 * steps of one source column, and ResampleColumn then fills the target from both. The bins can
 * serve many columns, but the flag state belongs to the last column prepared, so each source needs
 * its own preparation just before it is resampled. FillBins does the per-bin work: it checks the
 * coverage, adds up the values by the column's rule, and collects the flags that WriteFlags stores
 * on the target.
 */
#include "engine/analysis/workhorses/workhorse_downsample.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// The floor of a / b for b > 0.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  // C++ division truncates towards zero, so a negative a with a remainder needs one step down: for
  // -7 / 3, q is -2 with remainder -1, and the result is -3. For -6 / 3 nothing is left over and
  // -2 stands.
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// How the values of a column combine into a target step.
enum class ERule { MEAN, MAXIMUM, MINIMUM, AMOUNT, SD_RMS, SD_POOLED, DIRECTION };

// Irradiance and precipitation hold either an amount per step (mm, Wh/m²),
// whose parts add up, or a rate (W/m², mm/h), which averages.
bool HoldsAmountPerStep(const CDataColumn& column) {
  const std::int32_t unit = column.GetUnits().m_iUnits;
  // A unit code of 0 counts as no unit set; the quantity then comes from the column's type.
  const std::int32_t quantity =
      unit != 0 ? utilities::GetUnitCategory(unit) : GetQuantityOfColumnType(column.GetType());
  return quantity == ToCode(EUnitQuantity::LENGTH) || quantity == ToCode(EUnitQuantity::ENERGY) ||
         quantity == ToCode(EUnitQuantity::IRRADIATION);
}

// Picks the rule by the first test that matches, so the order matters: a mean direction is caught
// before anything else, and an SD column is tested before the extremes. An SD with method 0 is not
// caught by the SD test and falls through to the later ones, which normally end in a plain
// weighted mean.
ERule GetRule(const CDataColumn& column, std::int32_t sdMethod) {
  const EMeasurementType type = column.GetMeasurementType();
  const EMeasurementSubtype subtype = column.GetMeasurementSubtype();
  if (type == EMeasurementType::WD && subtype == EMeasurementSubtype::MEAN) {
    return ERule::DIRECTION;
  }
  if (subtype == EMeasurementSubtype::SD && sdMethod != 0) {
    return sdMethod == 1 ? ERule::SD_RMS : ERule::SD_POOLED;
  }
  if (subtype == EMeasurementSubtype::MAX) {
    return ERule::MAXIMUM;
  }
  if (subtype == EMeasurementSubtype::MIN) {
    return ERule::MINIMUM;
  }
  // These types add up only when their unit says they hold an amount. Six ten-minute rainfall
  // values of 1 mm give 6 mm for the hour, while six rates of 1 mm/h give a mean of 1 mm/h.
  const bool irradianceOrPrecipitation = type == EMeasurementType::GHI || type == EMeasurementType::DHI ||
                                         type == EMeasurementType::DNI || type == EMeasurementType::RAINFALL;
  return irradianceOrPrecipitation && HoldsAmountPerStep(column) ? ERule::AMOUNT : ERule::MEAN;
}

// Reads a value by step index and treats an index outside the vector as missing, so columns of
// different lengths can be walked together.
float ValueAt(const std::vector<float>& values, std::int64_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                      : MissingValue;
}

// What a column's aggregate adds up over the source steps it takes, by the
// rule; Result is the missing value when no step took part.
template <ERule kRule>
struct SAccumulator {
  // Sum of the weights of the steps added. The extremes and amounts leave it at 0, so their
  // results depend on m_bAny instead.
  double m_dWeight = 0.0;
  // The main sum: weighted values, plain amounts, squares for the SD rules, or north components
  // for a direction.
  double m_dFirst = 0.0;
  // The second sum: weighted means for the pooled SD, or east components for a direction.
  double m_dSecond = 0.0;
  // Weighted lengths of a direction's vectors, kept so that the mean vector can be set against the
  // mean length.
  double m_dLength = 0.0;
  // Holds a real value only once m_bAny is set; the first value replaces the 0 instead of being
  // compared with it, otherwise a maximum of negative values would come out as 0.
  float m_fExtreme = 0.0f;
  bool m_bAny = false;

  void Add(const CWorkhorseDownsample::SColumnPass& pass, std::int64_t index, float value, float stepWeight,
           float share);
  float Result(const CWorkhorseDownsample::SColumnPass& pass) const;
};

}  // namespace

// What one column's pass over the bins reads.
struct CWorkhorseDownsample::SColumnPass {
  // The pointers in a pass borrow from the workhorse's vectors and the columns' values. They hold
  // only as long as none of these is resized or destroyed, so a pass is built anew for each
  // column.
  const SBinContribution* m_pContributions = nullptr;
  const float* m_pValues = nullptr;
  std::size_t m_nValues = 0;
  const float* m_pMeans = nullptr;  // the SD's mean column, for pooling
  std::size_t m_nMeans = 0;
  // A direction's speed vector components per source step (missing where
  // the direction or the speed is) and its speeds (none: unit vectors).
  const float* m_pNorth = nullptr;
  const float* m_pEast = nullptr;
  const float* m_pSpeeds = nullptr;
  // The steps' flag bits (m_nWords words per step), the excluding and the
  // carried ones.
  const std::uint64_t* m_pStepFlags = nullptr;
  std::size_t m_nWords = 0;
  const std::uint64_t* m_pExcludingMask = nullptr;
  const std::uint64_t* m_pCarriedMask = nullptr;
  float m_fMinCoverage = 0.0f;
  // Every bin made of whole consecutive source steps of one weight (a grid
  // that nests the source's): the steps are walked without their records.
  bool m_bWholeSteps = false;
  float m_fStepWeight = 0.0f;

  // Calls f(source index, weight, share) for each contribution of the bin.
  template <typename F>
  void ForEach(const SResamplingBin& bin, const F& f) const {
    if (m_bWholeSteps) {
      // Every step weighs the same: the weights are counted (1 each) and
      // scaled by the step's weight once the bin is done (ScaledWeight).
      for (std::int64_t index = bin.m_nFirst; index <= bin.m_nLast && index >= 0; ++index) {
        f(index, 1.0f, 1.0f);
      }
      return;
    }
    for (std::size_t c = bin.m_nFirstContribution; c < bin.m_nEndContribution; ++c) {
      const SBinContribution& contribution = m_pContributions[c];
      f(contribution.m_nIndex, contribution.m_fWeight, contribution.m_fShare);
    }
  }

  // A sum of the weights ForEach gave, as a part of the target step.
  double ScaledWeight(double weight) const { return m_bWholeSteps ? weight * m_fStepWeight : weight; }

  // A negative index turns into a huge unsigned number, so the single comparison rejects indices
  // on both sides of the range.
  float Value(std::int64_t index) const {
    return static_cast<std::size_t>(index) < m_nValues ? m_pValues[index] : MissingValue;
  }
  float Mean(std::int64_t index) const {
    return static_cast<std::size_t>(index) < m_nMeans ? m_pMeans[index] : MissingValue;
  }
  // Tests the step's flag words against a mask. With no flags there are 0 words, the loop does not
  // run and the answer is false. The index is not checked here, so callers first make sure that
  // the step has a value.
  bool HasFlagIn(std::int64_t index, const std::uint64_t* mask) const {
    const std::uint64_t* step = m_pStepFlags + static_cast<std::size_t>(index) * m_nWords;
    for (std::size_t w = 0; w < m_nWords; ++w) {
      if ((step[w] & mask[w]) != 0) {
        return true;
      }
    }
    return false;
  }
  bool IsExcluded(std::int64_t index) const { return HasFlagIn(index, m_pExcludingMask); }
  bool IsCarried(std::int64_t index) const { return HasFlagIn(index, m_pCarriedMask); }

  // The coverage of a bin: integer counts of whole steps, or the weights
  // of the contributions.
  SBinCoverage Coverage(const SResamplingBin& bin) const {
    // Splits the bin's time into four parts: missing, excluded, carried and clean. Target time
    // outside the source series counts as missing from the start.
    SBinCoverage coverage;
    if (m_bWholeSteps) {
      std::int64_t valid = 0;
      std::int64_t excluded = 0;
      std::int64_t carried = 0;
      std::int64_t steps = 0;
      if (bin.m_nFirst >= 0) {
        // Steps past a short column's values count as missing.
        const auto first = static_cast<std::size_t>(bin.m_nFirst);
        // Taking the larger of the value count and the first step keeps the end from falling
        // before the start when the column is shorter than the bin's range; the loop is then empty
        // and all steps count as missing.
        const std::size_t end = std::min(static_cast<std::size_t>(bin.m_nLast) + 1, std::max(m_nValues, first));
        steps = bin.m_nLast - bin.m_nFirst + 1;
        for (std::size_t index = first; index < end; ++index) {
          if (m_pValues[index] == MissingValue) {
            continue;
          }
          ++valid;
          // An excluding flag wins over a carried one: a step with both counts as excluded only,
          // so the parts never count a step twice.
          if (IsExcluded(static_cast<std::int64_t>(index))) {
            ++excluded;
          } else if (IsCarried(static_cast<std::int64_t>(index))) {
            ++carried;
          }
        }
      }
      const float w = m_fStepWeight;
      // For ten-minute steps in an hour, w is 1/6. With no uncovered time and five valid steps of
      // six, the missing part is 1/6.
      coverage.m_fMissing = bin.m_fUncovered + static_cast<float>(steps - valid) * w;
      coverage.m_fWeightExcluded = static_cast<float>(excluded) * w;
      coverage.m_fWeightCarried = static_cast<float>(carried) * w;
      coverage.m_fWeightClean = static_cast<float>(valid - excluded - carried) * w;
      return coverage;
    }
    coverage.m_fMissing = bin.m_fUncovered;
    ForEach(bin, [&](std::int64_t index, float weight, float) {
      if (Value(index) == MissingValue) {
        coverage.m_fMissing += weight;
      } else {
        (IsExcluded(index)  ? coverage.m_fWeightExcluded
         : IsCarried(index) ? coverage.m_fWeightCarried
                            : coverage.m_fWeightClean) += weight;
      }
    });
    return coverage;
  }
  // The selection rule: with enough data free of excluding flags only that
  // data counts; otherwise every valid value does (and the step carries
  // the flags). Missing values never count.
  bool SkipsExcluded(const SBinCoverage& coverage) const {
    // The comparison is strict. With a minimum coverage of 0.5, an unflagged and carried part of
    // 0.6 next to 0.4 excluded drops the excluded steps; with exactly 0.5 of each, all valid
    // values are used.
    return coverage.m_fWeightExcluded > 0.0f &&
           m_fMinCoverage < coverage.m_fWeightClean + coverage.m_fWeightCarried;
  }
};

namespace {

template <ERule kRule>
void SAccumulator<kRule>::Add(const CWorkhorseDownsample::SColumnPass& pass, std::int64_t index, float value,
                              float stepWeight, float share) {
  // Each branch is chosen at compile time, so a pass carries no test of the rule inside its loop
  // over the steps.
  const double w = stepWeight;
  if constexpr (kRule == ERule::MAXIMUM) {
    m_fExtreme = m_bAny ? std::max(m_fExtreme, value) : value;
  } else if constexpr (kRule == ERule::MINIMUM) {
    m_fExtreme = m_bAny ? std::min(m_fExtreme, value) : value;
  } else if constexpr (kRule == ERule::AMOUNT) {
    // Uses the share of the source step that lies in the bin, not the step's part of the bin. A
    // step of 2 mm cut in half by a bin edge gives 1 mm to each side, so the total is kept.
    // Missing steps add nothing and the sum is not scaled up for them.
    m_dFirst += static_cast<double>(value) * share;
  } else if constexpr (kRule == ERule::SD_RMS) {
    m_dWeight += w;
    // Sums the squares for a root mean square: SDs of 3 and 4 with equal weights give the square
    // root of 12.5, about 3.54.
    m_dFirst += w * value * value;
  } else if constexpr (kRule == ERule::SD_POOLED) {
    // A step without a mean cannot be pooled and is left out of the weight too; Result then checks
    // the coverage that remains.
    const float m = pass.Mean(index);
    if (m == MissingValue) {
      return;
    }
    m_dWeight += w;
    // Each step's second moment is its SD squared plus its mean squared. SDs of 1 and 1 with means
    // of 4 and 6 give moments of 17 and 37, so 27 on average; less the squared mean of 25 leaves a
    // variance of 2 and an SD of about 1.41. The spread between the steps is thus part of the
    // result.
    m_dFirst += w * (static_cast<double>(value) * value + static_cast<double>(m) * m);
    m_dSecond += w * m;
  } else if constexpr (kRule == ERule::DIRECTION) {
    const float north = pass.m_pNorth[index];
    if (north == MissingValue) {
      return;  // the speed is missing
    }
    m_dWeight += w;
    m_dFirst += w * north;
    m_dSecond += w * pass.m_pEast[index];
    // The absolute value keeps a negative speed from shortening the mean length. Without speeds
    // each vector has length 1.
    m_dLength += w * (pass.m_pSpeeds != nullptr ? std::fabs(pass.m_pSpeeds[index]) : 1.0f);
  } else {
    m_dWeight += w;
    m_dFirst += w * value;
  }
  m_bAny = true;
}

template <ERule kRule>
float SAccumulator<kRule>::Result(const CWorkhorseDownsample::SColumnPass& pass) const {
  if constexpr (kRule == ERule::MAXIMUM || kRule == ERule::MINIMUM) {
    // The coverage was checked by the caller before this point, so here it only matters whether a
    // step took part at all.
    return m_bAny ? m_fExtreme : MissingValue;
  } else if constexpr (kRule == ERule::AMOUNT) {
    return m_bAny ? static_cast<float>(m_dFirst) : MissingValue;
  } else if constexpr (kRule == ERule::SD_RMS) {
    return m_dWeight > 0.0 && !(pass.m_fMinCoverage > pass.ScaledWeight(m_dWeight))
               ? static_cast<float>(std::sqrt(m_dFirst / m_dWeight))
               : MissingValue;
  } else if constexpr (kRule == ERule::SD_POOLED) {
    // The coverage is tested again because Add may have dropped steps without a mean. With a
    // minimum of 0.8 and six ten-minute steps, two of them without a mean, 4/6 or about 0.67 is
    // left and the result is missing.
    if (!(m_dWeight > 0.0) || pass.m_fMinCoverage > pass.ScaledWeight(m_dWeight)) {
      return MissingValue;
    }
    const double meanOfMeans = m_dSecond / m_dWeight;
    const double secondMoment = m_dFirst / m_dWeight;
    double variance = secondMoment - meanOfMeans * meanOfMeans;
    // Equal means and spreads of 0 leave only rounding below 0.
    if (variance < 0.0 && variance > -1e-9 * std::max(1.0, secondMoment)) {
      variance = 0.0;
    }
    // A variance further below 0 than the rounding tolerance gives a missing value instead of the
    // root of a negative number.
    return variance >= 0.0 ? static_cast<float>(std::sqrt(variance)) : MissingValue;
  } else if constexpr (kRule == ERule::DIRECTION) {
    // Preset to the missing value, so a bin whose steps all lack a speed gives a missing
    // direction.
    float direction = MissingValue;
    if (m_dWeight > 0.0) {
      utilities::GetDirectionOfMeanVector(m_dFirst / m_dWeight, m_dSecond / m_dWeight, m_dLength / m_dWeight,
                                          direction);
    }
    return direction;
  } else {
    return m_dWeight > 0.0 ? static_cast<float>(m_dFirst / m_dWeight) : MissingValue;
  }
}

// A bin of whole steps without a flag, in one pass: the valid values are
// counted for the coverage while they are added up.
template <ERule kRule>
float CleanBinValue(const CWorkhorseDownsample::SColumnPass& pass, const CWorkhorseDownsample::SResamplingBin& bin,
                    float maxMissing) {
  // Reached only for bins whose flag marker is 0. PrepareBinsForColumn clears markers only on a
  // grid that nests the source's, so here each step counts as one whole step with a weight and
  // share of 1.
  SAccumulator<kRule> accumulator;
  std::int64_t valid = 0;
  std::int64_t steps = 0;
  if (bin.m_nFirst >= 0) {
    const auto first = static_cast<std::size_t>(bin.m_nFirst);
    const std::size_t end = std::min(static_cast<std::size_t>(bin.m_nLast) + 1, std::max(pass.m_nValues, first));
    steps = bin.m_nLast - bin.m_nFirst + 1;
    const float* values = pass.m_pValues;
    for (std::size_t index = first; index < end; ++index) {
      const float value = values[index];
      if (value != MissingValue) {
        ++valid;
        accumulator.Add(pass, static_cast<std::int64_t>(index), value, 1.0f, 1.0f);
      }
    }
  }
  const float missing = bin.m_fUncovered + static_cast<float>(steps - valid) * pass.m_fStepWeight;
  // With a minimum coverage of 0.8 and ten-minute steps in an hour, one missing step leaves 0.17
  // uncovered and passes the limit of 0.2; two leave 0.33 and the bin becomes missing.
  return missing > maxMissing ? MissingValue : accumulator.Result(pass);
}

}  // namespace

CWorkhorseDownsample::CWorkhorseDownsample() = default;

CWorkhorseDownsample::~CWorkhorseDownsample() = default;

// Keeps the minimum and its complement in step, because the coverage test compares the missing
// part while the flag tests compare the valid part. A minimum of 0.9 allows 0.1 to be missing. Set
// it before resampling a column.
void CWorkhorseDownsample::SetMinimumCoverage(float minimumCoverage) {
  m_fMinCoverage = minimumCoverage;
  m_fMaxMissing = 1.0f - minimumCoverage;
}

// Replaces all earlier bins. If a grid is empty, a step is not positive, or the target does not
// span the whole source, it returns with no bins at all, and a column filled afterwards has no
// values. A column prepared against older bins has to be prepared again.
void CWorkhorseDownsample::BuildResamplingBins(const ITimeSeries& source, const CSmartSegment& target,
                                               float stepRatio) {
  m_aBins.clear();
  m_aContributions.clear();
  m_fStepRatio = stepRatio;
  // A weight of 0 doubles as the mark of a grid that does not nest the source's;
  // PrepareBinsForColumn and MakePass test it to choose how bins are walked.
  m_fWholeStepWeight = 0.0f;
  m_nStepsPerBin = 0;
  m_nWholeStepOffset = 0;
  const std::int64_t sourceSteps = source.GetNumberOfTimeSteps();
  const std::int64_t targetSteps = target.GetNumberOfTimeSteps();
  // Also guards the divisions and remainders by the step lengths further down.
  if (sourceSteps <= 0 || targetSteps <= 0 || source.GetTimeStep() <= 0 || target.GetTimeStep() <= 0) {
    return;
  }
  // Both grids on the source's wall clock, in ticks.
  SDateTime targetStart = target.GetStart();
  date_time_functions::ConvertToTimeZoneOf(targetStart, source.GetStart());
  const std::int64_t sourceStart = source.GetStart().GetTicks();
  const std::int64_t d = source.GetTimeStep() * kTicksPerMicrosecond;
  // The end is exclusive: it is the moment at which the last source step finishes.
  const std::int64_t sourceEnd = sourceStart + sourceSteps * d;
  const std::int64_t a0 = targetStart.GetTicks();
  const std::int64_t w = target.GetTimeStep() * kTicksPerMicrosecond;
  // The target has to begin no later than the source and end no earlier, so that every source step
  // falls into some bin.
  if (a0 > sourceStart || a0 + targetSteps * w < sourceEnd) {
    return;
  }
  // A grid that nests the source's: every overlap is a whole source step,
  // and source step j lies in bin (j + offset) / steps per bin; the bins
  // need no contributions.
  const bool wholeSteps = w % d == 0 && (sourceStart - a0) % d == 0;
  if (wholeSteps) {
    // With ten-minute steps in hourly bins the weight is 1/6 and there are 6 steps per bin. If the
    // target starts 20 minutes before the source, the offset is 2.
    m_fWholeStepWeight = static_cast<float>(static_cast<double>(d) / static_cast<double>(w));
    m_nStepsPerBin = w / d;
    m_nWholeStepOffset = (sourceStart - a0) / d;
  } else {
    // Only an estimate for reserving memory: the steps that fit into a bin plus one for those cut
    // by an edge. The vector still grows if a bin needs more.
    const auto perBin = static_cast<std::size_t>(std::max(1.0f, std::floor(stepRatio))) + 1;
    m_aContributions.reserve(static_cast<std::size_t>(targetSteps) * perBin);
  }
  m_aBins.resize(static_cast<std::size_t>(targetSteps));
  const double targetTicks = static_cast<double>(w);
  const double sourceTicks = static_cast<double>(d);
  for (std::int64_t k = 0; k < targetSteps; ++k) {
    SResamplingBin& bin = m_aBins[static_cast<std::size_t>(k)];
    const std::int64_t a = a0 + k * w;
    const std::int64_t b = a + w;
    // The part of the bin before the source begins, and below it the part after the source ends.
    // Clamping limits each to between 0 and the whole bin, so a bin entirely outside the source is
    // fully uncovered.
    const std::int64_t before = std::clamp(std::min(b, sourceStart) - a, std::int64_t{0}, w);
    const std::int64_t after = std::clamp(b - std::max(a, sourceEnd), std::int64_t{0}, w);
    bin.m_fUncovered = static_cast<float>(static_cast<double>(before + after) / targetTicks);
    if (wholeSteps) {
      // With 6 steps per bin and an offset of 2, bin 0 takes steps 0 to 3 and bin 1 steps 4 to 9.
      // The limits at 0 and the last source step trim the bins at both ends of the series.
      const std::int64_t first = std::max<std::int64_t>(0, k * m_nStepsPerBin - m_nWholeStepOffset);
      const std::int64_t last = std::min(sourceSteps - 1, (k + 1) * m_nStepsPerBin - m_nWholeStepOffset - 1);
      // A bin that lies entirely outside the source has first past last and keeps the bounds it
      // was created with.
      if (first <= last) {
        bin.m_nFirst = first;
        bin.m_nLast = last;
      }
      continue;
    }
    bin.m_nFirstContribution = m_aContributions.size();
    if (b > sourceStart && a < sourceEnd) {
      // Starts at the source step that holds the bin's start, so each bin looks only at its own
      // steps instead of the whole series.
      for (std::int64_t j = std::max<std::int64_t>(0, FloorDivide(a - sourceStart, d)); j < sourceSteps; ++j) {
        const std::int64_t start = sourceStart + j * d;
        if (start >= b) {
          break;
        }
        const std::int64_t overlap = std::min(b, start + d) - std::max(a, start);
        if (overlap > 0) {
          // The weight is the overlap as a part of the target step, the share the overlap as a
          // part of the source step. For ten-minute steps in 15-minute bins, the first bin takes
          // step 0 with weight 0.67 and share 1, then step 1 with weight 0.33 and share 0.5.
          m_aContributions.push_back({j, static_cast<float>(static_cast<double>(overlap) / targetTicks),
                                      static_cast<float>(static_cast<double>(overlap) / sourceTicks)});
        }
      }
    }
    // The end is exclusive and equals the next bin's start, so all bins share one contribution
    // array without gaps.
    bin.m_nEndContribution = m_aContributions.size();
    if (bin.m_nEndContribution > bin.m_nFirstContribution) {
      bin.m_nFirst = m_aContributions[bin.m_nFirstContribution].m_nIndex;
      bin.m_nLast = m_aContributions[bin.m_nEndContribution - 1].m_nIndex;
    }
  }
}

bool CWorkhorseDownsample::StepHasFlag(std::int64_t index, std::size_t flag) const {
  // The flags of a step lie side by side in 64-bit words: flag 70 is bit 6 of the step's second
  // word.
  return (m_aStepFlags[static_cast<std::size_t>(index) * m_nFlagWords + flag / 64] >> (flag % 64) & 1u) != 0;
}

// Sets up the flag bits and bin markers for one source column. It needs the bins already built,
// and ResampleColumn needs it called with the same source, since the values and the flag bits are
// read by the same step index.
void CWorkhorseDownsample::PrepareBinsForColumn(const CDataColumn& source) {
  m_setCarriedFlags.clear();
  m_asColumnFlags.clear();
  m_abFlagExcludes.clear();
  m_aFlagTargets.clear();
  // The previous column's flag bits go, run by run: the array stays zero
  // between columns without being cleared whole.
  for (const auto& [first, last] : m_aFlaggedRuns) {
    // Has to run before m_nFlagWords changes below, because the old runs lie in the array at the
    // old number of words per step. Bits left behind would show up as flags of the new column.
    std::fill(m_aStepFlags.begin() + static_cast<std::ptrdiff_t>(first * m_nFlagWords),
              m_aStepFlags.begin() + static_cast<std::ptrdiff_t>((last + 1) * m_nFlagWords), 0);
  }
  m_aFlaggedRuns.clear();
  const std::vector<float>& values = source.GetValues();
  const auto steps = static_cast<std::int64_t>(values.size());
  // The flags of the column and, for a direction, of the column it links to
  // as its mean.
  std::vector<const CDataColumn*> flagged{&source};
  if (source.GetMeasurementType() == EMeasurementType::WD) {
    if (const CDataColumn* mean = source.GetLinkedColumn(LINK_TO_MEAN)) {
      flagged.push_back(mean);
    }
  }
  // A set gives each flag one bit even when both columns have it, and fixes the order of the bits.
  std::set<std::string> ids;
  for (const CDataColumn* column : flagged) {
    for (const auto& entry : column->GetFlaggedSegments().GetChains()) {
      ids.insert(entry.first);
    }
  }
  const CFlagManager* manager = source.GetDataFrame() != nullptr ? &source.GetDataFrame()->GetFlagManager() : nullptr;
  // Rounds up to whole words: 64 flags need one word, 65 need two, and none need zero, in which
  // case no step takes up any flag storage.
  m_nFlagWords = (ids.size() + 63) / 64;
  m_aExcludingMask.assign(m_nFlagWords, 0);
  m_aCarriedMask.assign(m_nFlagWords, 0);
  for (const std::string& id : ids) {
    // A flag the frame does not define counts as one that keeps data out.
    const CFlag* flag = manager != nullptr ? manager->FindFlag(id) : nullptr;
    const bool excludes = flag == nullptr || !flag->m_bIncludeInCalculations;
    // The bit number is the flag's position in m_asColumnFlags; m_abFlagExcludes and
    // m_aFlagTargets use the same index, so the three have to grow together.
    const std::size_t bit = m_asColumnFlags.size();
    (excludes ? m_aExcludingMask : m_aCarriedMask)[bit / 64] |= std::uint64_t{1} << (bit % 64);
    if (!excludes) {
      m_setCarriedFlags.insert(id);
    }
    m_asColumnFlags.push_back(id);
    m_abFlagExcludes.push_back(excludes);
  }
  m_aFlagTargets.resize(m_asColumnFlags.size());
  m_aStepFlags.resize(static_cast<std::size_t>(steps) * m_nFlagWords, 0);  // all zero
  // Which bins hold a flagged step: only those look at the steps' flags.
  m_abBinFlagged.assign(m_aBins.size(), m_fWholeStepWeight > 0.0f ? 0 : 1);
  const CTimeContext grid = source.GetTimeContext();
  for (std::size_t bit = 0; bit < m_asColumnFlags.size(); ++bit) {
    for (const CDataColumn* column : flagged) {
      const CSegmentChain* chain = column->GetFlaggedSegments().FindChain(m_asColumnFlags[bit]);
      if (chain == nullptr || chain->IsEmpty()) {
        continue;
      }
      // Gives the place of the chain's step 0 on the source's grid, which is then added to each
      // segment's bounds. A chain that cannot be placed on that grid is passed over.
      const std::optional<std::int64_t> offset = date_time_functions::ConvertTimeStepIndex(grid, *chain, 0);
      if (!offset) {
        continue;
      }
      for (const CSegment& segment : chain->GetSegments()) {
        // Cuts the segment to the steps that have values, so the bit writes below stay inside the
        // array.
        const std::int64_t first = std::max<std::int64_t>(0, segment.m_iFirst + *offset);
        const std::int64_t last = std::min(steps - 1, segment.m_iLast + *offset);
        if (first > last) {
          continue;
        }
        // Remembers the run so that the next call can clear just these steps.
        m_aFlaggedRuns.emplace_back(first, last);
        for (std::int64_t i = first; i <= last; ++i) {
          m_aStepFlags[static_cast<std::size_t>(i) * m_nFlagWords + bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
        if (m_fWholeStepWeight > 0.0f) {
          // Marks the bins the run touches. With an offset of 2 and 6 steps per bin, steps 3 to 5
          // become 5 / 6 = 0 and 7 / 6 = 1, so bins 0 and 1 are marked. On other grids all the
          // markers are already set.
          const auto firstBin = static_cast<std::size_t>((first + m_nWholeStepOffset) / m_nStepsPerBin);
          const auto lastBin = static_cast<std::size_t>((last + m_nWholeStepOffset) / m_nStepsPerBin);
          for (std::size_t b = firstBin; b <= lastBin && b < m_abBinFlagged.size(); ++b) {
            m_abBinFlagged[b] = 1;
          }
        }
      }
    }
  }
}

// Gathers what every rule needs. The means and the vector components stay null and are set by the
// callers whose rule reads them; the vector passed in has to outlive the pass.
CWorkhorseDownsample::SColumnPass CWorkhorseDownsample::MakePass(const std::vector<float>& values) const {
  SColumnPass pass;
  pass.m_bWholeSteps = m_fWholeStepWeight > 0.0f;
  pass.m_fStepWeight = m_fWholeStepWeight;
  pass.m_pContributions = m_aContributions.data();
  pass.m_pValues = values.data();
  pass.m_nValues = values.size();
  pass.m_pStepFlags = m_aStepFlags.data();
  pass.m_nWords = m_nFlagWords;
  pass.m_pExcludingMask = m_aExcludingMask.data();
  pass.m_pCarriedMask = m_aCarriedMask.data();
  pass.m_fMinCoverage = m_fMinCoverage;
  return pass;
}

// Fills the target's values and then its flags. The rule arrives as a type, so each instance holds
// only the sums of its own rule.
template <typename TRule>
void CWorkhorseDownsample::FillBins(CDataColumn& target, const SColumnPass& pass) {
  constexpr ERule kRule = TRule::value;
  {
    // The inner block ends this changer before WriteFlags opens its own on the same column.
    CDataColumnChangerForSettingDataPoints changer(target);
    std::vector<float>& out = changer.GetValues();
    // One value per bin, missing until shown otherwise; bins that fail the coverage test are
    // simply skipped.
    out.assign(m_aBins.size(), MissingValue);
    for (std::size_t i = 0; i < m_aBins.size(); ++i) {
      const SResamplingBin& bin = m_aBins[i];
      if (m_abBinFlagged[i] == 0) {
        out[i] = CleanBinValue<kRule>(pass, bin, m_fMaxMissing);
        continue;
      }
      // The coverage has to be known before anything is added up, because it decides whether
      // excluded steps take part. Flagged bins are therefore walked twice.
      const SBinCoverage coverage = pass.Coverage(bin);
      if (coverage.m_fMissing > m_fMaxMissing) {
        continue;
      }
      const bool skipExcluded = pass.SkipsExcluded(coverage);
      SAccumulator<kRule> accumulator;
      pass.ForEach(bin, [&](std::int64_t index, float stepWeight, float share) {
        const float value = pass.Value(index);
        if (value != MissingValue && !(skipExcluded && pass.IsExcluded(index))) {
          accumulator.Add(pass, index, value, stepWeight, share);
        }
      });
      out[i] = accumulator.Result(pass);
      // A bin without a result gets no flags.
      if (out[i] != MissingValue && (coverage.m_fWeightCarried > 0.0f || coverage.m_fWeightExcluded > 0.0f)) {
        PropagateFlags(pass, bin, coverage, static_cast<std::int64_t>(i));
      }
    }
  }
  WriteFlags(target);
}

// Returns false only when an SD rule finds no linked mean column; the target's values are then
// untouched, but its calculator has already been detached. A calculated target is detached first,
// as it is about to receive values of its own.
bool CWorkhorseDownsample::ResampleColumn(const CDataColumn& source, CDataColumn& target) {
  if (target.IsCalculated()) {
    target.DetachCalculator();
  }
  const ERule rule = GetRule(source, GetUserPreferences().GetSDDownsampleMethod());
  if (rule == ERule::DIRECTION) {
    return ResampleDirectionColumn(source, target);
  }
  const CDataColumn* mean = nullptr;
  if (rule == ERule::SD_RMS || rule == ERule::SD_POOLED) {
    mean = source.GetLinkedColumn(LINK_TO_MEAN);
    if (mean == nullptr) {
      return false;
    }
  }
  SColumnPass pass = MakePass(source.GetValues());
  if (mean != nullptr) {
    pass.m_pMeans = mean->GetValues().data();
    pass.m_nMeans = mean->GetValues().size();
  }
  switch (rule) {
    case ERule::MAXIMUM: FillBins<std::integral_constant<ERule, ERule::MAXIMUM>>(target, pass); break;
    case ERule::MINIMUM: FillBins<std::integral_constant<ERule, ERule::MINIMUM>>(target, pass); break;
    case ERule::AMOUNT: FillBins<std::integral_constant<ERule, ERule::AMOUNT>>(target, pass); break;
    case ERule::SD_RMS: FillBins<std::integral_constant<ERule, ERule::SD_RMS>>(target, pass); break;
    case ERule::SD_POOLED: FillBins<std::integral_constant<ERule, ERule::SD_POOLED>>(target, pass); break;
    // Direction has already been sent elsewhere, so only the weighted mean remains here.
    default: FillBins<std::integral_constant<ERule, ERule::MEAN>>(target, pass); break;
  }
  return true;
}

// Averages directions as vectors, since plain numbers fail at the wrap: 350 and 10 degrees would
// average to 180 instead of 0. Each vector is as long as the associated speed, or has length 1
// when the column has none.
bool CWorkhorseDownsample::ResampleDirectionColumn(const CDataColumn& source, CDataColumn& target) {
  if (target.IsCalculated()) {
    target.DetachCalculator();
  }
  const CDataColumn* speed = source.GetAssociatedColumn();
  // The components of every step first, missing where the direction or the
  // speed is.
  const std::vector<float>& directions = source.GetValues();
  const std::size_t size = directions.size();
  const float* speeds = speed != nullptr ? speed->GetValues().data() : nullptr;
  // Steps beyond the end of a shorter speed column have no speed and are marked as missing after
  // the loop.
  const std::size_t withSpeed = speed != nullptr ? std::min(size, speed->GetValues().size()) : size;
  m_aNorthScratch.resize(size);
  m_aEastScratch.resize(size);
  float* north = m_aNorthScratch.data();
  float* east = m_aEastScratch.data();
  for (std::size_t i = 0; i < withSpeed; ++i) {
    const float s = speeds != nullptr ? speeds[i] : 1.0f;
    if (directions[i] == MissingValue || s == MissingValue) {
      // Only the north component is marked. The east one keeps whatever the scratch array held, so
      // readers have to test north before they use east.
      north[i] = MissingValue;
      continue;
    }
    utilities::GetSpeedVectorComponents(s, directions[i], north[i], east[i]);
  }
  std::fill(north + withSpeed, north + size, MissingValue);
  SColumnPass pass = MakePass(directions);
  pass.m_pNorth = north;
  pass.m_pEast = east;
  pass.m_pSpeeds = speeds;
  FillBins<std::integral_constant<ERule, ERule::DIRECTION>>(target, pass);
  return true;
}

// Decides which flags the target step takes over. FillBins calls it with rising bin numbers, so
// each flag's list of target steps is sorted and free of duplicates.
void CWorkhorseDownsample::PropagateFlags(const SColumnPass& pass, const SResamplingBin& bin,
                                          const SBinCoverage& coverage, std::int64_t targetIndex) {
  if (m_asColumnFlags.empty()) {
    return;
  }
  if (coverage.m_fWeightCarried > 0.0f) {
    for (std::size_t f = 0; f < m_asColumnFlags.size(); ++f) {
      if (m_abFlagExcludes[f]) {
        continue;
      }
      // Summed step by step in single precision, as on a grid that does not
      // nest the source's.
      float weight = 0.0f;
      pass.ForEach(bin, [&](std::int64_t index, float stepWeight, float) {
        if (StepHasFlag(index, f)) {
          weight += pass.m_bWholeSteps ? pass.m_fStepWeight : stepWeight;
        }
      });
      // A carried flag passes on only when its steps fill more than the minimum coverage. With a
      // minimum of 0.5 and ten-minute steps in an hour, four flagged steps (0.67) pass it on and
      // two (0.33) do not.
      if (weight > m_fMinCoverage) {
        m_aFlagTargets[f].push_back(targetIndex);
      }
    }
  }
  // Mirrors SkipsExcluded: if enough other data was there, the excluded steps did not enter the
  // value and their flags stay behind. An excluded weight of 1e-4 or less is too small to count.
  if (coverage.m_fWeightCarried + coverage.m_fWeightClean > m_fMinCoverage ||
      !(coverage.m_fWeightExcluded > 1e-4f)) {
    return;
  }
  // The step leans on data that is kept out of calculations: it carries
  // their flags.
  for (std::size_t f = 0; f < m_asColumnFlags.size(); ++f) {
    if (!m_abFlagExcludes[f]) {
      continue;
    }
    bool flagged = false;
    // One step with the flag is enough here, whatever its weight, unlike for the carried flags
    // above.
    pass.ForEach(bin, [&](std::int64_t index, float, float) { flagged = flagged || StepHasFlag(index, f); });
    if (flagged) {
      m_aFlagTargets[f].push_back(targetIndex);
    }
  }
}

// Replaces all the flags of the target with those collected while its bins were filled.
void CWorkhorseDownsample::WriteFlags(CDataColumn& target) {
  const CDataColumnChangerForConfigChanges changer(target);
  CColumnSegmentChainCollection& flags = target.GetFlaggedSegmentsForWriting(changer.WriteKey());
  flags.Clear();
  const CTimeContext grid = target.GetTimeContext();
  for (std::size_t f = 0; f < m_asColumnFlags.size(); ++f) {
    if (m_aFlagTargets[f].empty()) {
      continue;
    }
    CSegmentChain chain(grid);
    chain.SetTimeStepIndices(m_aFlagTargets[f]);
    flags.SetChain(m_asColumnFlags[f], std::move(chain));
    // Emptied once written, so that filling another target from the same prepared column starts
    // with empty lists.
    m_aFlagTargets[f].clear();
  }
  target.ClearCache(1);
}

// Writes the components at the chain's steps only and leaves the other values of north and east as
// they are. If the grids do not match, nothing is written. The speed is read by the direction's
// step index, so it has to lie on the same steps.
void CWorkhorseDownsample::FillSpeedVectorComponents(const CDataColumn* speed, const CDataColumn& direction,
                                                     CDataColumn& north, CDataColumn& east,
                                                     const CSegmentChain& chain) const {
  const CTimeContext grid = direction.GetTimeContext();
  if (!date_time_functions::AreTimeContextsEqual(grid, east.GetTimeContext()) ||
      !date_time_functions::AreTimeContextsEqual(grid, north.GetTimeContext())) {
    return;
  }
  // Works on a copy, because the reference date may have to be changed and the caller's chain must
  // stay as it is.
  CSegmentChain steps(chain);
  if (!date_time_functions::AreTimeContextsEqual(steps, grid)) {
    // A chain on a shifted copy of the grid is moved onto it once; one that
    // cannot be is left alone.
    steps.SetReferenceDate(grid.GetReferenceDate());
    if (!date_time_functions::AreTimeContextsEqual(steps, grid)) {
      return;
    }
  }
  const std::vector<float>& directions = direction.GetValues();
  CDataColumnChangerForSettingDataPoints northChanger(north);
  CDataColumnChangerForSettingDataPoints eastChanger(east);
  std::vector<float>& northValues = northChanger.GetValues();
  std::vector<float>& eastValues = eastChanger.GetValues();
  // The shortest of the three columns limits the loop; the speed may be shorter still, as ValueAt
  // answers missing past its end.
  const auto size = static_cast<std::int64_t>(std::min({directions.size(), northValues.size(), eastValues.size()}));
  for (const CSegment& segment : steps.GetSegments()) {
    for (std::int64_t i = std::max<std::int64_t>(0, segment.m_iFirst); i <= segment.m_iLast && i < size; ++i) {
      const float s = speed != nullptr ? ValueAt(speed->GetValues(), i) : 1.0f;
      const float d = directions[static_cast<std::size_t>(i)];
      // Both components start out missing, so a step without a speed or direction overwrites older
      // values instead of keeping them.
      float n = MissingValue;
      float e = MissingValue;
      if (s != MissingValue && d != MissingValue) {
        utilities::GetSpeedVectorComponents(s, d, n, e);
      }
      northValues[static_cast<std::size_t>(i)] = n;
      eastValues[static_cast<std::size_t>(i)] = e;
    }
  }
}

void CWorkhorseDownsample::FillSpeedVectorComponentsForAllTimeSteps(const CDataColumn* speed,
                                                                    const CDataColumn& direction,
                                                                    CDataColumn& north, CDataColumn& east) const {
  // Segment bounds are inclusive, hence the number of steps less one.
  const CSegmentChain all(direction.GetTimeContext(), CSegment(0, direction.GetNumberOfTimeSteps() - 1));
  FillSpeedVectorComponents(speed, direction, north, east, all);
}

// Averages over the steps of a chain with equal weights. It is stricter than the resampling: there
// is no minimum coverage, and a single missing direction or speed makes it return false with a
// missing average.
bool CWorkhorseDownsample::VectorAverageDirection(const CDataColumn& direction, const CDataColumn* speed,
                                                  const CSegmentChain& chain, float& averageDirection) const {
  averageDirection = MissingValue;
  // The values at the chain's steps on the column's grid (re-anchored when
  // the chain lies on a shifted copy of it); empty when it cannot be.
  const std::vector<float> directions = direction.GetValues(chain, true);
  const std::vector<float> speeds = speed != nullptr ? speed->GetValues(chain, true) : std::vector<float>();
  // Turning away an empty list also keeps the division by the number of steps below from dividing
  // by zero.
  if (directions.empty() || (speed != nullptr && speeds.size() != directions.size())) {
    return false;
  }
  double north = 0.0;
  double east = 0.0;
  double length = 0.0;
  for (std::size_t i = 0; i < directions.size(); ++i) {
    const float s = speed != nullptr ? speeds[i] : 1.0f;
    const float d = directions[i];
    if (s == MissingValue || d == MissingValue) {
      return false;  // a missing component makes the mean missing
    }
    float n = 0.0f;
    float e = 0.0f;
    utilities::GetSpeedVectorComponents(s, d, n, e);
    north += n;
    east += e;
    length += std::fabs(s);
  }
  const auto k = static_cast<double>(directions.size());
  float mean = 0.0f;
  if (!utilities::GetDirectionOfMeanVector(north / k, east / k, length / k, mean)) {
    return false;
  }
  averageDirection = mean;
  return true;
}

// Leaves two different values on failure: 0 when the column is not found or is not a mean
// direction, and the missing value when the averaging fails. The count is written only after the
// column has been accepted, and then even if the averaging fails.
bool CWorkhorseDownsample::GetVectorAveragedDirection(const CDataFrame& frame, const std::string& directionColumnID,
                                                      const CFilterCriteria& filter, float& averageDirection,
                                                      std::uint64_t& count) const {
  averageDirection = 0.0f;
  const CDataColumn* direction = frame.FindColumnByID(directionColumnID);
  if (direction == nullptr || direction->GetMeasurementType() != EMeasurementType::WD ||
      direction->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return false;
  }
  const CSegmentChain chain = GetFilteredVectorSteps(*direction, filter, GetReceiver());
  count = static_cast<std::uint64_t>(chain.GetNumberOfTimeSteps());
  return VectorAverageDirection(*direction, direction->GetAssociatedColumn(), chain, averageDirection);
}

}  // namespace aeolyx_engine_lib
