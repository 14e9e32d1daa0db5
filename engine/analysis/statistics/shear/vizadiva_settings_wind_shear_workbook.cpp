// Wind-shear settings over several datasets of a workbook.

#include <algorithm>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// In metres. It stands in for the primary speed column's height when the first dataset gives no
// such column.
constexpr float kDefaultTargetHeight = 50.0f;

}  // namespace

// Gathers the shear column keys dataset by dataset, in the order of the IDs; a dataset without a
// current frame adds none. The first ID alone decides the target height, so the order of the list
// matters.
CVizadivaSettingsWindShear::CVizadivaSettingsWindShear(const CWorkbook& workbook,
                                                       const std::vector<std::string>& datasetIDs,
                                                       std::int32_t subtype)
    : m_eColumnSubtype(subtype), m_FilterCriteria(workbook) {
  // Runs before the assignments below, which would otherwise be overwritten by the defaults.
  ResetToDefaults();
  for (const std::string& datasetID : datasetIDs) {
    if (const CDataFrame* frame = GetCurrentFrame(workbook, datasetID)) {
      const std::vector<TriKey> keys = CDataFrameQuery(frame).GetShearColumnKeys(subtype);
      m_akColumnsFromWhichToCalculate.insert(m_akColumnsFromWhichToCalculate.end(), keys.begin(), keys.end());
    }
  }
  // front() needs a non-empty list. Without datasets the target height stays as ResetToDefaults
  // left it.
  if (!datasetIDs.empty()) {
    const CDataColumn* primary = workbook.GetDataColumn(
        CWorkbookQuery(&workbook).GetPrimaryColumnKey(datasetIDs.front(), ToCode(EMeasurementType::HWS)));
    m_fMinSpeedTargetHeightInMetres = primary != nullptr ? primary->GetHeightInMetres() : kDefaultTargetHeight;
  }
  m_iSectors = GetDefaultDirectionSectors();
  m_bCalculateTwoHeightColumnCombinations = true;
}

// Builds on the constructor above with the datasets that have speeds at several heights, then
// replaces the parts that differ. The filter given here takes the place of the one made from the
// workbook.
CVizadivaSettingsWindShear::CVizadivaSettingsWindShear(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                       bool enforce)
    : CVizadivaSettingsWindShear(
          workbook, CWorkbookQuery(&workbook).GetDatasetIDsWithSeveralHeights(ToCode(EMeasurementType::HWS)),
          ToCode(EMeasurementSubtype::MEAN)) {
  // The gathered keys are dropped, so the minimum speed for every sensor adds no criterion in
  // BuildFilterCriteria until keys are put back, for example by ReplaceDatasetColumns.
  m_akColumnsFromWhichToCalculate.clear();
  m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  m_bEnforceAdditionalFilterCriteria = enforce;
  m_FilterCriteria = filter;
}

// Adds the limits to a copy, so that repeated calls do not pile criteria onto m_FilterCriteria.
CFilterCriteria CVizadivaSettingsWindShear::BuildFilterCriteria(const CWorkbook& workbook,
                                                                const std::vector<std::string>& datasetIDs) const {
  CFilterCriteria filter(m_FilterCriteria);
  if (IsMaxVeerEnforced()) {
    for (const std::string& datasetID : datasetIDs) {
      filter.SetDatasetVeerLimit(datasetID, m_ofMaxVeer.m_fValue);
    }
  }
  // The two minimum speeds exclude each other: while the one at the target height is set, the one
  // for every sensor is ignored, even if additional criteria are enforced.
  if (m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet) {
    for (const std::string& datasetID : datasetIDs) {
      if (const CDataFrame* frame = GetCurrentFrame(workbook, datasetID)) {
        const std::vector<CDataColumn*> speeds = CDataFrameQuery(frame).GetColumnsOfTypeAndSubtype(
            ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::NONE);
        AddTargetHeightCriterion(*frame, CDataFrameQuery(frame).FindColumnNearestHeight(speeds, m_fMinSpeedTargetHeightInMetres),
                                 filter);
      }
    }
  } else if (m_bEnforceAdditionalFilterCriteria && m_ofEverySensorMinSpeed.m_bIsSet) {
    // Goes by the chosen columns and not by datasetIDs, so a key of a dataset outside that list
    // gets its criterion too.
    for (const TriKey& key : m_akColumnsFromWhichToCalculate) {
      filter.AddDataCriterionAtLeast(key, m_ofEverySensorMinSpeed.m_fValue);
    }
  }
  return filter;
}

void CVizadivaSettingsWindShear::ReplaceDatasetColumns(const std::vector<TriKey>& keys, const CWorkbook& workbook,
                                                       const std::string& datasetID) {
  m_akColumnsFromWhichToCalculate = ReplaceKeysOfDataset(m_akColumnsFromWhichToCalculate, keys, workbook, datasetID);
}

}  // namespace aeolyx_engine_lib
