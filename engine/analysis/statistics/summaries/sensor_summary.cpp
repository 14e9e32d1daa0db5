/*
 * Summarises one dataset's frame in three passes under the same filter: a row of statistics per
 * mean sensor column, the fullest direction sector at the vane, and a shear profile from the
 * lowest and highest speed levels. Generate only finds the frame; GenerateForDataFrame does the
 * work and writes the results into the members. The sensor list, the profile and its heights are
 * replaced on each run, but the prevailing direction and its name are written only when a vane is
 * found, so on a reused object they can come from an earlier run.
 */
#include "engine/analysis/statistics/summaries/sensor_summary.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// The count and the width must be changed together: 16 * 22.5 makes the full 360 degrees.
constexpr std::int32_t kSensorSectors = 16;
constexpr float kSensorSectorWidth = 22.5f;
constexpr float kSensorSummaryMinimumSpeed = 4.0f;  // m/s at every sensor of the profile

// The 16-point name of the sector that holds the direction; north for one
// outside [0, 360).
std::string CompassNameOfDirection(float degrees) {
  std::int32_t index = 0;
  if (degrees >= 0.0f && degrees < 360.0f) {
    // Sectors are centred on their compass points, so the direction is moved by half a width
    // before dividing: 67.5 becomes 78.75, and 78.75 / 22.5 = 3.5 gives index 3. Past 360 it
    // wraps: 350 becomes 361.25, then 1.25, index 0. Without the wrap the index would be 16, one
    // past the last sector.
    float shifted = degrees + kSensorSectorWidth / 2.0f;
    if (shifted >= 360.0f) {
      shifted -= 360.0f;
    }
    index = static_cast<std::int32_t>(shifted / kSensorSectorWidth);
  }
  return GetCompassPointName(index, kSensorSectors);
}

}  // namespace

CVizadivaSensorSummary::CVizadivaSensorSummary() = default;

CVizadivaSensorSummary::~CVizadivaSensorSummary() = default;

bool CVizadivaSensorSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return false;
  }
  return GenerateForDataFrame(*dataset->m_pDataFrame, settings);
}

// Looks the column up by ID and fills the row from it. When there is none, the row keeps its
// defaults and the given units, and m_bFound stays false.
SSensorSummaryRow CVizadivaSensorSummary::MakeSensorRow(const CDataFrame& frame, const CFilterCriteria& filter,
                                                        const std::string& columnID, const std::string& defaultUnits) {
  SSensorSummaryRow row;
  row.m_sUnits = defaultUnits;
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return row;
  }
  row.m_iMeasurementType = column->GetType();
  row.m_sLabel = column->GetLabel(false);
  row.m_iColor = GetMeanTypeColor(*column);
  // Of one dataset, its steps counted on the filter's grid.
  row.m_Stats = *GetCachedStatsOfColumn(*column, filter, true);
  row.m_iDecimals = column->GetPreferredUnits();
  row.m_sUnits = column->GetUnitsText();
  row.m_fHeight = column->GetHeight(0.0f);
  row.m_bFound = true;
  return row;
}

bool CVizadivaSensorSummary::GenerateForDataFrame(const CDataFrame& frame, const CVizadivaSettings& settings) {
  const CDataFrameQuery query(&frame);
  const CFilterCriteria& filter = settings.m_FilterCriteria;
  m_idDataset = settings.m_idDataset;
  m_aSensors.clear();
  // The order of this list is the order of the rows; display order applies only within one type.
  for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::WD, EMeasurementType::TMP,
                                      EMeasurementType::PRES, EMeasurementType::RH, EMeasurementType::AIR_DENSITY}) {
    for (const CDataColumn* column : query.GetColumnsOfTypeAndSubtype(ToCode(type), ToCode(EMeasurementSubtype::MEAN),
                                                                      EColumnSortOrder::DISPLAY_ORDER)) {
      m_aSensors.push_back(MakeSensorRow(frame, filter, column->GetID(), std::string()));
    }
  }

  const CDataColumn* vane = query.FindColumnOfTypeAtHeight(MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN),
                                                           query.GetMaximumHeightInMetres());
  if (vane != nullptr) {
    CVizadivaFrequencyBySector rose;
    rose.Calculate(frame, vane->GetID(), filter, kSensorSectors);
    const std::vector<std::uint64_t> counts = rose.GetSectorTimeStepCounts();
    // Without a step in any sector none prevails: no direction, no name.
    const auto fullest = std::max_element(counts.begin(), counts.end());
    // The end test must come first, as an empty list has nothing to read. max_element returns the
    // first of equal maxima, so a tie goes to the sector with the lower index.
    if (fullest != counts.end() && *fullest > 0) {
      // The index times the width is the sector's centre: index 3 gives 67.5, which is named ENE.
      m_fPrevailingDirection = static_cast<float>(fullest - counts.begin()) * kSensorSectorWidth;
      m_sPrevailingSector = CompassNameOfDirection(m_fPrevailingDirection);
    } else {
      m_fPrevailingDirection = MissingValue;
      m_sPrevailingSector.clear();
    }
  }
  m_sHeightUnits.assign(1, 'm');

  CVizadivaSettingsWindShear shear(frame, 1, false);
  shear.m_FilterCriteria = filter;
  shear.m_ofEverySensorMinSpeed.SetValue(kSensorSummaryMinimumSpeed);
  const float tolerance = frame.GetMetadata().m_fColocationThreshold;
  const std::vector<CDataColumn*> speeds = query.GetColumnsOfTypeAndSubtype(
      ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::HEIGHT_DESCENDING);
  std::vector<float> levels;
  for (const SHeightLevel<CDataColumn*>& level : GroupColumnsByHeight(speeds, tolerance, true)) {
    levels.push_back(level.m_fMeanHeightInMetres);
  }
  // Sorted ascending, so that front is the lowest level and back the highest, whatever order the
  // grouping returns.
  std::sort(levels.begin(), levels.end());
  std::vector<float> working;
  // A shear needs two heights. With fewer levels the settings keep the column selection they were
  // constructed with, and the working heights stay empty.
  if (levels.size() >= 2) {
    std::vector<CDataColumn*> selected;
    for (CDataColumn* column : speeds) {
      if (std::fabs(column->GetHeightInMetres() - levels.back()) < tolerance) {
        selected.push_back(column);
      }
    }
    for (CDataColumn* column : speeds) {
      if (std::fabs(column->GetHeightInMetres() - levels.front()) < tolerance &&
          std::find(selected.begin(), selected.end(), column) == selected.end()) {
        selected.push_back(column);
      }
    }
    shear.m_akColumnsFromWhichToCalculate.clear();
    for (const CDataColumn* column : selected) {
      shear.m_akColumnsFromWhichToCalculate.push_back(column->GetTriKey());
    }
    // Grouped again from the selected columns alone, so levels in between drop out: speeds at 80,
    // 60, 80 and 40 m leave 80 and 40.
    for (const SHeightLevel<CDataColumn*>& level : GroupColumnsByHeight(selected, tolerance, true)) {
      working.push_back(level.m_fMeanHeightInMetres);
    }
  }
  // Made anew even when no levels were selected, so the pointer is set after each run; pointers to
  // the earlier profile are then invalid.
  m_pShearProfile = std::make_unique<CVizadivaWindShearProfile>();
  m_pShearProfile->Generate(frame, shear.GetColumnsWithSelection(frame), shear);
  // The levels' heights are in metres already.
  m_afShearHeights = working;
  return true;
}

}  // namespace aeolyx_engine_lib
