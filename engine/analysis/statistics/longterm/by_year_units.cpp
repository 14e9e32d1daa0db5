#include "engine/analysis/statistics/longterm/by_year_units.h"

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The calendar year of the range's start and the number of calendar years
// it touches (none for a range that is not valid).
void GetYears(const CDateRange& range, std::int64_t& firstYear, std::int64_t& years) {
  firstYear = date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900;
  years = range.IsValid() ? date_time_functions::GetNumberOfCalendarYears(range) : 0;
}

CFilterCriteria ForYear(const CFilterCriteria& filter, std::int64_t year) {
  CFilterCriteria copy(filter);
  copy.GetTimeCriterionForChange().SetYear(year);
  return copy;
}

}  // namespace

CVizadivaFrequencyBySectorAndYear::~CVizadivaFrequencyBySectorAndYear() = default;

void CVizadivaFrequencyBySectorAndYear::Generate(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                 const TriKey& direction, std::int64_t sectors) {
  if (workbook.GetDataColumn(direction) == nullptr) {
    return;
  }
  const CDataColumn* onGrid = workbook.GetResampledDataColumn(direction, filter.GetTimeContext(), GetReceiver());
  std::int64_t years = 0;
  if (onGrid != nullptr) {
    GetYears(onGrid->GetDateRange(), m_iFirstYear, years);
  }
  callbacks::CProgressTask progress(GetReceiver(), "FreqBySectorAndYear", static_cast<std::uint64_t>(years) + 1,
                                    callbacks::kDefaultProgressIntervalMs);
  m_aYears.resize(static_cast<std::size_t>(years));
  const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, sectors));
  for (std::size_t i = 0; i < m_aYears.size(); ++i) {
    m_aYears[i].CalculateForKey(workbook, direction, ForYear(filter, m_iFirstYear + static_cast<std::int64_t>(i)),
                                count, false);
    progress.Step();
  }
  m_AllYears.CalculateForKey(workbook, direction, ForYear(filter, -1), count, false);
  progress.Step();
}

CVizadivaDiurnalProfileByYear::~CVizadivaDiurnalProfileByYear() = default;

bool CVizadivaDiurnalProfileByYear::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const TriKey key = settings.m_kValueColumn;
  CDataFrame* frame = FindFrameOfKeyRevision(workbook, key);
  if (frame == nullptr) {
    return false;
  }
  std::int64_t years = 0;
  GetYears(frame->GetDateRange(), m_iFirstYear, years);
  m_aYears.resize(static_cast<std::size_t>(years));
  for (std::size_t i = 0; i < m_aYears.size(); ++i) {
    const CFilterCriteria ofYear =
        ForYear(ForYear(settings.m_FilterCriteria, -1), m_iFirstYear + static_cast<std::int64_t>(i));
    if (CDataFrame* current = FindFrameOfKeyRevision(workbook, key)) {
      m_aYears[i].Calculate(*current, key.m_sColumnID, ofYear);
    }
  }
  if (CDataFrame* current = FindFrameOfKeyRevision(workbook, key)) {
    m_AllYears.Calculate(*current, key.m_sColumnID, ForYear(settings.m_FilterCriteria, -1));
  }
  return true;
}

CVizadivaFrequencyByBinAndYear::~CVizadivaFrequencyByBinAndYear() = default;

bool CVizadivaFrequencyByBinAndYear::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  if (workbook.GetDataColumn(settings.m_kBinColumn) == nullptr) {
    return false;
  }
  const CFilterCriteria allYears = ForYear(settings.m_FilterCriteria, -1);
  m_AllYears.m_nMinBins = static_cast<std::uint64_t>(m_iMinBinCount);
  m_AllYears.m_nMaxBins = static_cast<std::uint64_t>(m_iMaxBinCount);
  const CDataColumn* value = workbook.GetDataColumn(settings.m_kValueColumn);
  if (value != nullptr && value->GetDataFrame() != nullptr) {
    m_AllYears.Calculate(*value->GetDataFrame(), value->GetID(), allYears, settings.m_BinSettings);
  }
  const std::vector<float> edges = m_AllYears.m_afEdges;
  const CDataFrame* binFrame = FindFrameOfKeyRevision(workbook, settings.m_kBinColumn);
  if (binFrame == nullptr) {
    return false;
  }
  const CDateRange range = binFrame->GetDateRange();
  m_iFirstYear = date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900;
  const std::int64_t lastYear =
      date_time_functions::BreakDownDateTime(range.IsValid() ? date_time_functions::AddTicks(range.GetEnd(), -1) : range.GetEnd()).tm_year +
      1900;
  m_aYears.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, lastYear - m_iFirstYear + 1)));
  for (std::size_t i = 0; i < m_aYears.size(); ++i) {
    CVizadivaFrequencyByBin& year = m_aYears[i];
    year.m_nMinBins = m_AllYears.m_nMinBins;
    year.m_nMaxBins = m_AllYears.m_nMaxBins;
    const CDataColumn* column = workbook.GetDataColumn(settings.m_kValueColumn);
    if (column != nullptr && column->GetDataFrame() != nullptr) {
      year.CalculateScaledWithEdges(*column->GetDataFrame(), column->GetID(),
                                    ForYear(allYears, m_iFirstYear + static_cast<std::int64_t>(i)), 1.0f, edges, 0);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
