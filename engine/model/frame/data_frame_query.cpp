/*
 * Answers questions about one data frame by reading its columns, metadata and dataset. Column
 * searches wrap their criteria in a column expression and hand it to the frame, while the unit and
 * boom-orientation answers walk the column slots themselves. The link makers share one list of
 * non-calculated column IDs and differ in the master ID they pair with each entry. The calendar
 * helper is the one piece of shared state replaced here: it lives in the frame, is reached under
 * the frame's mutex, and is rebuilt once it no longer fits the frame's zone or grid.
 */
#include "engine/model/frame/data_frame_query.h"

#include <algorithm>
#include <mutex>

#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/time_series_helper.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
std::vector<CDataColumn*> CDataFrameQuery::Search(const STypeSubtypeKey& key, EColumnVisibilityFilter visibility,
                                                EColumnOriginFilter origin, EColumnSortOrder order) const {
  if (m_pDataFrame == nullptr) {
    return {};
  }
  const CColumnExpression expression(std::string(), key, visibility, origin, order);
  return m_pDataFrame->FindColumns(expression);
}

SUnits CDataFrameQuery::GetUnitsOfFirstColumnOfQuantity(std::int32_t quantity) const {
  // Quantity 0 is turned away before the loop, since a column whose unit category is 0 would
  // otherwise match it.
  if (quantity == 0 || m_pDataFrame == nullptr) {
    return {};
  }
  for (const std::unique_ptr<CDataColumn>& column : m_pDataFrame->GetColumnSlots()) {
    // For speed the column must also be of type HWS: with another kind of speed in the first slot
    // and an HWS column in the second, the second one's units are returned.
    if (column != nullptr && utilities::GetUnitCategory(column->GetUnits().m_iUnits) == quantity &&
        (quantity != ToCode(EUnitQuantity::SPEED) || column->GetMeasurementType() == EMeasurementType::HWS)) {
      return column->GetUnits();
    }
  }
  return {};
}

void CDataFrameQuery::ConvertSpeedsToMetresPerSecond(std::vector<float>& speeds) const {
  const SUnits units = GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::HWS)));
  std::vector<float> converted;
  // The result goes into a separate vector and is swapped in only on success, so a failed
  // conversion leaves the caller's values as they were.
  if (utilities::ConvertUnitsOfVector(speeds, units.m_iUnits, ToCode(EUnit::METRES_PER_SECOND), converted)) {
    speeds.swap(converted);
  }
}

std::map<std::string, std::uint32_t> CDataFrameQuery::AssignAutomaticColors(
    const STypeSubtypeKey& key, const std::vector<std::string>& columnIDs) const {
  std::map<std::string, std::uint32_t> colors;
  if (m_pDataFrame == nullptr || columnIDs.empty()) {
    return colors;
  }
  const CColumnDisplaySettings::CColumnColorSettings::SColorEndpoints endpoints =
      m_pDataFrame->GetMetadata().m_columnDisplaySettings.m_ColorSettings.GetColorEndpoints(key);
  const std::vector<std::uint32_t> gradient =
      utilities::GetColourGradient(endpoints.m_crUpper, endpoints.m_crLower, columnIDs.size());
  // Both sizes bound the loop. On a repeated ID emplace keeps the earlier colour: A, B, A gives A
  // gradient[0] and B gradient[1], and gradient[2] goes unused.
  for (std::size_t i = 0; i < columnIDs.size() && i < gradient.size(); ++i) {
    colors.emplace(columnIDs[i], gradient[i]);
  }
  return colors;
}

bool CDataFrameQuery::HasBoomOrientations() const {
  if (m_pDataFrame == nullptr) {
    return false;
  }
  for (const std::unique_ptr<CDataColumn>& column : m_pDataFrame->GetColumnSlots()) {
    if (column == nullptr || column->IsCalculated() || column->HasLinkOfKind(LINK_TO_MEAN)) {
      continue;
    }
    const std::vector<SBoomOrientationPeriod> periods = CDataColumnQuery(column.get()).GetBoomOrientationPeriods();
    // Two or more periods count whatever their angles. A single one must lie strictly between the
    // limits: 90 degrees counts, 0.5 or 359.8 does not.
    if (periods.size() > 1 ||
        (periods.size() == 1 && periods.front().m_fOrientation > 0.5f && periods.front().m_fOrientation < 359.5f)) {
      return true;
    }
  }
  return false;
}

namespace {

// The IDs of the frame's columns that are not calculated, in column order.
std::vector<std::string> StaticColumnIDs(const CDataFrame& frame) {
  std::vector<std::string> ids;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (!column->IsCalculated()) {
      ids.push_back(column->GetID());
    }
  }
  return ids;
}

}  // namespace

std::vector<SDataColumnLink> CDataFrameQuery::MakeLinksToNewColumns(const CDataFrame& master) const {
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    links.emplace_back(id, master.MakeUniqueColumnID(id));
  }
  return links;
}

std::vector<SDataColumnLink> CDataFrameQuery::MakeIgnoreLinks() const {
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    links.emplace_back(id, std::string());
  }
  return links;
}

std::vector<SDataColumnLink> CDataFrameQuery::MakeStraightAcrossLinks(const CDataFrame& master) const {
  const std::vector<std::string> masterIDs = StaticColumnIDs(master);
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    // The size of the list so far is the index of the current column. With A, B, C here and X, Y
    // in the master, the links are A to X, B to Y, and C to an empty ID, which means ignored.
    links.emplace_back(id, links.size() < masterIDs.size() ? masterIDs[links.size()] : std::string());
  }
  return links;
}

std::vector<SDataColumnLink> CDataFrameQuery::MakeLinksByColumnID(const CDataFrame& master) const {
  const std::vector<std::string> masterIDs = StaticColumnIDs(master);
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    const bool inMaster = std::find(masterIDs.begin(), masterIDs.end(), id) != masterIDs.end();
    links.emplace_back(id, inMaster ? id : std::string());
  }
  return links;
}

SDateTime CDataFrameQuery::GetCalendarZone() const {
  const CDataset* dataset = m_pDataFrame->GetDataset();
  if (dataset != nullptr && dataset->m_pWorkbook != nullptr && !dataset->m_pWorkbook->m_apDatasets.empty()) {
    const CDataset& first = *dataset->m_pWorkbook->m_apDatasets.front();
    if (first.m_pDataFrame != nullptr) {
      return first.m_pDataFrame->GetReferenceDate();
    }
  }
  return m_pDataFrame->GetReferenceDate();
}

std::shared_ptr<CTimeSeriesHelper> CDataFrameQuery::GetTimeSeriesHelper() const {
  const SDateTime zone = GetCalendarZone();
  // Held until the return value is made, so testing, dropping, rebuilding and copying the slot
  // happen as one step for callers that take the same mutex.
  const std::lock_guard lock(m_pDataFrame->GetTimeSeriesHelperMutex());
  if (m_pDataFrame->GetTimeSeriesHelperSlot() != nullptr) {
    const CSmartSegment& served = m_pDataFrame->GetTimeSeriesHelperSlot()->GetSeries();
    SDateTime start = m_pDataFrame->GetStart();
    // The start is brought to the zone of the stored reference date first, so that the comparison
    // below is made within one zone.
    date_time_functions::ConvertToTimeZoneOf(start, served.GetReferenceDate());
    if (!m_pDataFrame->GetTimeSeriesHelperSlot()->HasZoneOffsetOf(zone) || !(start == served.GetReferenceDate()) ||
        served.GetTimeStep() != m_pDataFrame->GetTimeStep() ||
        served.GetNumberOfTimeSteps() != m_pDataFrame->GetNumberOfTimeSteps()) {
      // This gives up the frame's share only; a caller still holding the pointer keeps the old
      // helper alive. The reference `served` points into that helper and must not be read after
      // this.
      m_pDataFrame->GetTimeSeriesHelperSlot().reset();
    }
  }
  if (m_pDataFrame->GetTimeSeriesHelperSlot() == nullptr) {
    m_pDataFrame->GetTimeSeriesHelperSlot() = std::make_shared<CTimeSeriesHelper>(*m_pDataFrame, zone);
  }
  return m_pDataFrame->GetTimeSeriesHelperSlot();
}

}  // namespace aeolyx_engine_lib
