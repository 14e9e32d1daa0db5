#include "engine/analysis/statistics/longterm/reference_periods.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The first of the month `months` after the value's month, 00:00, on the
// value's wall clock.
SDateTime MonthStart(const SDateTime& value, std::int64_t months) {
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(value);
  const std::int64_t index = static_cast<std::int64_t>(fields.tm_year + 1900) * 12 + fields.tm_mon + months;
  return CDateRange::Month(static_cast<std::int32_t>(index / 12), static_cast<std::int32_t>(index % 12) + 1, value)
      .GetStart();
}

// Month number (year x 12 + month index) of a value on its wall clock.
std::int64_t MonthNumber(const SDateTime& value) {
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(value);
  return static_cast<std::int64_t>(fields.tm_year + 1900) * 12 + fields.tm_mon;
}

// The first step of the grid that starts at or after the value.
std::int64_t FirstStepFrom(const ITimeContext& grid, const SDateTime& value) {
  const std::int64_t index = date_time_functions::GetTimeStepIndex(grid, value);
  const std::int64_t stepTicks = grid.GetTimeStep() * kTicksPerMicrosecond;
  const std::int64_t startTicks = date_time_functions::GetDifference(value, grid.GetReferenceDate());
  return index * stepTicks < startTicks ? index + 1 : index;
}

// The first step of the chain's grid in each month of the list of month
// starts (one more than there are months).
std::vector<std::int64_t> MonthBounds(const ITimeContext& grid, const std::vector<SDateTime>& monthStarts) {
  std::vector<std::int64_t> bounds;
  bounds.reserve(monthStarts.size());
  for (const SDateTime& monthStart : monthStarts) {
    bounds.push_back(FirstStepFrom(grid, monthStart));
  }
  return bounds;
}

// The chain's steps in each month of the list of month starts.
std::vector<std::int64_t> CountStepsByMonth(const CSegmentChain& chain, const std::vector<SDateTime>& monthStarts) {
  std::vector<std::int64_t> counts(monthStarts.size() - 1, 0);
  if (chain.IsEmpty() || !IsUsableGrid(chain)) {
    return counts;
  }
  const std::vector<std::int64_t> bounds = MonthBounds(chain, monthStarts);
  for (const CSegment& segment : chain.GetSegments()) {
    // The first month that ends after the segment's first step.
    auto m = static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), segment.m_iFirst) - bounds.begin());
    m = m == 0 ? 0 : m - 1;
    for (; m < counts.size() && bounds[m] <= segment.m_iLast; ++m) {
      counts[m] += std::max<std::int64_t>(
          0, std::min(segment.m_iLast + 1, bounds[m + 1]) - std::max(segment.m_iFirst, bounds[m]));
    }
  }
  return counts;
}

// The possible steps of the grid in each month: those the filter lets
// through for no column over the workbook's record, and past that record,
// where no dataset holds a value, those its time selections take in unless
// it asks for values there (a condition on a column, concurrent values, a
// chain of its own): a step of a period without a record is a missing
// step. The flag selection plays no part: it decides the valid steps, so
// that a selection of no flag leaves every step possible and none valid.
std::vector<std::int64_t> CountPossibleStepsByMonth(const CWorkbook& workbook, const ITimeContext& grid,
                                                    const CFilterCriteria& filter,
                                                    const std::vector<SDateTime>& monthStarts,
                                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CFilterCriteria onGrid(filter);
  onGrid.SetTimeContext(grid);
  std::vector<std::int64_t> counts =
      CountStepsByMonth(GetFilteredSegmentChainForKeys(workbook, {}, onGrid, receiver), monthStarts);
  const CDateRange record = CWorkbookQuery(&workbook).GetOverallDateRange(workbook.GetDatasetIDs(true));
  if (!filter.GetReferencedColumnKeys().empty() || filter.m_concurrency.m_iMode != CConcurrencyRequirement::NONE ||
      filter.GetSegmentChain() != nullptr || !record.IsValid()) {
    return counts;
  }
  const CSmartSegment touched(grid, record);
  const SDateTime touchedEnd = date_time_functions::AddTicks(
      touched.GetStart(), touched.GetNumberOfTimeSteps() * grid.GetTimeStep() * kTicksPerMicrosecond);
  const CFilterCriterionTime& time = filter.GetTimeCriterion();
  for (const CDateRange& past :
       {CDateRange(monthStarts.front(), touched.GetStart()), CDateRange(touchedEnd, monthStarts.back())}) {
    if (!date_time_functions::IsBefore(past.GetStart(), past.GetEnd())) {
      continue;
    }
    const std::vector<std::int64_t> more = CountStepsByMonth(
        GetSegmentChainForTimeCriterion(CSmartSegment(grid, past), time, time.NarrowDateRange(&workbook, past)),
        monthStarts);
    for (std::size_t m = 0; m < counts.size(); ++m) {
      counts[m] += more[m];
    }
  }
  return counts;
}

// The sum of months [first, first + count); months beyond the list count
// none.
std::int64_t SumMonths(const std::vector<std::int64_t>& months, std::size_t first, std::size_t count) {
  std::int64_t total = 0;
  for (std::size_t m = first; m < first + count && m < months.size(); ++m) {
    total += months[m];
  }
  return total;
}

// Sums of one calendar month of one dataset's speeds, about a shift so that
// the squares keep their digits.
struct SMonthSums {
  std::uint64_t m_iCount = 0;
  double m_dSum = 0.0;
  double m_dSumOfSquares = 0.0;
  float m_fMin = std::numeric_limits<float>::max();
  float m_fMax = std::numeric_limits<float>::lowest();
};

// Statistics of months [first, first + count); months beyond the list hold
// nothing.
CStatsBasic CombineMonths(const std::vector<SMonthSums>& months, std::size_t first, std::size_t count, double shift) {
  SMonthSums total;
  for (std::size_t m = first; m < first + count && m < months.size(); ++m) {
    total.m_iCount += months[m].m_iCount;
    total.m_dSum += months[m].m_dSum;
    total.m_dSumOfSquares += months[m].m_dSumOfSquares;
    total.m_fMin = std::min(total.m_fMin, months[m].m_fMin);
    total.m_fMax = std::max(total.m_fMax, months[m].m_fMax);
  }
  CStatsBasic stats;
  stats.m_nCount = total.m_iCount;
  if (total.m_iCount == 0) {
    return stats;
  }
  const auto n = static_cast<double>(total.m_iCount);
  stats.m_fMean = static_cast<float>(shift + total.m_dSum / n);
  stats.m_fMin = total.m_fMin;
  stats.m_fMax = total.m_fMax;
  if (total.m_iCount >= 2) {
    const double variance = (total.m_dSumOfSquares - total.m_dSum * total.m_dSum / n) / (n - 1.0);
    stats.m_fSD = static_cast<float>(std::sqrt(std::max(0.0, variance)));
  }
  return stats;
}

// The speed's valid values at the chain's steps, converted to m/s, summed
// into their months (read on the chain's grid).
void SumSpeedsByMonth(const CDataColumn& speed, const CSegmentChain& chain, const std::vector<SDateTime>& monthStarts,
                      const SUnitConversion& conversion, double shift, std::vector<SMonthSums>& months,
                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (chain.IsEmpty() || !IsUsableGrid(chain)) {
    return;
  }
  const std::vector<std::int64_t> bounds = MonthBounds(chain, monthStarts);
  const std::vector<float> values = GetValuesAtSteps(speed, chain, true, receiver);
  std::size_t at = 0;
  std::size_t m = 0;
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t t = segment.m_iFirst; t <= segment.m_iLast && at < values.size(); ++t, ++at) {
      if (t < bounds.front() || t >= bounds.back() || values[at] == MissingValue) {
        continue;
      }
      while (t >= bounds[m + 1]) {
        ++m;
      }
      const float v = conversion.Apply(values[at]);
      SMonthSums& month = months[m];
      const double shifted = v - shift;
      ++month.m_iCount;
      month.m_dSum += shifted;
      month.m_dSumOfSquares += shifted * shifted;
      month.m_fMin = std::min(month.m_fMin, v);
      month.m_fMax = std::max(month.m_fMax, v);
    }
  }
}

}  // namespace

CVizadivaReferencePeriods::CReferencePeriodProperties::~CReferencePeriodProperties() = default;

CDateRange CVizadivaReferencePeriods::CReferencePeriodProperties::GetDateRange() const {
  return CDateRange(m_Start, MonthStart(m_Start, static_cast<std::int64_t>(m_iLength) * 12));
}

float CVizadivaReferencePeriods::CReferencePeriodProperties::GetRecoveryRate() const {
  if (m_StatsByDataset.empty() || m_iPossibleDataPoints <= 0) {
    return 0.0f;
  }
  float sum = 0.0f;
  for (const auto& [id, stats] : m_StatsByDataset) {
    sum += static_cast<float>(stats.m_nCount);
  }
  return sum / static_cast<float>(m_StatsByDataset.size()) * 100.0f / static_cast<float>(m_iPossibleDataPoints);
}

float CVizadivaReferencePeriods::CReferencePeriodProperties::GetRecoveryRate(const std::string& datasetID) const {
  return m_iPossibleDataPoints > 0
             ? static_cast<float>(GetStats(datasetID).m_nCount) * 100.0f / static_cast<float>(m_iPossibleDataPoints)
             : 0.0f;
}

bool CVizadivaReferencePeriods::CReferencePeriodProperties::HasStats(const std::string& datasetID) const {
  return m_StatsByDataset.contains(datasetID);
}

CStatsBasic CVizadivaReferencePeriods::CReferencePeriodProperties::GetStats(const std::string& datasetID) const {
  const auto found = m_StatsByDataset.find(datasetID);
  return found != m_StatsByDataset.end() ? found->second : CStatsBasic();
}

void CVizadivaReferencePeriods::CReferencePeriodProperties::AddDataset(const std::string& datasetID,
                                                                      const CStatsBasic& stats) {
  m_StatsByDataset.try_emplace(datasetID, stats);
}

CVizadivaReferencePeriods::CDatasetProperties::~CDatasetProperties() = default;

CVizadivaReferencePeriods::~CVizadivaReferencePeriods() = default;

CTimeContext CVizadivaReferencePeriods::GetCountingGrid(const CWorkbook& workbook,
                                                        const std::vector<std::string>& datasetIDs) {
  return CWorkbookQuery(&workbook).GetTimeContextOfDatasets(datasetIDs);
}

bool CVizadivaReferencePeriods::Generate(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                                         const CFilterCriteria& filter) {
  m_aReferencePeriods.clear();
  m_aDatasets.clear();
  if (datasetIDs.empty()) {
    return false;
  }
  ReportStatus("Analyzing reference periods", true);
  const CWorkbookQuery query(&workbook);
  // Every dataset is counted on the grid of the first of them, its frame
  // resampled there, under the filter read on that grid (its conditions,
  // and the flags of the columns they read, there too); a filter whose own
  // chain that grid cannot take has its steps carried onto it.
  const CTimeContext grid = GetCountingGrid(workbook, datasetIDs);
  CFilterCriteria common(filter);
  if (!common.SetTimeContext(grid)) {
    common = GetFilterOnGrid(&workbook, filter, grid);
  }
  // Across datasets the steps at which every dataset has its speed and
  // direction, one chain on that grid.
  std::optional<CSegmentChain> shared;
  if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS) {
    shared = query.GetFilteredSegmentChainForPrimaryColumns(common, ToCode(EMeasurementType::HWS));
    shared->And(query.GetFilteredSegmentChainForPrimaryColumns(common, ToCode(EMeasurementType::WD)));
  }
  const bool fractional = GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  const std::int32_t metresPerSecond = ToCode(EUnit::METRES_PER_SECOND);
  std::vector<const CDataFrame*> frames;
  for (const std::string& id : datasetIDs) {
    const CDataFrame* current = GetCurrentFrame(workbook, id);
    const CDataFrame* frame = current != nullptr ? FindFrameOnGrid(*current, grid, GetReceiver()) : nullptr;
    if (frame == nullptr) {
      continue;
    }
    const CDataFrameQuery frameQuery(frame);
    CDatasetProperties properties;
    properties.m_sSpeedColumnID = frameQuery.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::HWS));
    const CDataColumn* speed = frame->FindColumnByID(properties.m_sSpeedColumnID);
    if (properties.m_sSpeedColumnID.empty() || speed == nullptr) {
      continue;
    }
    properties.m_sDatasetID = id;
    properties.m_sNickname = query.GetDatasetNickname(id);
    properties.m_DateRange = frame->GetDateRange();
    properties.m_sDirectionColumnID = frameQuery.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::WD));
    properties.m_fHeight = speed->GetHeightInMetres();
    std::vector<float> mean{GetColumnMeanOfMonthlyMeans(*speed, common, fractional)};
    frameQuery.ConvertSpeedsToMetresPerSecond(mean);
    properties.m_fLongTermMeanSpeed = mean.front();
    m_aDatasets.push_back(std::move(properties));
    frames.push_back(frame);
  }
  if (m_aDatasets.empty()) {
    ReportStatus("", false);
    return false;
  }

  // The analysis range in whole months.
  SDateTime start = m_aDatasets.front().m_DateRange.GetStart();
  SDateTime end = m_aDatasets.front().m_DateRange.GetEnd();
  for (const CDatasetProperties& properties : m_aDatasets) {
    if (date_time_functions::IsBefore(properties.m_DateRange.GetStart(), start)) {
      start = properties.m_DateRange.GetStart();
    }
    if (date_time_functions::IsBefore(end, properties.m_DateRange.GetEnd())) {
      end = properties.m_DateRange.GetEnd();
    }
  }
  const CDateRange selected = filter.GetDateRangeForWorkbook(workbook, workbook.GetDatasetIDs(true));
  if (selected.IsValid()) {
    if (date_time_functions::IsBefore(start, selected.GetStart())) {
      start = selected.GetStart();
    }
    if (date_time_functions::IsBefore(selected.GetEnd(), end)) {
      end = selected.GetEnd();
    }
  }
  start = MonthStart(start, 0);
  date_time_functions::ConvertToTimeZoneOf(end, start);
  // The month after the exclusive end's own month, even when that end is
  // the first of a month: data of whole calendar years gain one month.
  end = MonthStart(end, 1);
  const std::int64_t months =
      std::max<std::int64_t>(1, MonthNumber(date_time_functions::AddTicks(end, -1)) - MonthNumber(start) + 1);
  const std::uint64_t longest = months < 24 ? 1 : static_cast<std::uint64_t>(months / 12);

  // The possible steps and each dataset's speeds summed by calendar month
  // once; a period combines its months.
  const std::size_t monthSlots = static_cast<std::size_t>(std::max<std::int64_t>(months, 12));
  std::vector<SDateTime> monthStarts;
  for (std::size_t m = 0; m <= monthSlots; ++m) {
    monthStarts.push_back(MonthStart(start, static_cast<std::int64_t>(m)));
  }
  std::vector<std::vector<SMonthSums>> sums(m_aDatasets.size(), std::vector<SMonthSums>(monthSlots));
  const std::vector<std::int64_t> possible =
      CountPossibleStepsByMonth(workbook, grid, common, monthStarts, GetReceiver());
  for (std::size_t d = 0; d < m_aDatasets.size(); ++d) {
    const CDataFrame& frame = *frames[d];
    const CDatasetProperties& properties = m_aDatasets[d];
    CSegmentChain chain = GetFilteredSegmentChain(
        frame, {properties.m_sSpeedColumnID, properties.m_sDirectionColumnID}, common, GetReceiver());
    if (shared) {
      chain.And(*shared);
    }
    SUnitConversion conversion;
    const SUnits units = CDataFrameQuery(&frame).GetUnitsOfFirstColumnOfQuantity(
        GetQuantityOfColumnType(ToCode(EMeasurementType::HWS)));
    if (!convert_units(units.m_iUnits, metresPerSecond, conversion)) {
      conversion = SUnitConversion();
    }
    SumSpeedsByMonth(*frame.FindColumnByID(properties.m_sSpeedColumnID), chain, monthStarts, conversion,
                     properties.m_fLongTermMeanSpeed, sums[d], GetReceiver());
  }

  std::vector<std::string> ids;
  for (const CDatasetProperties& properties : m_aDatasets) {
    ids.push_back(properties.m_sDatasetID);
  }
  callbacks::CProgressTask outer(GetReceiver(), "CVizadivaReferencePeriods::Generate", longest,
                                 callbacks::kDefaultProgressIntervalMs);
  for (std::uint64_t length = longest; length >= 1; --length) {
    ReportStatus("Analyzing " + std::to_string(length) + "-yr reference periods...", true);
    outer.Step();
    const auto span = static_cast<std::int64_t>(length) * 12;
    const std::int64_t count = months >= 12 ? months - span + 1 : 1;
    callbacks::CProgressTask inner(GetReceiver(), "EachReferencePeriodOfThisSize", static_cast<std::uint64_t>(count),
                                   callbacks::kDefaultProgressIntervalMs);
    for (std::int64_t i = 0; i < count; ++i) {
      CReferencePeriodProperties period;
      period.m_asDatasetIDs = ids;
      period.m_TimeContext = grid;
      period.m_iLength = length;
      period.m_Start = monthStarts[static_cast<std::size_t>(i)];
      inner.Step();
      const auto first = static_cast<std::size_t>(i);
      period.m_iPossibleDataPoints = SumMonths(possible, first, static_cast<std::size_t>(span));
      for (std::size_t d = 0; d < m_aDatasets.size(); ++d) {
        period.AddDataset(m_aDatasets[d].m_sDatasetID, CombineMonths(sums[d], first, static_cast<std::size_t>(span),
                                                                     m_aDatasets[d].m_fLongTermMeanSpeed));
      }
      m_aReferencePeriods.push_back(std::move(period));
    }
  }
  MarkRecommendedPeriods();
  ReportStatus("", false);
  return true;
}

std::string CVizadivaReferencePeriods::GetDatasetID(std::size_t index) const {
  return index < m_aDatasets.size() ? m_aDatasets[index].m_sDatasetID : std::string();
}

const CVizadivaReferencePeriods::CDatasetProperties* CVizadivaReferencePeriods::FindDatasetProperties(
    const std::string& datasetID) const {
  for (const CDatasetProperties& properties : m_aDatasets) {
    if (properties.m_sDatasetID == datasetID) {
      return &properties;
    }
  }
  return nullptr;
}

float CVizadivaReferencePeriods::GetError(std::size_t period, const std::string& datasetID) const {
  const CDatasetProperties* properties = FindDatasetProperties(datasetID);
  if (properties == nullptr || period >= m_aReferencePeriods.size()) {
    return 0.0f;
  }
  return m_aReferencePeriods[period].GetStats(datasetID).m_fMean - properties->m_fLongTermMeanSpeed;
}

float CVizadivaReferencePeriods::GetMeanAbsoluteError(std::size_t period) const {
  if (m_aDatasets.empty()) {
    return 0.0f;
  }
  float sum = 0.0f;
  for (const CDatasetProperties& properties : m_aDatasets) {
    sum += std::fabs(GetError(period, properties.m_sDatasetID));
  }
  return sum / static_cast<float>(m_aDatasets.size());
}

std::vector<CVizadivaReferencePeriods::SMeasures> CVizadivaReferencePeriods::GetMeasures() const {
  std::vector<SMeasures> measures;
  measures.reserve(m_aReferencePeriods.size());
  for (std::size_t k = 0; k < m_aReferencePeriods.size(); ++k) {
    measures.push_back(
        {m_aReferencePeriods[k].m_iLength, m_aReferencePeriods[k].GetRecoveryRate(), GetMeanAbsoluteError(k)});
  }
  return measures;
}

bool CVizadivaReferencePeriods::IsDominated(const std::vector<SMeasures>& measures, std::size_t period) {
  const SMeasures& k = measures[period];
  for (std::size_t i = 0; i < measures.size(); ++i) {
    const SMeasures& other = measures[i];
    if (i != period && other.m_iLength >= k.m_iLength && other.m_fRecovery >= k.m_fRecovery &&
        other.m_fError <= k.m_fError &&
        (other.m_iLength > k.m_iLength || other.m_fRecovery > k.m_fRecovery || other.m_fError < k.m_fError)) {
      return true;
    }
  }
  return false;
}

bool CVizadivaReferencePeriods::IsRecommended(std::size_t period) const {
  return period < m_aReferencePeriods.size() && !IsDominated(GetMeasures(), period);
}

void CVizadivaReferencePeriods::MarkRecommendedPeriods() {
  const std::vector<SMeasures> measures = GetMeasures();
  for (std::size_t k = 0; k < m_aReferencePeriods.size(); ++k) {
    m_aReferencePeriods[k].m_bRecommended = !IsDominated(measures, k);
  }
}

std::vector<std::size_t> CVizadivaReferencePeriods::GetPeriodIndices(bool onlyRecommended) const {
  std::vector<std::size_t> indices;
  for (std::size_t k = 0; k < m_aReferencePeriods.size(); ++k) {
    const CReferencePeriodProperties& period = m_aReferencePeriods[k];
    if (onlyRecommended && !period.m_bRecommended) {
      continue;
    }
    if (m_bRequireDataInEveryDataset &&
        std::any_of(period.m_StatsByDataset.begin(), period.m_StatsByDataset.end(),
                    [](const auto& entry) { return entry.second.m_nCount < 1; })) {
      continue;
    }
    indices.push_back(k);
  }
  return indices;
}

}  // namespace aeolyx_engine_lib
