#include "engine/analysis/workhorses/workhorse_downsample.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/foundation/curves_and_directions.h"
#include "engine/foundation/engine_user_preferences.h"
#include "engine/foundation/time_units.h"
#include "engine/model/data_column.h"
#include "engine/model/data_column_changer.h"
#include "engine/model/data_frame.h"
#include "engine/model/filtered_segment_chain.h"
#include "engine/model/flag_manager.h"
#include "engine/vocabulary/column_lookup_tables.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/vocabulary/measurement_units.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/segment_chain.h"
#include "engine/vocabulary/smart_segment.h"
#include "engine/vocabulary/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The floor of a / b for b > 0.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// How the values of a column combine into a target step.
enum class ERule { MEAN, MAXIMUM, MINIMUM, AMOUNT, SD_RMS, SD_POOLED, DIRECTION };

// Irradiance and precipitation hold either an amount per step (mm, Wh/m²),
// whose parts add up, or a rate (W/m², mm/h), which averages.
bool HoldsAmountPerStep(const CDataColumn& column) {
  const std::int32_t unit = column.GetUnits().m_iUnits;
  const std::int32_t quantity =
      unit != 0 ? utilities::GetUnitCategory(unit) : GetQuantityOfColumnType(column.GetType());
  return quantity == ToCode(EUnitQuantity::LENGTH) || quantity == ToCode(EUnitQuantity::ENERGY) ||
         quantity == ToCode(EUnitQuantity::IRRADIATION);
}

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
  const bool irradianceOrPrecipitation = type == EMeasurementType::GHI || type == EMeasurementType::DHI ||
                                         type == EMeasurementType::DNI || type == EMeasurementType::RAINFALL;
  return irradianceOrPrecipitation && HoldsAmountPerStep(column) ? ERule::AMOUNT : ERule::MEAN;
}

float ValueAt(const std::vector<float>& values, std::int64_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                      : MissingValue;
}

// What one column's pass over the bins reads.
struct SColumnPass {
  const CWorkhorseDownsample::SBinContribution* m_pContributions = nullptr;
  const float* m_pValues = nullptr;
  std::size_t m_nValues = 0;
  const float* m_pMeans = nullptr;  // the SD's mean column, for pooling
  std::size_t m_nMeans = 0;
  // The steps' flag bits (m_nWords words per step) and the excluding ones.
  const std::uint64_t* m_pStepFlags = nullptr;
  std::size_t m_nWords = 0;
  const std::uint64_t* m_pExcludingMask = nullptr;
  float m_fMinCoverage = 0.0f;
  // Every bin made of whole consecutive source steps of one weight (a grid
  // that nests the source's): the steps are walked without their records.
  bool m_bWholeSteps = false;
  float m_fStepWeight = 0.0f;

  // Calls f(source index, weight, share) for each contribution of the bin.
  template <typename F>
  void ForEach(const CWorkhorseDownsample::SResamplingBin& bin, const F& f) const {
    if (m_bWholeSteps) {
      // Every step weighs the same: the weights are counted (1 each) and
      // scaled by the step's weight once the bin is done (ScaledWeight).
      for (std::int64_t index = bin.m_nFirst; index <= bin.m_nLast && index >= 0; ++index) {
        f(index, 1.0f, 1.0f);
      }
      return;
    }
    for (std::size_t c = bin.m_nFirstContribution; c < bin.m_nEndContribution; ++c) {
      const CWorkhorseDownsample::SBinContribution& contribution = m_pContributions[c];
      f(contribution.m_nIndex, contribution.m_fWeight, contribution.m_fShare);
    }
  }

  // A sum of the weights ForEach gave, as a part of the target step.
  double ScaledWeight(double weight) const { return m_bWholeSteps ? weight * m_fStepWeight : weight; }

  float Value(std::int64_t index) const {
    return static_cast<std::size_t>(index) < m_nValues ? m_pValues[index] : MissingValue;
  }
  float Mean(std::int64_t index) const {
    return static_cast<std::size_t>(index) < m_nMeans ? m_pMeans[index] : MissingValue;
  }
  bool IsExcluded(std::int64_t index) const {
    const std::uint64_t* step = m_pStepFlags + static_cast<std::size_t>(index) * m_nWords;
    for (std::size_t w = 0; w < m_nWords; ++w) {
      if ((step[w] & m_pExcludingMask[w]) != 0) {
        return true;
      }
    }
    return false;
  }
  // The selection rule: with enough data free of excluding flags only that
  // data counts; otherwise every valid value does (and the step carries
  // the flags). Missing values never count.
  bool SkipsExcluded(const CWorkhorseDownsample::SResamplingBin& bin) const {
    return bin.m_fWeightExcluded > 0.0f && m_fMinCoverage < bin.m_fWeightClean + bin.m_fWeightCarried;
  }
};

SColumnPass MakePass(const std::vector<CWorkhorseDownsample::SBinContribution>& contributions, float stepWeight,
                     const std::vector<float>& values, const std::vector<std::uint64_t>& stepFlags, std::size_t words,
                     const std::vector<std::uint64_t>& excludingMask, float minCoverage) {
  SColumnPass pass;
  pass.m_bWholeSteps = stepWeight > 0.0f;
  pass.m_fStepWeight = stepWeight;
  pass.m_pContributions = contributions.data();
  pass.m_pValues = values.data();
  pass.m_nValues = values.size();
  pass.m_pStepFlags = stepFlags.data();
  pass.m_nWords = words;
  pass.m_pExcludingMask = excludingMask.data();
  pass.m_fMinCoverage = minCoverage;
  return pass;
}

// The value of one covered bin by the rule; the missing value when no
// contribution takes part.
template <ERule kRule>
float AggregateBin(const SColumnPass& pass, const CWorkhorseDownsample::SResamplingBin& bin) {
  const bool skipExcluded = pass.SkipsExcluded(bin);
  double weight = 0.0;
  double first = 0.0;
  double second = 0.0;
  bool any = false;
  float extreme = 0.0f;
  pass.ForEach(bin, [&](std::int64_t index, float stepWeight, float share) {
    const float value = pass.Value(index);
    if (value == MissingValue || (skipExcluded && pass.IsExcluded(index))) {
      return;
    }
    const double w = stepWeight;
    if constexpr (kRule == ERule::MAXIMUM) {
      extreme = any ? std::max(extreme, value) : value;
    } else if constexpr (kRule == ERule::MINIMUM) {
      extreme = any ? std::min(extreme, value) : value;
    } else if constexpr (kRule == ERule::AMOUNT) {
      first += static_cast<double>(value) * share;
    } else if constexpr (kRule == ERule::SD_RMS) {
      weight += w;
      first += w * value * value;
    } else if constexpr (kRule == ERule::SD_POOLED) {
      const float m = pass.Mean(index);
      if (m == MissingValue) {
        return;
      }
      weight += w;
      first += w * (static_cast<double>(value) * value + static_cast<double>(m) * m);
      second += w * m;
    } else {
      weight += w;
      first += w * value;
    }
    any = true;
  });
  if constexpr (kRule == ERule::MAXIMUM || kRule == ERule::MINIMUM) {
    return any ? extreme : MissingValue;
  } else if constexpr (kRule == ERule::AMOUNT) {
    return any ? static_cast<float>(first) : MissingValue;
  } else if constexpr (kRule == ERule::SD_RMS) {
    return weight > 0.0 && !(pass.m_fMinCoverage > pass.ScaledWeight(weight))
               ? static_cast<float>(std::sqrt(first / weight))
               : MissingValue;
  } else if constexpr (kRule == ERule::SD_POOLED) {
    if (!(weight > 0.0) || pass.m_fMinCoverage > pass.ScaledWeight(weight)) {
      return MissingValue;
    }
    const double meanOfMeans = second / weight;
    const double secondMoment = first / weight;
    double variance = secondMoment - meanOfMeans * meanOfMeans;
    // Equal means and spreads of 0 leave only rounding below 0.
    if (variance < 0.0 && variance > -1e-9 * std::max(1.0, secondMoment)) {
      variance = 0.0;
    }
    return variance >= 0.0 ? static_cast<float>(std::sqrt(variance)) : MissingValue;
  } else {
    return weight > 0.0 ? static_cast<float>(first / weight) : MissingValue;
  }
}

}  // namespace

CWorkhorseDownsample::CWorkhorseDownsample() = default;

CWorkhorseDownsample::~CWorkhorseDownsample() = default;

void CWorkhorseDownsample::SetMinimumCoverage(float minimumCoverage) {
  m_fMinCoverage = minimumCoverage;
  m_fMaxMissing = 1.0f - minimumCoverage;
}

void CWorkhorseDownsample::BuildResamplingBins(const ITimeSeries& source, const CSmartSegment& target,
                                               float stepRatio) {
  m_aBins.clear();
  m_aContributions.clear();
  m_fStepRatio = stepRatio;
  m_fWholeStepWeight = 0.0f;
  m_nStepsPerBin = 0;
  m_nWholeStepOffset = 0;
  const std::int64_t sourceSteps = source.GetNumberOfTimeSteps();
  const std::int64_t targetSteps = target.GetNumberOfTimeSteps();
  if (sourceSteps <= 0 || targetSteps <= 0 || source.GetTimeStep() <= 0 || target.GetTimeStep() <= 0) {
    return;
  }
  // Both grids on the source's wall clock, in ticks.
  SDateTime targetStart = target.GetStart();
  date_time_functions::ConvertToTimeZoneOf(targetStart, source.GetStart());
  const std::int64_t sourceStart = source.GetStart().GetTicks();
  const std::int64_t d = source.GetTimeStep() * kTicksPerMicrosecond;
  const std::int64_t sourceEnd = sourceStart + sourceSteps * d;
  const std::int64_t a0 = targetStart.GetTicks();
  const std::int64_t w = target.GetTimeStep() * kTicksPerMicrosecond;
  if (a0 > sourceStart || a0 + targetSteps * w < sourceEnd) {
    return;
  }
  // A grid that nests the source's: every overlap is a whole source step,
  // and source step j lies in bin (j + offset) / steps per bin.
  if (w % d == 0 && (sourceStart - a0) % d == 0) {
    m_fWholeStepWeight = static_cast<float>(static_cast<double>(d) / static_cast<double>(w));
    m_nStepsPerBin = w / d;
    m_nWholeStepOffset = (sourceStart - a0) / d;
  }
  const auto perBin = static_cast<std::size_t>(std::max(1.0f, std::floor(stepRatio))) + 1;
  m_aBins.resize(static_cast<std::size_t>(targetSteps));
  m_aContributions.reserve(static_cast<std::size_t>(targetSteps) * perBin);
  const double targetTicks = static_cast<double>(w);
  const double sourceTicks = static_cast<double>(d);
  for (std::int64_t k = 0; k < targetSteps; ++k) {
    SResamplingBin& bin = m_aBins[static_cast<std::size_t>(k)];
    const std::int64_t a = a0 + k * w;
    const std::int64_t b = a + w;
    const std::int64_t before = std::clamp(std::min(b, sourceStart) - a, std::int64_t{0}, w);
    const std::int64_t after = std::clamp(b - std::max(a, sourceEnd), std::int64_t{0}, w);
    bin.m_fUncovered = static_cast<float>(static_cast<double>(before + after) / targetTicks);
    bin.m_nFirstContribution = m_aContributions.size();
    if (b > sourceStart && a < sourceEnd) {
      for (std::int64_t j = std::max<std::int64_t>(0, FloorDivide(a - sourceStart, d)); j < sourceSteps; ++j) {
        const std::int64_t start = sourceStart + j * d;
        if (start >= b) {
          break;
        }
        const std::int64_t overlap = std::min(b, start + d) - std::max(a, start);
        if (overlap > 0) {
          m_aContributions.push_back({j, static_cast<float>(static_cast<double>(overlap) / targetTicks),
                                      static_cast<float>(static_cast<double>(overlap) / sourceTicks)});
        }
      }
    }
    bin.m_nEndContribution = m_aContributions.size();
    if (bin.m_nEndContribution > bin.m_nFirstContribution) {
      bin.m_nFirst = m_aContributions[bin.m_nFirstContribution].m_nIndex;
      bin.m_nLast = m_aContributions[bin.m_nEndContribution - 1].m_nIndex;
    }
  }
}

bool CWorkhorseDownsample::StepHasFlag(std::int64_t index, std::size_t flag) const {
  return (m_aStepFlags[static_cast<std::size_t>(index) * m_nFlagWords + flag / 64] >> (flag % 64) & 1u) != 0;
}

bool CWorkhorseDownsample::StepHasFlagIn(std::int64_t index, const std::vector<std::uint64_t>& mask) const {
  const std::uint64_t* step = m_aStepFlags.data() + static_cast<std::size_t>(index) * m_nFlagWords;
  for (std::size_t w = 0; w < m_nFlagWords; ++w) {
    if ((step[w] & mask[w]) != 0) {
      return true;
    }
  }
  return false;
}

void CWorkhorseDownsample::PrepareBinsForColumn(const CDataColumn& source) {
  m_setCarriedFlags.clear();
  m_asColumnFlags.clear();
  m_abFlagExcludes.clear();
  m_aFlagTargets.clear();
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
  std::set<std::string> ids;
  for (const CDataColumn* column : flagged) {
    for (const auto& entry : column->GetFlaggedSegments().GetChains()) {
      ids.insert(entry.first);
    }
  }
  const CFlagManager* manager = source.GetDataFrame() != nullptr ? &source.GetDataFrame()->GetFlagManager() : nullptr;
  m_nFlagWords = (ids.size() + 63) / 64;
  m_aExcludingMask.assign(m_nFlagWords, 0);
  m_aCarriedMask.assign(m_nFlagWords, 0);
  for (const std::string& id : ids) {
    // A flag the frame does not define counts as one that keeps data out.
    const CFlag* flag = manager != nullptr ? manager->FindFlag(id) : nullptr;
    const bool excludes = flag == nullptr || !flag->m_bIncludeInCalculations;
    const std::size_t bit = m_asColumnFlags.size();
    (excludes ? m_aExcludingMask : m_aCarriedMask)[bit / 64] |= std::uint64_t{1} << (bit % 64);
    if (!excludes) {
      m_setCarriedFlags.insert(id);
    }
    m_asColumnFlags.push_back(id);
    m_abFlagExcludes.push_back(excludes);
  }
  m_aFlagTargets.resize(m_asColumnFlags.size());
  m_aStepFlags.assign(static_cast<std::size_t>(steps) * m_nFlagWords, 0);
  // Which bins hold a flagged step: only those look at the steps' flags.
  m_abBinFlagged.assign(m_aBins.size(), m_fWholeStepWeight > 0.0f ? 0 : 1);
  const CTimeContext grid = source.GetTimeContext();
  for (std::size_t bit = 0; bit < m_asColumnFlags.size(); ++bit) {
    for (const CDataColumn* column : flagged) {
      const CSegmentChain* chain = column->GetFlaggedSegments().FindChain(m_asColumnFlags[bit]);
      if (chain == nullptr || chain->IsEmpty()) {
        continue;
      }
      const std::optional<std::int64_t> offset = date_time_functions::ConvertTimeStepIndex(grid, *chain, 0);
      if (!offset) {
        continue;
      }
      for (const CSegment& segment : chain->GetSegments()) {
        const std::int64_t first = std::max<std::int64_t>(0, segment.m_iFirst + *offset);
        const std::int64_t last = std::min(steps - 1, segment.m_iLast + *offset);
        for (std::int64_t i = first; i <= last; ++i) {
          m_aStepFlags[static_cast<std::size_t>(i) * m_nFlagWords + bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
        if (m_fWholeStepWeight > 0.0f && first <= last) {
          const auto firstBin = static_cast<std::size_t>((first + m_nWholeStepOffset) / m_nStepsPerBin);
          const auto lastBin = static_cast<std::size_t>((last + m_nWholeStepOffset) / m_nStepsPerBin);
          for (std::size_t b = firstBin; b <= lastBin && b < m_abBinFlagged.size(); ++b) {
            m_abBinFlagged[b] = 1;
          }
        }
      }
    }
  }
  // One word per step is the usual case: a mask test, no loop.
  const bool oneWord = m_nFlagWords == 1;
  const std::uint64_t excluding = oneWord ? m_aExcludingMask[0] : 0;
  const std::uint64_t carrying = oneWord ? m_aCarriedMask[0] : 0;
  const std::size_t size = values.size();
  const SColumnPass pass =
      MakePass(m_aContributions, m_fWholeStepWeight, values, m_aStepFlags, m_nFlagWords, m_aExcludingMask, m_fMinCoverage);
  if (m_fWholeStepWeight > 0.0f && m_nFlagWords <= 1) {
    // Counts of steps, without branches, scaled once per bin.
    const float w = m_fWholeStepWeight;
    const float* data = values.data();
    const std::uint64_t* stepFlags = m_aStepFlags.data();
    for (SResamplingBin& bin : m_aBins) {
      std::int64_t valid = 0;
      std::int64_t excluded = 0;
      std::int64_t carried = 0;
      std::int64_t steps = 0;
      if (bin.m_nFirst >= 0) {
        // Steps past a short column's values count as missing.
        const auto first = static_cast<std::size_t>(bin.m_nFirst);
        const std::size_t end = std::min(static_cast<std::size_t>(bin.m_nLast) + 1, std::max(size, first));
        steps = bin.m_nLast - bin.m_nFirst + 1;
        for (std::size_t index = first; index < end; ++index) {
          valid += data[index] != MissingValue ? 1 : 0;
        }
        if (oneWord && m_abBinFlagged[static_cast<std::size_t>(&bin - m_aBins.data())] != 0) {
          for (std::size_t index = first; index < end; ++index) {
            const bool present = data[index] != MissingValue;
            const bool excludes = present && (stepFlags[index] & excluding) != 0;
            excluded += excludes ? 1 : 0;
            carried += present && !excludes && (stepFlags[index] & carrying) != 0 ? 1 : 0;
          }
        }
      }
      const std::int64_t missing = steps - valid;
      bin.m_fMissing = bin.m_fUncovered + static_cast<float>(missing) * w;
      bin.m_fWeightExcluded = static_cast<float>(excluded) * w;
      bin.m_fWeightCarried = static_cast<float>(carried) * w;
      bin.m_fWeightClean = static_cast<float>(valid - excluded - carried) * w;
    }
    return;
  }
  for (SResamplingBin& bin : m_aBins) {
    float missing = bin.m_fUncovered;
    float excluded = 0.0f;
    float carried = 0.0f;
    float clean = 0.0f;
    pass.ForEach(bin, [&](std::int64_t step, float weight, float) {
      const auto index = static_cast<std::size_t>(step);
      if (index >= size || values[index] == MissingValue) {
        missing += weight;
        return;
      }
      bool excludes = false;
      bool carries = false;
      if (oneWord) {
        excludes = (m_aStepFlags[index] & excluding) != 0;
        carries = (m_aStepFlags[index] & carrying) != 0;
      } else if (m_nFlagWords > 1) {
        excludes = StepHasFlagIn(step, m_aExcludingMask);
        carries = StepHasFlagIn(step, m_aCarriedMask);
      }
      (excludes ? excluded : carries ? carried : clean) += weight;
    });
    bin.m_fMissing = missing;
    bin.m_fWeightExcluded = excluded;
    bin.m_fWeightCarried = carried;
    bin.m_fWeightClean = clean;
  }
}

template <typename FAggregate>
void CWorkhorseDownsample::FillCoveredBins(CDataColumn& target, const FAggregate& aggregate) {
  {
    CDataColumnChangerForSettingDataPoints changer(target);
    std::vector<float>& out = changer.GetValues();
    out.assign(m_aBins.size(), MissingValue);
    for (std::size_t i = 0; i < m_aBins.size(); ++i) {
      const SResamplingBin& bin = m_aBins[i];
      if (bin.m_fMissing > m_fMaxMissing) {
        continue;
      }
      out[i] = aggregate(bin);
      if (out[i] != MissingValue && (bin.m_fWeightCarried > 0.0f || bin.m_fWeightExcluded > 0.0f)) {
        PropagateFlags(bin, static_cast<std::int64_t>(i));
      }
    }
  }
  WriteFlags(target);
}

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
  SColumnPass pass =
      MakePass(m_aContributions, m_fWholeStepWeight, source.GetValues(), m_aStepFlags, m_nFlagWords,
               m_aExcludingMask, m_fMinCoverage);
  if (mean != nullptr) {
    pass.m_pMeans = mean->GetValues().data();
    pass.m_nMeans = mean->GetValues().size();
  }
  const auto fill = [&](auto rule) {
    FillCoveredBins(target, [&pass](const SResamplingBin& bin) { return AggregateBin<decltype(rule)::value>(pass, bin); });
  };
  switch (rule) {
    case ERule::MAXIMUM: fill(std::integral_constant<ERule, ERule::MAXIMUM>()); break;
    case ERule::MINIMUM: fill(std::integral_constant<ERule, ERule::MINIMUM>()); break;
    case ERule::AMOUNT: fill(std::integral_constant<ERule, ERule::AMOUNT>()); break;
    case ERule::SD_RMS: fill(std::integral_constant<ERule, ERule::SD_RMS>()); break;
    case ERule::SD_POOLED: fill(std::integral_constant<ERule, ERule::SD_POOLED>()); break;
    default: fill(std::integral_constant<ERule, ERule::MEAN>()); break;
  }
  return true;
}

bool CWorkhorseDownsample::ResampleDirectionColumn(const CDataColumn& source, CDataColumn& target) {
  if (target.IsCalculated()) {
    target.DetachCalculator();
  }
  const CDataColumn* speed = source.GetAssociatedColumn();
  const SColumnPass pass = MakePass(m_aContributions, m_fWholeStepWeight, source.GetValues(), m_aStepFlags,
                                    m_nFlagWords, m_aExcludingMask, m_fMinCoverage);
  // The components of every step first, in one pass of the trigonometry
  // (missing where the direction or the speed is).
  const std::vector<float>& directions = source.GetValues();
  const std::vector<float> noSpeeds;
  const std::vector<float>& speeds = speed != nullptr ? speed->GetValues() : noSpeeds;
  m_aNorthScratch.resize(directions.size());
  m_aEastScratch.resize(directions.size());
  for (std::size_t i = 0; i < directions.size(); ++i) {
    const float s = speed != nullptr ? (i < speeds.size() ? speeds[i] : MissingValue) : 1.0f;
    if (directions[i] == MissingValue || s == MissingValue) {
      m_aNorthScratch[i] = MissingValue;
      continue;
    }
    utilities::GetSpeedVectorComponents(s, directions[i], m_aNorthScratch[i], m_aEastScratch[i]);
  }
  const float* north = m_aNorthScratch.data();
  const float* east = m_aEastScratch.data();
  FillCoveredBins(target, [&](const SResamplingBin& bin) {
    const bool skipExcluded = pass.SkipsExcluded(bin);
    double weight = 0.0;
    double sumNorth = 0.0;
    double sumEast = 0.0;
    double length = 0.0;
    pass.ForEach(bin, [&](std::int64_t index, float stepWeight, float) {
      if (static_cast<std::size_t>(index) >= directions.size() || north[index] == MissingValue ||
          (skipExcluded && pass.IsExcluded(index))) {
        return;
      }
      const double w = stepWeight;
      weight += w;
      sumNorth += w * north[index];
      sumEast += w * east[index];
      length += w * (speed != nullptr ? std::fabs(speeds[static_cast<std::size_t>(index)]) : 1.0f);
    });
    float direction = MissingValue;
    if (weight > 0.0) {
      utilities::GetDirectionOfMeanVector(sumNorth / weight, sumEast / weight, length / weight, direction);
    }
    return direction;
  });
  return true;
}

void CWorkhorseDownsample::PropagateFlags(const SResamplingBin& bin, std::int64_t targetIndex) {
  if (m_asColumnFlags.empty()) {
    return;
  }
  if (bin.m_fWeightCarried > 0.0f) {
    for (std::size_t f = 0; f < m_asColumnFlags.size(); ++f) {
      if (m_abFlagExcludes[f]) {
        continue;
      }
      float weight = 0.0f;
      for (std::size_t c = bin.m_nFirstContribution; c < bin.m_nEndContribution; ++c) {
        if (StepHasFlag(m_aContributions[c].m_nIndex, f)) {
          weight += m_aContributions[c].m_fWeight;
        }
      }
      if (weight > m_fMinCoverage) {
        m_aFlagTargets[f].push_back(targetIndex);
      }
    }
  }
  if (bin.m_fWeightCarried + bin.m_fWeightClean > m_fMinCoverage || !(bin.m_fWeightExcluded > 1e-4f)) {
    return;
  }
  // The step leans on data that is kept out of calculations: it carries
  // their flags.
  for (std::size_t f = 0; f < m_asColumnFlags.size(); ++f) {
    if (!m_abFlagExcludes[f]) {
      continue;
    }
    for (std::size_t c = bin.m_nFirstContribution; c < bin.m_nEndContribution; ++c) {
      if (StepHasFlag(m_aContributions[c].m_nIndex, f)) {
        m_aFlagTargets[f].push_back(targetIndex);
        break;
      }
    }
  }
}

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
    m_aFlagTargets[f].clear();
  }
  target.ClearCache(1);
}

void CWorkhorseDownsample::FillSpeedVectorComponents(const CDataColumn* speed, const CDataColumn& direction,
                                                     CDataColumn& north, CDataColumn& east,
                                                     const CSegmentChain& chain) const {
  const CTimeContext grid = direction.GetTimeContext();
  if (!date_time_functions::AreTimeContextsEqual(grid, east.GetTimeContext()) ||
      !date_time_functions::AreTimeContextsEqual(grid, north.GetTimeContext())) {
    return;
  }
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
  const auto size = static_cast<std::int64_t>(std::min({directions.size(), northValues.size(), eastValues.size()}));
  for (const CSegment& segment : steps.GetSegments()) {
    for (std::int64_t i = std::max<std::int64_t>(0, segment.m_iFirst); i <= segment.m_iLast && i < size; ++i) {
      const float s = speed != nullptr ? ValueAt(speed->GetValues(), i) : 1.0f;
      const float d = directions[static_cast<std::size_t>(i)];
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
  const CSegmentChain all(direction.GetTimeContext(), CSegment(0, direction.GetNumberOfTimeSteps() - 1));
  FillSpeedVectorComponents(speed, direction, north, east, all);
}

bool CWorkhorseDownsample::VectorAverageDirection(const CDataColumn& direction, const CDataColumn* speed,
                                                  const CSegmentChain& chain, float& averageDirection) const {
  averageDirection = MissingValue;
  // The values at the chain's steps on the column's grid (re-anchored when
  // the chain lies on a shifted copy of it); empty when it cannot be.
  const std::vector<float> directions = direction.GetValues(chain, true);
  const std::vector<float> speeds = speed != nullptr ? speed->GetValues(chain, true) : std::vector<float>();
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

bool CWorkhorseDownsample::GetVectorAveragedDirection(const CDataFrame& frame, const std::string& directionColumnID,
                                                      const CFilterCriteria& filter, float& averageDirection,
                                                      std::uint64_t& count) const {
  averageDirection = 0.0f;
  const CDataColumn* direction = frame.FindColumnByID(directionColumnID);
  if (direction == nullptr || direction->GetMeasurementType() != EMeasurementType::WD ||
      direction->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return false;
  }
  const CDataColumn* speed = direction->GetAssociatedColumn();
  std::vector<std::string> ids{directionColumnID};
  if (speed != nullptr) {
    ids.push_back(speed->GetID());
  }
  const CSegmentChain chain = GetFilteredSegmentChain(frame, ids, filter, GetReceiver());
  count = static_cast<std::uint64_t>(chain.GetNumberOfTimeSteps());
  return VectorAverageDirection(*direction, speed, chain, averageDirection);
}

}  // namespace aeolyx_engine_lib
