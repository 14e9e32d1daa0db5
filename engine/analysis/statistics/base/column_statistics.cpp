#include "engine/analysis/statistics/base/column_statistics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/analysis/statistics/base/direction_vector_sums.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/distribution_functions.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/statistics/mean_of_monthly_means.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// Count, sum, extremes and the sum of squares about the first value (which
// keeps the variance free of cancellation) of the values read.
struct SRunningSums {
  // The first value, before any is added.
  void Start(float value) {
    m_dShift = value;
    m_fMin = value;
    m_fMax = value;
  }
  // The values of steps first..last, missing ones left out, added to the
  // sums and to their plain sum and count and, when kept, to the list. Kept
  // out of line with the sums in locals: inlined into its large caller, the
  // sums went to memory at every value.
  template <bool kKeep>
  [[gnu::noinline]] void AddRun(const float* all, std::int64_t first, std::int64_t last, double& plainSum,
                                std::uint64_t& count, std::vector<float>& kept) {
    const double shift = m_dShift;
    std::uint64_t n = 0;
    double sum = m_dSum;
    double squares = m_dSquares;
    double plain = 0.0;
    float low = m_fMin;
    float high = m_fMax;
    for (std::int64_t i = first; i <= last; ++i) {
      const float value = all[static_cast<std::size_t>(i)];
      if (value == MissingValue) {
        continue;
      }
      ++n;
      const double d = static_cast<double>(value) - shift;
      sum += d;
      squares += d * d;
      low = std::min(low, value);
      high = std::max(high, value);
      plain += value;
      if constexpr (kKeep) {
        kept.push_back(value);
      }
    }
    m_nCount += n;
    m_dSum = sum;
    m_dSquares = squares;
    m_fMin = low;
    m_fMax = high;
    plainSum = plain;
    count = n;
  }
  // Count, mean, extremes and the sample SD, as GetMeanMinMax and
  // CalculateStandardDeviation give them from the values.
  void SetStatistics(CStatsDataColumn& stats) const {
    stats.m_nCount = m_nCount;
    if (m_nCount == 0) {
      stats.m_fMean = stats.m_fMin = stats.m_fMax = stats.m_fSD = 0.0f;
      return;
    }
    const auto n = static_cast<double>(m_nCount);
    stats.m_fMean = static_cast<float>(m_dShift + m_dSum / n);
    stats.m_fMin = m_fMin;
    stats.m_fMax = m_fMax;
    stats.m_fSD = m_nCount < 2 ? 0.0f
                               : static_cast<float>(std::sqrt(std::max(0.0, m_dSquares - m_dSum * m_dSum / n) / (n - 1.0)));
  }

  // Sums and extremes apart in memory: stored side by side at the end of a
  // run, GCC packs each pair into one vector register for the whole loop,
  // and the packing lengthens every addition's chain (half the speed).
  std::uint64_t m_nCount = 0;
  double m_dSum = 0.0;
  float m_fMin = 0.0f;
  double m_dSquares = 0.0;
  float m_fMax = 0.0f;
  double m_dShift = 0.0;
};

// One pass over the values at the steps (missing ones left out): the
// running sums, the means of monthly means and, when asked, the values
// themselves (for the median, the Weibull fit and directions' spread).
// `forEach(visit)` calls visit(first, last) for each segment of the steps,
// in order, until it answers false.
template <typename TForEach>
std::vector<float> ReadValuesOf(const CDataColumn& column, const TForEach& forEach, std::int64_t stepCount,
                                bool keepValues, const CMonthOfTimeStep* preparedMonths, SRunningSums& sums,
                                CStatsDataColumn& stats) {
  const std::int64_t steps = column.GetNumberOfTimeSteps();
  // Months need the record's calendar.
  const CTimeContext grid = column.GetTimeContext();
  const bool byMonth = grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0;
  std::vector<float> values;
  if (keepValues) {
    values.reserve(static_cast<std::size_t>(std::max<std::int64_t>(stepCount, 0)));
  }
  const std::vector<float>& all = column.GetValues();
  const float* firstValue = nullptr;
  forEach([&](std::int64_t first, std::int64_t last) {
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i <= std::min(last, steps - 1); ++i) {
      if (all[static_cast<std::size_t>(i)] != MissingValue) {
        firstValue = &all[static_cast<std::size_t>(i)];
        return false;
      }
    }
    return true;
  });
  if (firstValue == nullptr) {
    return values;
  }
  sums.Start(*firstValue);
  CMonthOfTimeStep monthOfStep = preparedMonths != nullptr ? *preparedMonths : CMonthOfTimeStep(grid);
  SMonthlySums monthly;
  // Runs of steps within one calendar month: the month is looked up once
  // per run, not per value.
  forEach([&](std::int64_t first, std::int64_t segmentLast) {
    const std::int64_t last = std::min<std::int64_t>(segmentLast, steps - 1);
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i <= last;) {
      std::size_t month = 0;
      std::int64_t end = last;
      if (byMonth) {
        month = monthOfStep.Get(i);
        end = std::min(last, monthOfStep.GetEnd() - 1);
      }
      double monthSum = 0.0;
      std::uint64_t monthCount = 0;
      if (keepValues) {
        sums.AddRun<true>(all.data(), i, end, monthSum, monthCount, values);
      } else {
        sums.AddRun<false>(all.data(), i, end, monthSum, monthCount, values);
      }
      i = end + 1;
      monthly.m_adSums[month] += monthSum;
      monthly.m_anCounts[month] += monthCount;
    }
    return true;
  });
  if (byMonth) {
    const SMeansOfMonthlyMeans means = CalculateMeanOfMonthlyMeans(monthly, GetStepsPerDay(grid.GetTimeStep()));
    stats.m_fMoMMWithCFs = means.m_fFractional;
    stats.m_fMoMMSansCFs = means.m_fAllOrNothing;
  }
  return values;
}

// The segments of a chain, for ReadValuesOf.
auto SegmentsOf(const CSegmentChain& chain) {
  return [&chain](const auto& visit) {
    for (const CSegment& segment : chain.GetSegments()) {
      if (!visit(segment.m_iFirst, segment.m_iLast)) {
        return;
      }
    }
  };
}

// The runs of `part` that `steps` holds, in order: the segments of their
// intersection, without making it (both chains ascending and disjoint).
auto OverlapsOf(const CSegmentChain& part, const CSegmentChain& steps) {
  return [&part, &steps](const auto& visit) {
    const std::vector<CSegment>& held = steps.GetSegments();
    auto from = held.begin();
    for (const CSegment& segment : part.GetSegments()) {
      // The next run held lies a few runs on (a cell's runs are spread
      // evenly through its row's): stepped to, searched for only beyond.
      for (int step = 0; step < 8 && from != held.end() && from->m_iLast < segment.m_iFirst; ++step) {
        ++from;
      }
      if (from != held.end() && from->m_iLast < segment.m_iFirst) {
        from = std::lower_bound(from, held.end(), segment.m_iFirst,
                                [](const CSegment& s, std::int64_t first) { return s.m_iLast < first; });
      }
      for (auto k = from; k != held.end() && k->m_iFirst <= segment.m_iLast; ++k) {
        if (!visit(std::max(segment.m_iFirst, k->m_iFirst), std::min(segment.m_iLast, k->m_iLast))) {
          return;
        }
      }
    }
  };
}

// Made only for a debug output that is on: the text costs more than the
// statistics of a short selection.
void WriteTimingLine(const CDataColumn& column, const CFilterCriteria& filter,
                     std::chrono::steady_clock::time_point start) {
  if (!utilities::IsDebugTextWanted()) {
    return;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::ostringstream line;
  line << "Calculated stats: `" << column.GetTriKey().ToString() << "` (" << column.GetRunTimeNumber()
       << "), fcHash: `" << filter.GetHash() << "`, in " << elapsed.count() << "sec\n";
  utilities::OutputDebugText(line.str());
}

bool IsPowerOrRate(std::int32_t unitCode) {
  switch (static_cast<EUnit>(unitCode)) {
    case EUnit::WATTS:
    case EUnit::KILOWATTS:
    case EUnit::MEGAWATTS:
    case EUnit::WATTS_PER_SQUARE_METRE:
    case EUnit::KILOWATTS_PER_SQUARE_METRE:
    case EUnit::MILLIMETRES_PER_HOUR:
      return true;
    default:
      return false;
  }
}

// The unit a sum over hours of the unit is in: power to energy, a rate to
// its amount.
EUnit GetNaturalTotalUnit(std::int32_t unitCode) {
  switch (static_cast<EUnit>(unitCode)) {
    case EUnit::WATTS: return EUnit::WATT_HOURS;
    case EUnit::KILOWATTS: return EUnit::KILOWATT_HOURS;
    case EUnit::MEGAWATTS: return EUnit::MEGAWATT_HOURS;
    case EUnit::WATTS_PER_SQUARE_METRE: return EUnit::WATT_HOURS_PER_SQUARE_METRE;
    case EUnit::KILOWATTS_PER_SQUARE_METRE: return EUnit::KILOWATT_HOURS_PER_SQUARE_METRE;
    case EUnit::MILLIMETRES_PER_HOUR: return EUnit::MILLIMETRES;
    default: return static_cast<EUnit>(unitCode);
  }
}

}  // namespace

std::int32_t GetTotalUnitCode(std::int32_t unitCode) {
  // Totals of watts are reported in kilowatt hours.
  if (unitCode == ToCode(EUnit::WATTS)) {
    return ToCode(EUnit::KILOWATT_HOURS);
  }
  if (unitCode == ToCode(EUnit::WATTS_PER_SQUARE_METRE)) {
    return ToCode(EUnit::KILOWATT_HOURS_PER_SQUARE_METRE);
  }
  return ToCode(GetNaturalTotalUnit(unitCode));
}

float GetTotalFactor(std::int32_t unitCode, double stepHours) {
  const double hours = IsPowerOrRate(unitCode) ? stepHours : 1.0;
  const std::int32_t natural = ToCode(GetNaturalTotalUnit(unitCode));
  const std::int32_t total = GetTotalUnitCode(unitCode);
  SUnitConversion conversion;
  const double scale = natural != total && convert_units(natural, total, conversion) ? conversion.m_fScale : 1.0;
  return static_cast<float>(hours * scale);
}

namespace {

// The figures of the column's values over `columnSteps`, of which
// `selected` are the filter's steps in the frame. A mean direction leaves
// its mean to the caller, and its spread too unless `spreadFromValues`.
// `columnSteps` visits the column's steps as ReadValuesOf reads them,
// `columnStepCount` of them, of `selectedCount` selected steps.
template <typename TForEach>
void FillStatsOf(const CDataColumn& column, const CDataFrame& frame, std::int64_t selectedCount,
                 const TForEach& columnSteps, std::int64_t columnStepCount, bool extended,
                 const CMonthOfTimeStep* preparedMonths, bool spreadFromValues, CStatsDataColumn& stats) {
  const bool isMean = column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  stats.m_nPossibleTimeSteps = static_cast<std::uint64_t>(std::max<std::int64_t>(selectedCount, 0));
  SRunningSums sums;
  std::vector<float> values = ReadValuesOf(column, columnSteps, columnStepCount, extended || spreadFromValues,
                                           preparedMonths, sums, stats);
  sums.SetStatistics(stats);
  if (spreadFromValues) {
    stats.m_fSD = utilities::CalculateStandardDeviation(values, true);
  }

  const SUnits& units = column.GetUnits();
  stats.m_iUnits = units.m_iUnits;
  stats.m_sUnits = units.m_sUnits;
  stats.m_iTotalUnits = GetTotalUnitCode(units.m_iUnits);
  stats.m_sTotalUnits = stats.m_iTotalUnits == units.m_iUnits ? units.m_sUnits : std::string();
  stats.m_fTotalFactor = GetTotalFactor(
      units.m_iUnits, static_cast<double>(frame.GetTimeStep()) / static_cast<double>(kMicrosecondsPerHour));

  if (extended && column.GetMeasurementType() == EMeasurementType::HWS && isMean) {
    stats.m_Weibull = CWeibullDistribution::Fit(values, frame.GetMetadata().m_eWeibullFitAlgorithm);
  }
  if (extended) {
    stats.m_fMedian = GetMedian(values);  // may reorder the values
  }
}

void FillStatsOfSteps(const CDataColumn& column, const CDataFrame& frame, const CSegmentChain& selected,
                      const CSegmentChain& columnSteps, bool extended, const CMonthOfTimeStep* preparedMonths,
                      bool spreadFromValues, CStatsDataColumn& stats) {
  FillStatsOf(column, frame, selected.GetNumberOfTimeSteps(), SegmentsOf(columnSteps),
              columnSteps.GetNumberOfTimeSteps(), extended, preparedMonths, spreadFromValues, stats);
}

std::shared_ptr<CStatsDataColumn> ComputeStatsOfSteps(const CDataColumn& column, const CDataFrame& frame,
                                                      const CSegmentChain& selected,
                                                      const CSegmentChain& columnSteps, bool extended,
                                                      const CMonthOfTimeStep* preparedMonths, bool spreadFromValues) {
  auto stats = std::make_shared<CStatsDataColumn>();
  FillStatsOfSteps(column, frame, selected, columnSteps, extended, preparedMonths, spreadFromValues, *stats);
  return stats;
}

}  // namespace

bool IsMeanDirection(const CDataColumn& column) {
  return column.GetMeasurementType() == EMeasurementType::WD &&
         column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

bool ComputeStatsOnSelectedSteps(const CDataColumn& column, const CSegmentChain& selected,
                                 const CSegmentChain& columnSteps, bool extended,
                                 const CMonthOfTimeStep* preparedMonths, CStatsDataColumn& stats) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr || IsMeanDirection(column)) {
    return false;
  }
  FillStatsOfSteps(column, *frame, selected, columnSteps, extended, preparedMonths, false, stats);
  return true;
}

bool ComputeStatsOnParts(const CDataColumn& column, const CSegmentChain& rowSelected,
                         const CSegmentChain& rowColumnSteps, const std::vector<const CSegmentChain*>& parts,
                         const CMonthOfTimeStep* preparedMonths, const std::vector<CStatsDataColumn*>& stats) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr || IsMeanDirection(column) || parts.size() != stats.size()) {
    return false;
  }
  for (std::size_t p = 0; p < parts.size(); ++p) {
    std::int64_t selectedCount = 0;
    OverlapsOf(*parts[p], rowSelected)([&selectedCount](std::int64_t first, std::int64_t last) {
      selectedCount += last - first + 1;
      return true;
    });
    FillStatsOf(column, *frame, selectedCount, OverlapsOf(*parts[p], rowColumnSteps), 0, false, preparedMonths, false,
                *stats[p]);
  }
  return true;
}

std::shared_ptr<CStatsDataColumn> CDataColumn::ComputeStats(
    const CDataColumn& column, const CFilterCriteria& filter, bool extended,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const auto start = std::chrono::steady_clock::now();
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return std::make_shared<CStatsDataColumn>();
  }
  CSegmentChain selected;
  CSegmentChain columnSteps;
  GetFilteredSegmentChainsForFrameAndColumn(column, filter, selected, columnSteps, receiver);
  // The values are read by index: a chain on the frame's grid counted from
  // another start is counted from the frame's first step.
  for (CSegmentChain* chain : {&selected, &columnSteps}) {
    if (date_time_functions::AreTimeContextsCompatible(*chain, *frame)) {
      chain->SetReferenceDate(frame->GetReferenceDate());
    }
  }
  if (!IsMeanDirection(column)) {
    std::shared_ptr<CStatsDataColumn> stats =
        ComputeStatsOfSteps(column, *frame, selected, columnSteps, extended, nullptr, false);
    WriteTimingLine(column, filter, start);
    return stats;
  }
  // Directions are averaged as vectors, weighted by the associated speed:
  // the mean and, month by month, the means of monthly means. Without a
  // vector (no step with its speed) there is no mean, which is not north.
  const CDataColumn* speed = column.GetAssociatedColumn();
  const CSegmentChain vectorSteps = GetFilteredVectorSteps(column, filter, receiver);
  SDirectionVectorSums vectorSums;
  const bool summed = SumDirectionVectors(column, speed, columnSteps, vectorSteps, vectorSums);
  std::shared_ptr<CStatsDataColumn> stats =
      ComputeStatsOfSteps(column, *frame, selected, columnSteps, extended, nullptr, !summed);
  if (summed) {
    float unitMean = 0.0f;
    utilities::GetDirectionMeanAndSpreadOfSums(vectorSums.m_dUnitNorth, vectorSums.m_dUnitEast,
                                               vectorSums.m_nUnits, unitMean, stats->m_fSD);
    const auto k = static_cast<double>(vectorSums.m_nVectorSteps);
    float direction = 0.0f;
    const bool averaged = vectorSums.m_nVectorSteps > 0 && vectorSums.m_bEveryVector &&
                          utilities::GetDirectionOfMeanVector(vectorSums.m_dNorth / k, vectorSums.m_dEast / k,
                                                              vectorSums.m_dLength / k, direction);
    const SMeansOfMonthlyMeans means =
        CalculateMeanOfMonthlyMeanDirections(vectorSums.m_Monthly, GetStepsPerDay(vectorSteps.GetTimeStep()));
    WriteTimingLine(column, filter, start);
    stats->m_fMean = averaged ? direction : kFigureNotMade;
    stats->m_fMoMMWithCFs = means.m_fFractional;
    stats->m_fMoMMSansCFs = means.m_fAllOrNothing;
    return stats;
  }
  CWorkhorseDownsample workhorse;
  workhorse.SetCallbackReceiver(receiver);
  float direction = 0.0f;
  const bool averaged = workhorse.VectorAverageDirection(column, speed, vectorSteps, direction);
  const SMeansOfMonthlyMeans means = GetMeanOfMonthlyMeanDirections(column, speed, vectorSteps);
  WriteTimingLine(column, filter, start);
  stats->m_fMean = averaged ? direction : kFigureNotMade;
  stats->m_fMoMMWithCFs = means.m_fFractional;
  stats->m_fMoMMSansCFs = means.m_fAllOrNothing;
  return stats;
}

}  // namespace aeolyx_engine_lib
