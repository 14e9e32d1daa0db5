/*
 * Compares two speed sensors at one height by their ratio and difference over the wind direction.
 * FindSensorPairs replaces the list of pairs, each made of speeds A and B and a direction, and the
 * getters compute a pair's results on first request. Each pair caches its results for the whole
 * period, by year and by month. A cache is filled with the filter of the call that found it empty
 * and serves later calls whatever their filter, until a changed key or ResetResults clears it. The
 * parallel work relies on a workbook that does not change meanwhile.
 */
#include "engine/analysis/statistics/comparisons/tower_distortion.h"

#include <cmath>


#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using Receiver = std::weak_ptr<callbacks::ICallbackReceiver>;

// A copy of the filter narrowed to a year, and to a month of it (1..12)
// unless the month is 0.
CFilterCriteria NarrowTo(const CFilterCriteria& filter, std::int64_t year, std::int64_t month) {
  // Works on a copy, so the filter's other criteria still apply within the period and the caller's
  // filter stays usable for the next one.
  CFilterCriteria period(filter);
  period.GetTimeCriterionForChange().SetYear(year);
  if (month > 0) {
    period.GetTimeCriterionForChange().SetMonth(month);
  }
  return period;
}

}  // namespace

// ---- Pair -------------------------------------------------------------------------

CVizadivaTowerDistortion::CSensorPairData::~CSensorPairData() = default;

// Setting the key already held keeps the cached results; a different one drops them, since they
// were computed from the old column. The other two setters follow the same rule.
void CVizadivaTowerDistortion::CSensorPairData::SetSpeedA(const TriKey& key) {
  if (!(key == m_kSpeedA)) {
    m_kSpeedA = key;
    ResetResults();
  }
}

void CVizadivaTowerDistortion::CSensorPairData::SetSpeedB(const TriKey& key) {
  if (!(key == m_kSpeedB)) {
    m_kSpeedB = key;
    ResetResults();
  }
}

void CVizadivaTowerDistortion::CSensorPairData::SetDirection(const TriKey& key) {
  if (!(key == m_kDirection)) {
    m_kDirection = key;
    ResetResults();
  }
}

// Clears the three caches together because they derive from the same keys. Pointers and references
// to results handed out earlier are invalid after this.
void CVizadivaTowerDistortion::CSensorPairData::ResetResults() {
  m_aWholePeriod.clear();
  m_aByYear.clear();
  m_aByYearAndMonth.clear();
}

CVizadivaTowerDistortion::SPeriodResults::SPeriodResults(const SPeriodResults& other) { *this = other; }

// Copies member by member, so a new field of the results needs its own line here or copies will
// lack it. The labels are assigned after each comparison, so the copy has them whatever the
// comparison's own assignment carries over.
CVizadivaTowerDistortion::SPeriodResults& CVizadivaTowerDistortion::SPeriodResults::operator=(
    const SPeriodResults& other) {
  m_sLabel = other.m_sLabel;
  m_RatioBySector = other.m_RatioBySector;
  m_RatioBySector.m_sFirstLabel = other.m_RatioBySector.m_sFirstLabel;
  m_RatioBySector.m_sSecondLabel = other.m_RatioBySector.m_sSecondLabel;
  m_DifferenceBySector = other.m_DifferenceBySector;
  m_DifferenceBySector.m_sFirstLabel = other.m_DifferenceBySector.m_sFirstLabel;
  m_DifferenceBySector.m_sSecondLabel = other.m_DifferenceBySector.m_sSecondLabel;
  m_afRatios = other.m_afRatios;
  m_afDifferences = other.m_afDifferences;
  m_afRatioDirections = other.m_afRatioDirections;
  m_afDirections = other.m_afDirections;
  return *this;
}

CVizadivaTowerDistortion::SPeriodResults::~SPeriodResults() = default;

// Reads the pair's keys and writes to local results, never to the caches, which is what lets
// ComputePeriods run it for several periods at once. The caller stores what it returns.
CVizadivaTowerDistortion::SPeriodResults CVizadivaTowerDistortion::CSensorPairData::Compute(
    const CWorkbook& workbook, const CFilterCriteria& period, const Receiver& receiver) const {
  CVizadivaSettingsDataColumnComparison settings;
  settings.Reset();
  settings.m_kFirstColumn = m_kSpeedA;
  settings.m_kSecondColumn = m_kSpeedB;
  settings.m_kDirectionColumn = m_kDirection;
  settings.m_iSectors = kSectors;
  settings.m_Criteria = period;
  SPeriodResults results;
  results.m_sLabel = GetPeriodLabel(period.GetTimeCriterion());
  results.m_RatioBySector.SetCallbackReceiver(receiver);
  results.m_DifferenceBySector.SetCallbackReceiver(receiver);
  // The two comparisons and the series behind them (each step's A, B and
  // direction read together) only read the workbook: side by side.
  CFilterCriteria nonZero(period);
  // Narrows the series alone: settings already holds its own criteria, so the two sector
  // comparisons do not get this condition from here.
  nonZero.AddDataCriterionNotEqual(m_kSpeedB, 0.0f);
  std::vector<std::vector<float>> values;
  bool read = false;
  // Each piece writes to its own target: the ratio comparison, the difference comparison, or read
  // together with values. That is why no lock is needed; a further piece must keep to this. The
  // series are built from values after the run.
  utilities::RunPieces(3, true, [&](std::size_t piece) {
    if (piece == 0) {
      results.m_RatioBySector.Generate(workbook, settings);
    } else if (piece == 1) {
      results.m_DifferenceBySector.Generate(workbook, settings);
    } else {
      read = ReadConcurrentValuesForKeys(workbook, {m_kSpeedA, m_kSpeedB, m_kDirection}, nonZero, receiver, values);
    }
  });
  // When the read fails, the four series stay empty while the two comparisons keep what they
  // generated.
  if (read) {
    const std::vector<float>& a = values[0];
    const std::vector<float>& b = values[1];
    const std::vector<float>& d = values[2];
    results.m_afDifferences.reserve(a.size());
    results.m_afDirections.reserve(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      results.m_afDifferences.push_back(a[i] - b[i]);
      results.m_afDirections.push_back(d[i]);
      // The filter drops a B of 0, but a negative B would still arrive here and gives a difference
      // without a ratio. The ratios can thus be fewer than the differences and need their own list
      // of directions. A = 6, B = 5 at 270 adds 1 and 1.2, each with 270; A = 6, B = -1 adds just
      // the difference 7.
      if (b[i] > 0.0f) {
        results.m_afRatios.push_back(a[i] / b[i]);
        results.m_afRatioDirections.push_back(d[i]);
      }
    }
  }
  return results;
}

std::vector<CVizadivaTowerDistortion::SPeriodResults> CVizadivaTowerDistortion::CSensorPairData::ComputePeriods(
    const CWorkbook& workbook, const std::vector<CFilterCriteria>& periods, const Receiver& receiver) const {
  // The periods only read the workbook, which does not change meanwhile,
  // and each fills its own results: they run side by side (the receiver
  // takes reports from any thread).
  std::vector<SPeriodResults> results(periods.size());
  // The results are sized beforehand, so each piece assigns its own element and the order stays
  // that of the periods. Compute starts a parallel run of its own, so RunPieces is entered from
  // within its pieces.
  utilities::RunPieces(periods.size(), true,
                       [&](std::size_t k) { results[k] = Compute(workbook, periods[k], receiver); });
  return results;
}

// Gives the yearly and monthly results their date range, which is taken from the frame of A alone.
// The revision is checked before its frame is requested; a missing dataset or revision gives null.
const CDataFrame* CVizadivaTowerDistortion::CSensorPairData::FindFrameOfA(const CWorkbook& workbook) const {
  CDataset* dataset = workbook.GetDataset(m_kSpeedA.m_sDatasetID);
  return dataset != nullptr && dataset->HasRevision(m_kSpeedA.m_sRevisionID)
             ? dataset->GetDataFrame(m_kSpeedA.m_sRevisionID)
             : nullptr;
}

// The cache holds at most one element, so the pointer is never null here. It stays valid until the
// pair's results are reset or the pair itself goes.
const CVizadivaTowerDistortion::SPeriodResults* CVizadivaTowerDistortion::CSensorPairData::GetWholePeriodResult(
    const CWorkbook& workbook, const CFilterCriteria& filter, const Receiver& receiver) {
  if (m_aWholePeriod.empty()) {
    m_aWholePeriod.push_back(Compute(workbook, filter, receiver));
  }
  return &m_aWholePeriod.front();
}

const std::vector<CVizadivaTowerDistortion::SPeriodResults>&
CVizadivaTowerDistortion::CSensorPairData::GetYearlyResults(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                            const Receiver& receiver) {
  // An empty list counts as not computed: after a missing frame or a range without years, the next
  // call tries again.
  if (!m_aByYear.empty()) {
    return m_aByYear;
  }
  const CDataFrame* frame = FindFrameOfA(workbook);
  if (frame == nullptr) {
    return m_aByYear;
  }
  const CDateRange range = filter.GetDateRange(*frame);
  const std::int64_t years = date_time_functions::GetNumberOfCalendarYears(range);
  if (years <= 0) {
    return m_aByYear;
  }
  // tm_year counts from 1900, so 121 stands for 2021. With a first year of 2019 and three calendar
  // years, the periods are 2019, 2020 and 2021.
  const std::int64_t first = date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900;
  std::vector<CFilterCriteria> periods;
  for (std::int64_t k = 0; k < years; ++k) {
    periods.push_back(NarrowTo(filter, first + k, 0));
  }
  m_aByYear = ComputePeriods(workbook, periods, receiver);
  return m_aByYear;
}

const std::vector<CVizadivaTowerDistortion::SPeriodResults>&
CVizadivaTowerDistortion::CSensorPairData::GetMonthlyResults(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                             const Receiver& receiver) {
  if (!m_aByYearAndMonth.empty()) {
    return m_aByYearAndMonth;
  }
  const CDataFrame* frame = FindFrameOfA(workbook);
  if (frame == nullptr) {
    return m_aByYearAndMonth;
  }
  const CDateRange range = filter.GetDateRange(*frame);
  const std::int64_t months = date_time_functions::GetNumberOfCalendarMonths(range);
  // A year or month of -1 in a choice means any. With no choice or several, the loop below skips
  // no month.
  const std::vector<CYearMonth>& chosen = filter.GetTimeCriterion().m_yearMonths.m_aMonths;
  std::vector<CFilterCriteria> periods;
  for (std::int64_t k = 0; k < months; ++k) {
    std::int32_t year = 0;
    std::int32_t month = 0;
    if (!date_time_functions::GetYearAndMonthOfMonthIndex(range, k, year, month)) {
      break;
    }
    // One chosen year or month keeps only the months it names.
    if (chosen.size() == 1 && ((chosen.front().m_iYear != -1 && chosen.front().m_iYear != year) ||
                               (chosen.front().m_iMonthOneIndexed != -1 && chosen.front().m_iMonthOneIndexed != month))) {
      // A choice of month 3 with year -1 keeps the March of each year in the range; year 2020 with
      // month -1 keeps the months of 2020. NarrowTo puts its own year and month into the copy, so
      // the choice has to be tested here.
      continue;
    }
    periods.push_back(NarrowTo(filter, year, month));
  }
  m_aByYearAndMonth = ComputePeriods(workbook, periods, receiver);
  return m_aByYearAndMonth;
}

const std::vector<CVizadivaTowerDistortion::SPeriodResults>&
CVizadivaTowerDistortion::CSensorPairData::GetPeriodResults(const CWorkbook& workbook, std::int32_t kind,
                                                            const CFilterCriteria& filter, const Receiver& receiver) {
  if (kind == kByYear) {
    return GetYearlyResults(workbook, filter, receiver);
  }
  if (kind == kByYearAndMonth) {
    return GetMonthlyResults(workbook, filter, receiver);
  }
  // Any kind other than the two above gets the whole period, as a list of one.
  GetWholePeriodResult(workbook, filter, receiver);
  return m_aWholePeriod;
}

// ---- Unit -------------------------------------------------------------------------

CVizadivaTowerDistortion::CVizadivaTowerDistortion(const CVizadivaTowerDistortion& other) : CVizadiva(other) {
  *this = other;
}

CVizadivaTowerDistortion& CVizadivaTowerDistortion::operator=(const CVizadivaTowerDistortion& other) {
  if (&other != this) {
    CVizadiva::operator=(other);
    m_idDataset = other.m_idDataset;
    m_sHeadingQualifier = other.m_sHeadingQualifier;
    m_sDifferenceUnits = other.m_sDifferenceUnits;
    m_fHeightToleranceInMetres = other.m_fHeightToleranceInMetres;
    // The filter is owned by one object, so the copy gets its own and later changes to one do not
    // reach the other. No filter stays no filter, and GetFilter then falls back to the workbook's.
    m_pFilterCriteria =
        other.m_pFilterCriteria != nullptr ? std::make_unique<CFilterCriteria>(*other.m_pFilterCriteria) : nullptr;
    m_aSensorPairs = other.m_aSensorPairs;
  }
  return *this;
}

CVizadivaTowerDistortion::~CVizadivaTowerDistortion() = default;

void CVizadivaTowerDistortion::FindSensorPairs(const CDataFrame& frame) {
  // Cached results go with the old pairs, and pointers obtained from the getters before this call
  // become invalid.
  m_aSensorPairs.clear();
  // A tolerance the user wrote as no number pairs nothing.
  if (std::isnan(m_fHeightToleranceInMetres)) {
    // Has to come before the choice below, where a comparison of NaN with 0 is false and would
    // pick the frame's own threshold.
    return;
  }
  const CDataFrameQuery query(&frame);
  const STypeSubtypeKey directions = MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN);
  // A tolerance not set is the frame's own.
  const float tolerance =
      m_fHeightToleranceInMetres >= 0.0f ? m_fHeightToleranceInMetres : frame.GetMetadata().m_fColocationThreshold;
  for (const auto& [a, b] : query.GetSpeedColumnPairsAtSameHeight(tolerance)) {
    // Looked up at the height of A, which stands for the pair. Without a direction there is
    // nothing to sort the steps into sectors by, so the pair is left out.
    const CDataColumn* direction = query.FindColumnOfTypeAtHeight(directions, query.GetColumnHeightInMetres(a));
    if (direction != nullptr) {
      m_aSensorPairs.emplace_back(query.GetColumnKey(a), query.GetColumnKey(b), direction->GetTriKey());
    }
  }
  // Colors are assigned in a second pass because the palette is requested for the final number of
  // pairs. The loop stops at the shorter of the two lists, and the cast to a signed value can make
  // a color negative.
  const int count = static_cast<int>(m_aSensorPairs.size());
  const std::vector<std::uint32_t> palette = utilities::GetDefaultColorPalette(count, count);
  for (std::size_t k = 0; k < m_aSensorPairs.size() && k < palette.size(); ++k) {
    m_aSensorPairs[k].m_iColor = static_cast<std::int32_t>(palette[k]);
  }
}

CFilterCriteria CVizadivaTowerDistortion::GetFilter(const CWorkbook& workbook) const {
  return m_pFilterCriteria != nullptr ? *m_pFilterCriteria : CFilterCriteria(workbook);
}

// Null tells of an index out of range; a valid index whose period could not be computed gives an
// empty list instead. The pointer leads into the pair's cache.
const std::vector<CVizadivaTowerDistortion::SPeriodResults>* CVizadivaTowerDistortion::GetPeriodResults(
    const CWorkbook& workbook, std::size_t pairIndex, std::int32_t kind) {
  if (pairIndex >= m_aSensorPairs.size()) {
    return nullptr;
  }
  return &m_aSensorPairs[pairIndex].GetPeriodResults(workbook, kind, GetFilter(workbook), GetReceiver());
}

const CVizadivaTowerDistortion::SPeriodResults* CVizadivaTowerDistortion::GetWholePeriodResult(
    const CWorkbook& workbook, std::size_t pairIndex) {
  if (pairIndex >= m_aSensorPairs.size()) {
    return nullptr;
  }
  return m_aSensorPairs[pairIndex].GetWholePeriodResult(workbook, GetFilter(workbook), GetReceiver());
}

// Labels a period with exactly one chosen year or month. Year 2021 with month 3 gives the year, a
// space and the short month name; 2021 alone gives "2021"; month 3 with year -1 gives the name
// alone. No choice or several give an empty label.
std::string CVizadivaTowerDistortion::GetPeriodLabel(const CFilterCriterionTime& criterion) {
  const std::vector<CYearMonth>& chosen = criterion.m_yearMonths.m_aMonths;
  if (chosen.size() != 1) {
    return {};
  }
  const std::int64_t year = chosen.front().m_iYear;
  const std::int64_t month = chosen.front().m_iMonthOneIndexed;
  // Months count from 1 here and from 0 in the name lookup. The check keeps the index within 0..11
  // and treats -1 as no month.
  const bool hasMonth = month >= 1 && month <= 12;
  if (year == -1) {
    return hasMonth ? std::string(date_time_functions::GetMonthShortName(month - 1)) : std::string();
  }
  const std::string yearText = utilities::Int64ToString(year);
  return hasMonth ? yearText + " " + std::string(date_time_functions::GetMonthShortName(month - 1)) : yearText;
}

}  // namespace aeolyx_engine_lib
