// The high-wind hysteresis columns: for every cut-out and restart condition
// of a turbine a gust-factor column and a peak-gust (cut-out) or
// minimum-speed (restart) column, made in the private frame and found again
// by ID.

#include "engine/analysis/calculated/calculation_functions.h"
#include "engine/analysis/workhorses/high_wind_gust_factors.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint32_t kGustFactorColour = 0x6F48A9;
constexpr std::uint32_t kPeakGustColour = 0x855840;
constexpr std::uint32_t kMinSpeedColour = 0x4D7FA8;
// Only strong winds tell how gusty the site is.
constexpr float kStrongWindMetresPerSecond = 15.0f;

// The mean of ratio(i) over the pairs whose speed is strong; false without
// such a pair.
template <typename TRatio>
bool MeanOverStrongWinds(const std::vector<float>& speeds, const SUnitConversion& toMetresPerSecond,
                         const TRatio& ratio, float& mean) {
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    // The limit is in m/s, so the speed is converted first: 54 km/h just counts as strong. The
    // ratio is asked for only at strong speeds, which also keeps a calm step from being a divisor.
    if (toMetresPerSecond.Apply(speeds[i]) >= kStrongWindMetresPerSecond) {
      sum += ratio(i);
      ++count;
    }
  }
  // Without a strong pair the mean is left untouched, and callers rely on this to keep the default
  // they put there.
  if (count == 0) {
    return false;
  }
  mean = static_cast<float>(sum / static_cast<double>(count));
  return true;
}

}  // namespace

// Derives one gust factor for the whole speed column, 3 s against 600 s, in falling order of
// preference: from measured maxima, from the turbulence that SD gives, from a turbulence of 0.1.
// It also returns in gustSteps the usable steps on which each linked statistic has data. SD has to
// come first, because the step conversion of the maxima uses its turbulence.
void CWorkhorseTurbineOutput::ComputeReferenceGustFactor(const CDataColumn& speed, const CSegmentChain& usable,
                                                         float& gustFactor, CSegmentChain& gustSteps) const {
  gustSteps = usable;
  const CDataColumn* sd = speed.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD));
  const CDataColumn* maximum = speed.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX));
  const CFilterCriteria filter(*m_pDataFrame);
  const SUnitConversion toMetresPerSecond = GetSpeedConversion();
  const float step = GetTimeStepSeconds();

  // The gust steps keep the statistic's usable steps; the speeds and the
  // statistic's values come back on the usable steps that have both.
  std::vector<float> speeds;
  std::vector<float> statistics;
  // Each call overwrites speeds and statistics, so the values of one statistic must be used up
  // before the next call. gustSteps, in contrast, keeps narrowing: with SD and maximum both linked
  // it ends as the steps that have both. The result is false if the two lists differ in length and
  // could not be read index by index.
  const auto pair = [&](const CDataColumn& statistic) {
    const CSegmentChain statisticSteps = GetFilteredSegmentChainForColumn(statistic, filter);
    gustSteps.And(statisticSteps);
    CSegmentChain both = usable;
    both.And(statisticSteps);
    speeds = speed.GetValues(both, false);
    statistics = statistic.GetValues(both, false);
    return speeds.size() == statistics.size();
  };
  // Stays at 0.1 when there is no SD column or no strong wind with SD data.
  float turbulence = 0.1f;
  if (sd != nullptr && pair(*sd)) {
    MeanOverStrongWinds(speeds, toMetresPerSecond, [&](std::size_t i) { return statistics[i] / speeds[i]; },
                        turbulence);
  }
  if (maximum != nullptr && pair(*maximum) && !speeds.empty()) {
    // The measured maxima are over the data's own step; the factor to ten
    // minutes brings them onto the reference.
    const float toTenMinutes =
        CalculateGustFactor(3.0f, 600.0f, turbulence) / CalculateGustFactor(3.0f, step, turbulence);
    // On data with a 600 s step toTenMinutes is 1 and the mean ratio of maximum to speed is taken
    // as it is. Speed and maximum share the raw units here, so only the strong-wind test needs a
    // conversion.
    if (MeanOverStrongWinds(speeds, toMetresPerSecond,
                            [&](std::size_t i) { return statistics[i] / speeds[i] * toTenMinutes; }, gustFactor)) {
      return;
    }
  }
  // Reached without a maximum column, without pairs, or when none of the pairs has a strong wind.
  gustFactor = CalculateGustFactor(3.0f, 600.0f, turbulence);
}

// Fills a column with the ratio of the gust over the condition's averaging time to the step's mean
// speed. Each gust step takes the best source there is: the measured maximum, then SD through the
// model of the approach, then the fallback. It returns false only if the column cannot be
// obtained.
bool CWorkhorseTurbineOutput::GenerateGFColumn(const CDataColumn& speed, const CSegmentChain& gustSteps,
                                               SHighWindHysteresisColumn& condition, std::int32_t approach,
                                               const std::string& columnID, float referenceGustFactor) {
  // A column with this ID is taken as finished, and gustSteps and referenceGustFactor are ignored.
  // Anything that changes the values must therefore be part of the ID, or a stale column would be
  // reused.
  if (CDataColumn* existing = m_pDataFrame->FindColumnByID(columnID)) {
    condition.m_pGustFactorColumn = existing;
    return true;
  }
  CDataColumn* column = FindOrCreateColumn(columnID, ToCode(EMeasurementType::OTHER), speed.GetHeightInMetres(),
                                           ToCode(EUnit::UNITLESS), kGustFactorColour);
  if (column == nullptr) {
    return false;
  }
  const float step = GetTimeStepSeconds();
  const float period = condition.m_fPeriod;
  const float fallback = GetDefaultGustFactor(period, step, referenceGustFactor);
  const CDataColumn* sd = speed.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD));
  const CDataColumn* maximum = speed.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX));
  // The maximum is treated as a 3 s gust, so it can stand in only for conditions with that
  // averaging time; a 30 s condition goes on to SD or the fallback.
  const bool measuredGust = maximum != nullptr && utilities::AreAlmostEqualFloat(period, 3.0f, 1e-4f);
  // The quantile of the GW model depends on the two periods alone.
  const bool gustModel = approach == HWH_GW && period > 0.0f && step > 0.0f && step >= period;
  // Computed even where the model does not apply, for example when the period is longer than the
  // step; gustModel then keeps it out of the factor, which becomes 1.
  const float quantile = CalculateGustQuantile(period, step);
  {
    CDataColumnChangerForSettingDataPoints changer(*column);
    std::vector<float>& values = changer.GetValues();
    // Steps outside gustSteps are not visited below and keep this fallback, so a gap in SD or
    // maxima still leaves a usable factor.
    std::fill(values.begin(), values.end(), fallback);
    const std::vector<std::int64_t> indices = gustSteps.GetTimeStepIndices();
    callbacks::CProgressTask progress(GetReceiver(), "GenerateGFColumn", indices.size(), 100);
    const std::vector<float>& speeds = speed.GetValues();
    std::uint64_t done = 0;
    for (const std::int64_t signedIndex : indices) {
      const auto i = static_cast<std::size_t>(signedIndex);
      // A negative index becomes a huge unsigned number in the cast, so the sign is tested on the
      // original.
      if (signedIndex < 0 || i >= values.size()) {
        continue;
      }
      const float v = speeds[i];
      float factor = fallback;
      if (v == 0.0f && (measuredGust || sd != nullptr)) {
        // A calm step has no ratio to the mean: missing, never a
        // non-finite factor in the column.
        factor = MissingValue;
      } else if (measuredGust) {
        factor = maximum->GetValues()[i] / v;
      } else if (sd != nullptr) {
        const float turbulence = sd->GetValues()[i] / v;
        // Approaches other than these two keep the fallback although SD exists; for them SD counts
        // only through the turbulence behind the reference factor.
        if (approach == HWH_WIERINGA) {
          factor = GetWieringaGustFactor(step, period, turbulence);
        } else if (approach == HWH_GW) {
          // With a speed of 20 m/s and an SD of 2 m/s the turbulence is 0.1; a quantile of about
          // 2.578 then gives a factor of about 1.258.
          factor = gustModel ? 1.0f + turbulence * quantile : 1.0f;
        }
      }
      values[i] = factor;
      if (++done % 4096 == 0) {
        progress.SetProgress(done);  // in blocks: cheaper than a report per step
      }
    }
  }
  condition.m_pGustFactorColumn = column;
  return true;
}

// Turns the speed and its gust factors into the series that a condition is tested on: speed times
// factor for a peak gust, speed divided by factor for a minimum speed, both in m/s. Only usable
// steps are written. As with the gust factors, a column found by ID is reused unchanged.
bool CWorkhorseTurbineOutput::GenerateConditionColumn(const CDataColumn& speed, const std::string& gustFactorColumnID,
                                                      const CSegmentChain& usable, const std::string& columnID,
                                                      SHighWindHysteresisColumn& condition, bool peak) {
  if (CDataColumn* existing = m_pDataFrame->FindColumnByID(columnID)) {
    condition.m_pConditionColumn = existing;
    return true;
  }
  // The factors are found by ID and not through the condition, so GenerateGFColumn must have run
  // for this ID first; otherwise the method fails.
  const CDataColumn* gustFactors = m_pDataFrame->FindColumnByID(gustFactorColumnID);
  if (gustFactors == nullptr) {
    return false;
  }
  CDataColumn* column = FindOrCreateColumn(columnID, ToCode(EMeasurementType::HWS), speed.GetHeightInMetres(),
                                           ToCode(EUnit::METRES_PER_SECOND), peak ? kPeakGustColour : kMinSpeedColour);
  if (column == nullptr) {
    return false;
  }
  const SUnitConversion toMetresPerSecond = GetSpeedConversion();
  {
    CDataColumnChangerForSettingDataPoints changer(*column);
    std::vector<float>& values = changer.GetValues();
    const std::vector<std::int64_t> indices = usable.GetTimeStepIndices();
    callbacks::CProgressTask progress(GetReceiver(), peak ? "GeneratePeakGustColumn" : "GenerateMinSpeedColumn",
                                      indices.size(), 100);
    const std::vector<float>& speeds = speed.GetValues();
    const std::vector<float>& factors = gustFactors->GetValues();
    std::uint64_t done = 0;
    for (const std::int64_t signedIndex : indices) {
      const auto i = static_cast<std::size_t>(signedIndex);
      if (signedIndex < 0 || i >= values.size()) {
        continue;
      }
      const float factor = factors[i];
      // The factor has no unit, so converting the speed alone brings the result to the m/s
      // declared for the column.
      const float v = toMetresPerSecond.Apply(speeds[i]);
      // The missing value is a marker and must not enter the arithmetic. With a factor of 1.258 a
      // speed of 19.5 m/s peaks at about 24.5, below a cut-out at 25, while 20 m/s peaks at about
      // 25.2 and passes it.
      values[i] = factor == MissingValue ? MissingValue : peak ? v * factor : v / factor;
      if (++done % 4096 == 0) {
        progress.SetProgress(done);  // in blocks: cheaper than a report per step
      }
    }
  }
  condition.m_pConditionColumn = column;
  return true;
}

bool CWorkhorseTurbineOutput::GeneratePeakGustColumn(const CDataColumn& speed, const std::string& gustFactorColumnID,
                                                     const CSegmentChain& usable, const std::string& columnID,
                                                     SHighWindHysteresisColumn& condition) {
  return GenerateConditionColumn(speed, gustFactorColumnID, usable, columnID, condition, true);
}

bool CWorkhorseTurbineOutput::GenerateMinSpeedColumn(const CDataColumn& speed, const std::string& gustFactorColumnID,
                                                     const CSegmentChain& usable, const std::string& columnID,
                                                     SHighWindHysteresisColumn& condition) {
  return GenerateConditionColumn(speed, gustFactorColumnID, usable, columnID, condition, false);
}

// Makes or finds the columns for each condition of one entry and appends them as a set to
// m_aHysteresisColumnSets. It does not look for an earlier set of the same entry.
void CWorkhorseTurbineOutput::GenerateHighWindHysteresisColumns(const CDataColumn& speed, const CSegmentChain& usable,
                                                                std::int32_t approach,
                                                                const STurbineOutputEntry& entry) {
  // The reference factor serves only columns still to be made: a column
  // found by ID is never computed again, so with every column there already
  // (other entries of the same speed) it is not needed at all.
  float referenceGustFactor = 1.0f;
  CSegmentChain gustSteps;
  bool referenceKnown = false;
  // Computes on first need and at most once per call, since the result depends on the speed and
  // its usable steps and not on the condition.
  const auto reference = [&] {
    if (!referenceKnown) {
      ComputeReferenceGustFactor(speed, usable, referenceGustFactor, gustSteps);
      referenceKnown = true;
    }
  };
  const CTurbineProperties& turbine = entry.m_properties;
  const auto makeList = [&](const std::vector<CHighWindHysteresisSettings::SHighWindHysteresisPoint>& points,
                            bool cutOut) {
    std::vector<SHighWindHysteresisColumn> made;
    for (const auto& point : points) {
      SHighWindHysteresisColumn condition{point.m_fSpeed, point.m_fAveragingTime, nullptr, nullptr};
      // The ID holds the speed column, the averaging time and the approach but not the condition's
      // speed limit. Two conditions at 25 and 28 m/s over the same time therefore share their
      // columns, and so do a cut-out and a restart condition for the gust factors.
      const std::string gustID = MakeGustColumnID("GF", speed.GetID(), point.m_fAveragingTime, approach);
      const std::string conditionID =
          MakeGustColumnID(cutOut ? "PeakGust" : "MinSpeed", speed.GetID(), point.m_fAveragingTime, approach);
      // Must come before GenerateGFColumn, which would otherwise fill a new column from an empty
      // gustSteps and a reference factor of 1.
      if (m_pDataFrame->FindColumnByID(gustID) == nullptr) {
        reference();
      }
      // The order matters, as the second call looks up the column of the first. A condition that
      // lacks either column is left out, and the others are still made.
      if (GenerateGFColumn(speed, gustSteps, condition, approach, gustID, referenceGustFactor) &&
          GenerateConditionColumn(speed, gustID, usable, conditionID, condition, cutOut)) {
        made.push_back(condition);
      }
    }
    return made;
  };
  SHighWindHysteresisColumnSet set;
  set.m_sPowerColumnID = entry.GetPowerColumnIDWithoutCurtailment();
  // Under HWH_SIMPLE the restart points, with their speeds and averaging times, also serve as
  // cut-out conditions, and the turbine's own cut-out points are not read.
  set.m_aCutOutColumns =
      makeList(approach == HWH_SIMPLE ? turbine.m_RestartConditions.m_aPoints : turbine.m_CutOutConditions.m_aPoints,
               true);
  set.m_aRestartColumns = makeList(turbine.m_RestartConditions.m_aPoints, false);
  // An entry without a single complete condition gets no set at all, so readers of the sets cannot
  // expect one for each entry.
  if (!set.m_aCutOutColumns.empty() || !set.m_aRestartColumns.empty()) {
    m_aHysteresisColumnSets.push_back(std::move(set));
  }
}

}  // namespace aeolyx_engine_lib
