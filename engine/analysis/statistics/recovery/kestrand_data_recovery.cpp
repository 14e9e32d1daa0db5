/*
 * Turns point counts from CountDataRecovery into recovery fractions per calendar month and for the
 * whole filter, one table row at a time. Both Generate methods follow the same path: choose the
 * columns, order them into groups or height levels, narrow the frame's date range by the time
 * filter, then let CountMonths fill the row. The helpers keep no state of their own; results live
 * in the public members of the two classes. The column table runs GroupColumnKeys first, because
 * the groups it stores decide the order of the rows.
 */
#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kRecoveryMonths = 12;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kRecoveryDigits = 3;

// The month counts from 0 for January, unlike the month passed to the filter in CountMonths.
struct SPeriod {
  std::int64_t m_nFirstYear = 0;
  std::int64_t m_nFirstMonth = 0;
  std::size_t m_nMonths = 0;
};

// The frame's record narrowed by the filter's time part.
SPeriod GetAnalysisPeriod(const CDataFrame& frame, const CFilterCriteria& filter, const CWorkbook* workbook) {
  // Filter dates outside the record add no months: a record ending on 3 March under a range from 1
  // March to 1 May yields one month.
  const CDateRange period = filter.GetTimeCriterion().NarrowDateRange(workbook, frame.GetDateRange());
  SPeriod result;
  // Without a valid range the period keeps zero months, so CountMonths writes an empty monthly
  // list and still counts the overall fraction.
  if (!period.IsValid()) {
    return result;
  }
  const SDateTimeFields start = date_time_functions::BreakDownDateTime(period.GetStart());
  // The broken-down time counts years from 1900 and months from 0, so February 2020 arrives as 120
  // and 1 and is stored as 2020 and 1.
  result.m_nFirstYear = start.tm_year + 1900;
  result.m_nFirstMonth = start.tm_mon;
  result.m_nMonths = static_cast<std::size_t>(date_time_functions::GetNumberOfCalendarMonths(period));
  return result;
}

float GetFraction(std::uint64_t valid, std::uint64_t possible) {
  // No possible points gives 0 instead of a division by zero. Otherwise the value passes through a
  // percentage: 432 valid of 576 gives 75, then 0.75.
  return possible == 0 ? 0.0f : (static_cast<float>(valid) * 100.0f / static_cast<float>(possible)) / 100.0f;
}

// The points of all the ids are pooled before dividing, so the result is not a mean of column
// fractions. The split by column is an output the call needs but nothing here reads.
float CountFraction(const CDataFrame& frame, const std::vector<std::string>& ids, const CVizadivaSettings& settings,
                    const CFilterCriteria& filter, const FilterReceiver& receiver) {
  std::uint64_t possible = 0;
  std::uint64_t valid = 0;
  std::vector<std::uint64_t> byColumn;
  CountDataRecovery(frame, ids, settings.m_aidSelectedFlags, filter, possible, valid, byColumn, receiver);
  return GetFraction(valid, possible);
}

// Each month of the period under the filter with its year and month, then
// the whole filter.
void CountMonths(const CDataFrame& frame, const std::vector<std::string>& ids, const CVizadivaSettings& settings,
                 const SPeriod& period, const FilterReceiver& receiver, std::vector<float>& monthly, float& overall) {
  monthly.assign(period.m_nMonths, 0.0f);
  std::int64_t year = period.m_nFirstYear;
  // The filter takes months from 1 to 12, hence the shift from the period's 0 to 11.
  std::int64_t month = period.m_nFirstMonth + 1;
  for (float& fraction : monthly) {
    // A fresh copy for each month leaves the caller's settings untouched and keeps their other
    // criteria, such as a segment chain, in force beside the year and month.
    CFilterCriteria filter(settings.m_FilterCriteria);
    filter.GetTimeCriterionForChange().SetYear(year);
    filter.GetTimeCriterionForChange().SetMonth(month);
    fraction = CountFraction(frame, ids, settings, filter, receiver);
    // After December the count returns to January of the next year, so a period may span several
    // years.
    if (++month > kRecoveryMonths) {
      month = 1;
      ++year;
    }
  }
  // Counted again under the unchanged filter, not averaged over the months, since months differ in
  // their number of points: 1296 of 1440 points give 0.9 where monthly values of 1.0 and 0.75
  // would average 0.875.
  overall = CountFraction(frame, ids, settings, settings.m_FilterCriteria, receiver);
}

// The preferred decimals of the column's kind; otherwise enough for three
// significant digits of its largest value.
std::int32_t GetDecimals(const CDataColumn& column) {
  const std::int32_t preferred = column.GetPreferredUnits();
  // A negative preference means none is set, and the column's values decide.
  if (preferred >= 0) {
    return preferred;
  }
  float largest = 0.0f;
  for (const float value : column.GetValues()) {
    // The missing-value marker and infinities must not pass as the largest value; if no value
    // remains, largest stays 0.
    if (value != MissingValue && std::isfinite(value)) {
      largest = std::max(largest, std::fabs(value));
    }
  }
  // Large values can need fewer than zero decimals for three digits, so the result is held at 0 or
  // above.
  return std::max(0, utilities::GetDecimalPlacesForSignificantDigits(largest, kRecoveryDigits));
}

}  // namespace

CVizadivaKESTRANDRRByColumnAndMonth::CDataColumnStats::~CDataColumnStats() = default;

CVizadivaKESTRANDRRByColumnAndMonth::~CVizadivaKESTRANDRRByColumnAndMonth() = default;

// Replaces m_aColumnGroups with positions in the returned list. Every key of the settings is
// returned, duplicates and unknown keys included, so the groups cover the list without holes.
std::vector<TriKey> CVizadivaKESTRANDRRByColumnAndMonth::GroupColumnKeys(const CWorkbook& workbook,
                                                                         const CVizadivaSettings& settings) {
  m_aColumnGroups.clear();
  std::vector<TriKey> sorted = settings.m_akColumns;
  const CWorkbookQuery query(&workbook);
  std::vector<std::pair<float, TriKey>> byHeight;
  for (const TriKey& key : sorted) {
    byHeight.emplace_back(query.GetColumnHeightInMetres(key), key);
  }
  // A height that does not convert sorts last.
  std::stable_sort(byHeight.begin(), byHeight.end(), [](const auto& a, const auto& b) {
    // NaN needs its own test because a plain comparison with it would break the ordering
    // std::stable_sort requires. Two NaN heights count as equal, and equal heights keep the order
    // of the settings.
    return !std::isnan(a.first) && (std::isnan(b.first) || a.first > b.first);
  });
  for (std::size_t i = 0; i < byHeight.size(); ++i) {
    sorted[i] = byHeight[i].second;
  }
  struct SGroupType {
    const char* m_sName;
    EMeasurementType m_eType;
  };
  // The order of this table is the order of the groups in the result.
  static constexpr SGroupType kGroups[] = {{"Wind Speed", EMeasurementType::HWS},
                                           {"Direction", EMeasurementType::WD},
                                           {"Temperature", EMeasurementType::TMP},
                                           {"RH", EMeasurementType::RH},
                                           {"Pressure", EMeasurementType::PRES}};
  std::vector<TriKey> grouped;
  std::vector<bool> taken(sorted.size(), false);
  // Appends one group and its keys. The first position must be read before the insertion; with
  // four keys already listed, a group of two gets 4 to 5. An empty group leaves no entry.
  const auto record = [this, &grouped](const std::string& name, const std::vector<TriKey>& keys) {
    if (keys.empty()) {
      return;
    }
    const auto first = static_cast<std::int64_t>(grouped.size());
    m_aColumnGroups.push_back({name, first, first + static_cast<std::int64_t>(keys.size()) - 1});
    grouped.insert(grouped.end(), keys.begin(), keys.end());
  };
  for (const SGroupType& group : kGroups) {
    std::vector<TriKey> keys;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const CDataColumn* column = workbook.GetDataColumn(sorted[i]);
      if (column != nullptr && column->GetMeasurementType() == group.m_eType) {
        keys.push_back(sorted[i]);
        taken[i] = true;
      }
    }
    record(group.m_sName, keys);
  }
  std::vector<TriKey> others;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // Whatever no typed group took lands here, including keys for which the workbook has no
    // column.
    if (!taken[i]) {
      others.push_back(sorted[i]);
    }
  }
  record("Other", others);
  return grouped;
}

bool CVizadivaKESTRANDRRByColumnAndMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const std::vector<TriKey> keys = GroupColumnKeys(workbook, settings);
  // The first grouped key alone picks the dataset, so the order of heights and groups decides
  // which frame is analysed; keys of other datasets then find no column in it.
  const CDataset* dataset = keys.empty() ? nullptr : workbook.GetDataset(keys.front().m_sDatasetID);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  if (frame == nullptr) {
    return false;
  }
  // Each group names the rows of its own columns that the frame holds, so
  // a key the frame lacks moves no later group off its rows.
  std::vector<CDataColumn*> columns;
  std::vector<SColumnGroup> groups;
  for (const SColumnGroup& group : m_aColumnGroups) {
    // Positions are counted in found columns, not in keys: if a group of four keys has one the
    // frame lacks, it becomes rows 0 to 2 and the next group starts at 3.
    const auto first = static_cast<std::int64_t>(columns.size());
    for (std::int64_t i = group.m_nFirstRow; i <= group.m_nLastRow; ++i) {
      if (CDataColumn* column = frame->FindColumnByTriKey(keys[static_cast<std::size_t>(i)])) {
        columns.push_back(column);
      }
    }
    if (static_cast<std::int64_t>(columns.size()) > first) {
      groups.push_back({group.m_sName, first, static_cast<std::int64_t>(columns.size()) - 1});
    }
  }
  // Replaced only after the loop, which still reads the key positions from the old list.
  m_aColumnGroups = std::move(groups);

  // The old rows are dropped only once a frame is known, so a call that returns false keeps them.
  m_aColumnStats.clear();
  m_aColumnStats.reserve(columns.size());
  const SPeriod period = GetAnalysisPeriod(*frame, settings.m_FilterCriteria, &workbook);
  m_nFirstYear = period.m_nFirstYear;
  m_nFirstMonth = period.m_nFirstMonth;
  for (const CDataColumn* column : columns) {
    CDataColumnStats& row = m_aColumnStats.emplace_back();
    row.m_sLabel = column->GetLabel(false);
    row.m_sUnits = column->GetUnitsText();
    row.m_fHeight = column->GetHeightInMetres();
    row.m_iColor = static_cast<std::int32_t>(column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN
                                                 ? GetMeasurementTypeColor(column->GetMeasurementType())
                                                 : kWhite);
    // A list of one id makes the pooled count that of this column alone.
    CountMonths(*frame, {column->GetID()}, settings, period, GetReceiver(), row.m_afMonthlyRecovery,
                row.m_fOverallRecovery);
    row.m_iDecimals = GetDecimals(*column);
  }
  return true;
}

const CVizadivaKESTRANDRRByColumnAndMonth::CDataColumnStats* CVizadivaKESTRANDRRByColumnAndMonth::GetRow(
    std::size_t row) const {
  // The pointer refers into the vector, so the next successful Generate invalidates it.
  return row < m_aColumnStats.size() ? &m_aColumnStats[row] : nullptr;
}

CVizadivaKESTRANDRRByHeightAndMonth::CStatsForOneHeight::~CStatsForOneHeight() = default;

CVizadivaKESTRANDRRByHeightAndMonth::~CVizadivaKESTRANDRRByHeightAndMonth() = default;

// Columns of one level are counted together under a single row. Keys the frame does not hold add
// nothing, and with no level left the table is empty but the result is still true.
bool CVizadivaKESTRANDRRByHeightAndMonth::Generate(const CDataFrame& frame, const CVizadivaSettings& settings) {
  const std::vector<CDataColumn*> found = CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akColumns);
  const std::vector<const CDataColumn*> columns(found.begin(), found.end());
  std::vector<SHeightLevel<const CDataColumn*>> levels = GroupColumnsByHeight(columns, 0.0f, true);
  std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
    // Lowest level first, the reverse of the column table, with NaN heights again last.
    return !std::isnan(a.m_fMeanHeightInMetres) &&
           (std::isnan(b.m_fMeanHeightInMetres) || a.m_fMeanHeightInMetres < b.m_fMeanHeightInMetres);
  });
  m_aHeightStats.clear();
  m_aHeightStats.reserve(levels.size());
  // A frame outside any dataset has no workbook, and the period is then narrowed with a null one.
  const CWorkbook* workbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
  const SPeriod period = GetAnalysisPeriod(frame, settings.m_FilterCriteria, workbook);
  m_nFirstYear = period.m_nFirstYear;
  m_nFirstMonth = period.m_nFirstMonth;
  for (const SHeightLevel<const CDataColumn*>& level : levels) {
    CStatsForOneHeight& row = m_aHeightStats.emplace_back();
    row.m_apColumns = level.m_apColumns;
    std::vector<std::string> ids;
    // Labels and ids are gathered in the order of m_apColumns, so index i means the same column in
    // the labels and the pointers.
    for (const CDataColumn* column : level.m_apColumns) {
      row.m_asColumnLabels.push_back(column->GetLabel(false));
      ids.push_back(column->GetID());
    }
    row.m_fHeight = level.m_fMeanHeightInMetres;
    CountMonths(frame, ids, settings, period, GetReceiver(), row.m_afMonthlyRecovery, row.m_fOverallRecovery);
  }
  return true;
}

const CVizadivaKESTRANDRRByHeightAndMonth::CStatsForOneHeight* CVizadivaKESTRANDRRByHeightAndMonth::GetRow(
    std::size_t row) const {
  return row < m_aHeightStats.size() ? &m_aHeightStats[row] : nullptr;
}

}  // namespace aeolyx_engine_lib
