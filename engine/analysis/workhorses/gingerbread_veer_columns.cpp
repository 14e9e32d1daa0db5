// The generated time-series veer columns of a data frame: one veer rate
// per time step for a set of direction columns.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/analysis/workhorses/time_series_veer_column.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

const CGingerbreadColumnContainer::SVeerColumnEntry& CGingerbreadColumnContainer::GetVeerEntry(
    std::size_t index) const {
  const std::lock_guard lock(m_veerMutex);
  return *m_aVeerEntries.at(index);
}

std::size_t CGingerbreadColumnContainer::GetOrCreateVeerColumn(const CVizadivaSettingsWindVeer& settings,
                                                               bool absolute) {
  const CDataFrame& frame = *m_pDataFrame;
  const std::vector<CDataColumn*> directions = CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akDirectionColumns);
  std::vector<std::string> ids = GetColumnIDs(directions);
  const CFilterCriterionFlag& flags = settings.m_FilterCriteria.m_flagCriterion;

  // Made under the lock: two analyses asking at once must not make two.
  const std::lock_guard lock(m_veerMutex);
  for (std::size_t i = 0; i < m_aVeerEntries.size(); ++i) {
    const SVeerColumnEntry& entry = *m_aVeerEntries[i];
    if (entry.m_bAbsolute == absolute && entry.m_asColumnIDs == ids && entry.m_flagCriterion == flags) {
      return i;
    }
  }
  auto entry = std::make_unique<SVeerColumnEntry>();
  entry->m_bAbsolute = absolute;
  entry->m_asColumnIDs = std::move(ids);
  entry->m_flagCriterion = flags;
  CDataColumn& column = entry->m_column;
  {
    CDataColumnChangerForOrphans changer(column);
    changer.SetUseAutomaticColour(false);
    column.SetCustomColor(utilities::MakeColor(116, 10, 255));
    column.GetUnitsForWriting(changer.WriteKey()) = SUnits{0, "\u00B0/100m"};
    column.GetTypeForWriting(changer.WriteKey()) = ToCode(EMeasurementType::SHEAR_DIR);
    column.GetSubtypeForWriting(changer.WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    changer.SetColumnID(absolute ? "Absolute Value of Wind Veer Rate" : "Wind Veer Rate");
  }
  CalculateVeerColumnForFrame(settings, absolute, column);
  {
    CDataColumnChangerForOrphans changer(column);
    changer.SetDataFrame(const_cast<CDataFrame*>(&frame));
  }
  m_aVeerEntries.push_back(std::move(entry));
  return m_aVeerEntries.size() - 1;
}

bool CGingerbreadColumnContainer::CalculateVeerColumnForFrame(const CVizadivaSettingsWindVeer& settings,
                                                              bool absolute, CDataColumn& output) const {
  return CalculateTimeSeriesVeer(CDataFrameQuery(m_pDataFrame).GetColumnsByKeys(settings.m_akDirectionColumns),
                                 CFilterCriteria(settings.m_FilterCriteria.m_flagCriterion), absolute, output);
}

bool CGingerbreadColumnContainer::SShearColumnEntry::CalculateVeerColumn(const CDataFrame& frame) {
  if (m_key.m_asColumnIDs.size() < 2) {
    return false;
  }
  const CDataFrameQuery query(&frame);
  std::vector<std::string> ids = m_key.m_asColumnIDs;
  std::stable_sort(ids.begin(), ids.end(), [&query](const std::string& a, const std::string& b) {
    return query.GetColumnHeightInMetres(a) > query.GetColumnHeightInMetres(b);
  });
  CDataColumn* upper = query.FindDirectionColumnWith(ids.front());
  CDataColumn* lower = query.FindDirectionColumnWith(ids.back());
  if (upper == nullptr || lower == nullptr) {
    return false;
  }
  const float displacement = frame.GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
  if (upper->GetHeightInMetres() - displacement < lower->GetHeightInMetres() - displacement + 1.0f) {
    return false;
  }
  {
    CDataColumnChangerForOrphans changer(m_veerColumn);
    changer.SetColumnID("Veer_" + upper->GetID() + lower->GetID());
    m_veerColumn.GetUnitsForWriting(changer.WriteKey()) = SUnits{12, ""};
    m_veerColumn.GetTypeForWriting(changer.WriteKey()) = ToCode(EMeasurementType::OTHER);
    m_veerColumn.GetSubtypeForWriting(changer.WriteKey()) = ToCode(EMeasurementSubtype::MEAN);
  }
  CalculateTimeSeriesVeer({upper, lower}, CFilterCriteria(m_key.m_flagCriterion), false, m_veerColumn);
  return true;
}

}  // namespace aeolyx_engine_lib
