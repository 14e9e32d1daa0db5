#include "engine/views/data_frame_spy.h"

#include <algorithm>

#include "engine/foundation/colors.h"
#include "engine/model/data_frame.h"
#include "engine/model/time_series_helper.h"
#include "engine/vocabulary/column_lookup_tables.h"
#include "engine/model/data_column.h"
#include "engine/vocabulary/measurement_units.h"
#include "engine/vocabulary/column_expression.h"
#include "engine/model/dataset.h"
#include "engine/model/workbook.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kMetresPerSecond = 2;
constexpr std::int32_t kSpeed = 3;
constexpr std::int32_t kSpeedQuantity = 2;

}  // namespace

CDataFrameSpy::CDataFrameSpy(const CDataFrame* frame) : m_pDataFrame(frame) {}

CDataFrameSpy::~CDataFrameSpy() { StopBackgroundWork(); }

std::vector<CDataColumn*> CDataFrameSpy::Search(const STypeSubtypeKey& key, EColumnVisibilityFilter visibility,
                                                EColumnOriginFilter origin, EColumnSortOrder order) const {
  if (m_pDataFrame == nullptr) {
    return {};
  }
  const CColumnExpression expression(std::string(), key, visibility, origin, order);
  return m_pDataFrame->FindColumns(expression);
}

SUnits CDataFrameSpy::GetUnitsOfFirstColumnOfQuantity(std::int32_t quantity) const {
  if (quantity == 0 || m_pDataFrame == nullptr) {
    return {};
  }
  for (const std::unique_ptr<CDataColumn>& column : m_pDataFrame->m_apColumns) {
    if (column != nullptr && utilities::GetUnitCategory(column->m_units.m_iUnits) == quantity &&
        (quantity != kSpeedQuantity || column->m_iType == kSpeed)) {
      return column->m_units;
    }
  }
  return {};
}

void CDataFrameSpy::ConvertSpeedsToMetresPerSecond(std::vector<float>& speeds) const {
  const SUnits units = GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(kSpeed));
  std::vector<float> converted;
  if (utilities::ConvertUnitsOfVector(speeds, units.m_iUnits, kMetresPerSecond, converted)) {
    speeds.swap(converted);
  }
}

std::map<std::string, std::uint32_t> CDataFrameSpy::AssignAutomaticColors(
    const STypeSubtypeKey& key, const std::vector<std::string>& columnIDs) const {
  std::map<std::string, std::uint32_t> colors;
  if (m_pDataFrame == nullptr || columnIDs.empty()) {
    return colors;
  }
  const CColumnDisplaySettings::CColumnColorSettings::SColorEndpoints endpoints =
      m_pDataFrame->m_metadata.m_columnDisplaySettings.m_ColorSettings.GetColorEndpoints(key);
  const std::vector<std::uint32_t> gradient =
      utilities::InterpolateColors(endpoints.m_crUpper, endpoints.m_crLower, columnIDs.size());
  for (std::size_t i = 0; i < columnIDs.size() && i < gradient.size(); ++i) {
    colors.emplace(columnIDs[i], gradient[i]);
  }
  return colors;
}

bool CDataFrameSpy::HasBoomOrientations() const {
  if (m_pDataFrame == nullptr) {
    return false;
  }
  for (const std::unique_ptr<CDataColumn>& column : m_pDataFrame->m_apColumns) {
    if (column == nullptr || column->IsCalculated() || column->HasLinkOfKind(LINK_TO_MEAN)) {
      continue;
    }
    const std::vector<SBoomOrientationPeriod> periods = column->m_spy.GetBoomOrientationPeriods();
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
      ids.push_back(column->m_idColumn);
    }
  }
  return ids;
}

}  // namespace

std::vector<SDataColumnLink> CDataFrameSpy::MakeLinksToNewColumns(const CDataFrame& master) const {
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    links.emplace_back(id, master.MakeUniqueColumnID(id));
  }
  return links;
}

std::vector<SDataColumnLink> CDataFrameSpy::MakeIgnoreLinks() const {
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    links.emplace_back(id, std::string());
  }
  return links;
}

std::vector<SDataColumnLink> CDataFrameSpy::MakeStraightAcrossLinks(const CDataFrame& master) const {
  const std::vector<std::string> masterIDs = StaticColumnIDs(master);
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    links.emplace_back(id, links.size() < masterIDs.size() ? masterIDs[links.size()] : std::string());
  }
  return links;
}

std::vector<SDataColumnLink> CDataFrameSpy::MakeLinksByColumnID(const CDataFrame& master) const {
  const std::vector<std::string> masterIDs = StaticColumnIDs(master);
  std::vector<SDataColumnLink> links;
  for (const std::string& id : StaticColumnIDs(*m_pDataFrame)) {
    const bool inMaster = std::find(masterIDs.begin(), masterIDs.end(), id) != masterIDs.end();
    links.emplace_back(id, inMaster ? id : std::string());
  }
  return links;
}

}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {

SDateTime CDataFrameSpy::GetCalendarZone() const {
  const CDataset* dataset = m_pDataFrame->m_pDataset;
  if (dataset != nullptr && dataset->m_pWorkbook != nullptr && !dataset->m_pWorkbook->m_apDatasets.empty()) {
    const CDataset& first = *dataset->m_pWorkbook->m_apDatasets.front();
    if (first.m_pDataFrame != nullptr) {
      return first.m_pDataFrame->GetReferenceDate();
    }
  }
  return m_pDataFrame->GetReferenceDate();
}

std::shared_ptr<CTimeSeriesHelper> CDataFrameSpy::GetTimeSeriesHelper() const {
  const SDateTime zone = GetCalendarZone();
  const std::lock_guard lock(m_helperMutex);
  if (m_pTimeSeriesHelper != nullptr) {
    const CSmartSegment& served = m_pTimeSeriesHelper->GetSeries();
    SDateTime start = m_pDataFrame->GetStart();
    date_time_functions::ConvertToTimeZoneOf(start, served.GetReferenceDate());
    if (!m_pTimeSeriesHelper->HasZoneOffsetOf(zone) || !(start == served.GetReferenceDate()) ||
        served.GetTimeStep() != m_pDataFrame->GetTimeStep() ||
        served.GetNumberOfTimeSteps() != m_pDataFrame->GetNumberOfTimeSteps()) {
      m_pTimeSeriesHelper.reset();
    }
  }
  if (m_pTimeSeriesHelper == nullptr) {
    m_pTimeSeriesHelper = std::make_shared<CTimeSeriesHelper>(*m_pDataFrame, zone);
  }
  return m_pTimeSeriesHelper;
}

void CDataFrameSpy::ClearCaches() {
  std::shared_ptr<CTimeSeriesHelper> helper;
  {
    const std::lock_guard lock(m_helperMutex);
    helper.swap(m_pTimeSeriesHelper);
  }
  if (helper != nullptr) {
    helper->WaitForBuilds();
  }
  {
    const std::lock_guard lock(m_derivedMutex);
    m_pGingerbreadColumnContainer.reset();
    m_pPCVColumnCache.reset();
  }
  const std::lock_guard lock(m_compositeMutex);
  m_pShearProfileComposite.reset();
}

CGingerbreadColumnContainer& CDataFrameSpy::GetGingerbreadColumnContainer() const {
  const std::lock_guard lock(m_derivedMutex);
  if (m_pGingerbreadColumnContainer == nullptr) {
    m_pGingerbreadColumnContainer = std::make_unique<CGingerbreadColumnContainer>(m_pDataFrame);
  }
  return *m_pGingerbreadColumnContainer;
}

std::deque<CDataColumn>& CDataFrameSpy::GetPCVColumnCache() const {
  const std::lock_guard lock(m_derivedMutex);
  if (m_pPCVColumnCache == nullptr) {
    m_pPCVColumnCache = std::make_unique<std::deque<CDataColumn>>();
  }
  return *m_pPCVColumnCache;
}

}  // namespace aeolyx_engine_lib
