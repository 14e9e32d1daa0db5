/*
 * Fills two tables with a row per dataset, one for all active datasets and one for the active
 * measurement sites. Both Generate methods fetch the IDs, clear old results, stop with false when
 * there are no IDs, and add a row for each dataset that has a current frame. The row's base
 * constructor copies ID, nickname, site and period from the frame, and the loops add what is
 * particular to each table.
 */
#include "engine/analysis/statistics/summaries/workbook_summary.h"

#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr double kDaysPerYear = 365.24;

std::vector<float> GetMeanHeights(const CDataFrameQuery& query, EMeasurementType type) {
  return query.GetColumnHeightsInMetres(
      query.GetVisibleMeanColumnIDsOfType(ToCode(type), EColumnSortOrder::HEIGHT_DESCENDING));
}

// Element by element; a NaN height matches nothing.
bool AreSameHeights(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

SDatasetSummaryRow::SDatasetSummaryRow(const std::string& datasetID, const CDataFrame& frame)
    : m_idDataset(datasetID),
      m_sNickname(frame.GetMetadata().m_sNickname),
      m_location(frame.GetMetadata().m_location),
      m_period(frame.GetDateRange()) {}

CVizadivaWorkbookSummary::~CVizadivaWorkbookSummary() = default;

bool CVizadivaWorkbookSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& /*settings*/) {
  const std::vector<std::string> ids = workbook.GetDatasetIDs(true);
  // The totals are reset with the rows, since the loop adds to them and a second call would
  // otherwise count twice.
  m_aRows.clear();
  m_fTotalYears = 0.0f;
  m_nTotalDataPoints = 0;
  if (ids.empty()) {
    return false;
  }
  ReportStatus("Generating workbook summary table", false);
  for (const std::string& id : ids) {
    const CDataFrame* frame = GetCurrentFrame(workbook, id);
    if (frame == nullptr) {
      continue;
    }
    // The reference holds only until the next emplace_back, which may move the rows, so it is not
    // kept beyond this pass.
    SWorkbookSummaryRow& row = m_aRows.emplace_back(id, *frame);
    // Worked in double and narrowed at the end, as a float cannot hold microseconds over years
    // exactly. 730 days come to about 1.9987 years.
    row.m_fYears = static_cast<float>(
        static_cast<double>(date_time_functions::GetDurationInMicroseconds(row.m_period)) /
        static_cast<double>(kMicrosecondsPerDay) /
        kDaysPerYear);
    const std::size_t columns = CColumnFinderDF(frame).FindColumns(CColumnExpression()).size();
    // Counts cells, whether or not they hold a value: 10 columns of 52,560 steps are 525,600
    // points.
    row.m_nDataPoints = static_cast<std::int64_t>(columns) * frame->GetNumberOfTimeSteps();
    // A plain sum over datasets, so two masts recording through the same year add about two years.
    m_fTotalYears += row.m_fYears;
    m_nTotalDataPoints += row.m_nDataPoints;
  }
  return true;
}

CVizadivaWRADatasetsSummary::~CVizadivaWRADatasetsSummary() = default;

bool CVizadivaWRADatasetsSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& /*settings*/) {
  const std::vector<std::string> ids = CWorkbookQuery(&workbook).GetActiveMeasurementDatasetIDs();
  m_aRows.clear();
  const std::vector<std::string> all = workbook.GetDatasetIDs(false);
  // The first of all datasets, active or not, so it need not have a row in the table. The test for
  // empty keeps front() from being called on an empty vector, which is undefined.
  const CDataFrame* first = all.empty() ? nullptr : GetCurrentFrame(workbook, all.front());
  // Set before the early return, so the zone is up to date even when the result is false.
  m_sUTMZone = first != nullptr ? first->GetMetadata().m_location.m_UTM.m_strZone : std::string();
  if (ids.empty()) {
    return false;
  }
  ReportStatus("Generating monitoring location summary table", false);
  for (const std::string& id : ids) {
    const CDataFrame* frame = GetCurrentFrame(workbook, id);
    if (frame == nullptr) {
      continue;
    }
    const CDataFrameQuery query(frame);
    SMonitoringLocationRow& row = m_aRows.emplace_back(id, *frame);
    row.m_afSpeedHeights = GetMeanHeights(query, EMeasurementType::HWS);
    row.m_afDirectionHeights = GetMeanHeights(query, EMeasurementType::WD);
    row.m_afTemperatureHeights = GetMeanHeights(query, EMeasurementType::TMP);
    row.m_afPressureHeights = GetMeanHeights(query, EMeasurementType::PRES);
    // Has to follow the filling of both lists. A site with neither speed nor direction columns
    // compares as the same.
    row.m_bSameSpeedAndDirectionHeights = AreSameHeights(row.m_afSpeedHeights, row.m_afDirectionHeights);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
