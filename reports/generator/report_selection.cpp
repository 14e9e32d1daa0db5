/*
 * Settles which data a report element works on, and the sentence shown when it can't be made.
 * WhyReportMakesNoFigure checks an element's needs against the main dataset and the report's
 * filter. The settings makers start from what the engine's settings take from a dataset, frame or
 * workbook, then put the report's own filter in place, so the figures of one report share one
 * selection.
 */
#include "reports/generator/report_selection.h"

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "reports/generator/report_generator.h"
#include "ui/analysis/dataset_scope.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrameQuery;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

std::string NoColumnOf(EMeasurementType type) {
  return "The dataset has no " + std::string(aeolyx_engine_lib::GetDefaultTypeNames(type).m_sLongName) +
         " column.";
}

}  // namespace

// Only the needs whose bits are set are checked, and the first one unmet gives the reason, so the
// order of the checks decides what the reader is told. An empty string means that none of them
// stands in the way.
std::string WhyReportMakesNoFigure(CReportGenerator& generator, std::uint32_t needs,
                                   const aeolyx_engine_lib::CDataColumn* pColumn, std::int32_t columnType) {
  const aeolyx_engine_lib::CDataFrame* pFrame = generator.GetMainFrame();
  if (pFrame == nullptr) {
    return "The report has no dataset.";
  }
  const CDataFrameQuery frame(pFrame);
  // The caller has already looked for the column; the type only words the reason. With type 0
  // there is no type to name.
  if ((needs & kReportNeedsColumn) != 0 && pColumn == nullptr) {
    return columnType != 0 ? NoColumnOf(static_cast<EMeasurementType>(columnType))
                           : std::string("The report names no data column.");
  }
  if ((needs & kReportNeedsSpeed) != 0 && frame.GetPrimaryColumn(ToCode(EMeasurementType::HWS)) == nullptr) {
    return NoColumnOf(EMeasurementType::HWS);
  }
  if ((needs & kReportNeedsTurbulence) != 0 && frame.GetSpeedColumnsWithTILink().empty()) {
    return "The dataset has no wind speed column with a turbulence intensity.";
  }
  if ((needs & kReportNeedsDirection) != 0 && frame.GetPrimaryColumn(ToCode(EMeasurementType::WD)) == nullptr) {
    return NoColumnOf(EMeasurementType::WD);
  }
  // Heights are counted, not columns: two speeds both at 60 m count as one height and fail, while
  // 80, 80 and 60 m count as two and pass.
  if ((needs & kReportNeedsSpeedHeights) != 0 &&
      frame.CountDistinctHeights(frame.GetColumnsOfType({ToCode(EMeasurementType::HWS), 1})) < 2) {
    return "The dataset has wind speeds at fewer than two heights.";
  }
  // Checked last, so a missing column is reported before an empty selection.
  if ((needs & kReportNeedsSteps) != 0 && generator.GetSelectedStepCount() == 0) {
    return "No time step passes the report's filter.";
  }
  return {};
}

// The report's chosen column wins if it is in the main dataset and of the type asked for;
// otherwise the primary column of that type stands in. With a temperature column chosen and wind
// speed asked for, the primary speed is used. Without a main dataset the key is a default one.
aeolyx_engine_lib::TriKey GetReportColumnOfType(const CReportGenerator& generator, std::int32_t type) {
  const aeolyx_engine_lib::CDataFrame* pFrame = generator.GetMainFrame();
  if (pFrame == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CDataColumn* pChosen = pFrame->FindColumnByTriKey(generator.GetColumnKey());
  if (pChosen != nullptr && ToCode(pChosen->GetMeasurementType()) == type) {
    return pChosen->GetTriKey();
  }
  return CDataFrameQuery(pFrame).GetPrimaryColumnKey(type);
}

// The main dataset must exist, as it is dereferenced without a test.
aeolyx_engine_lib::CVizadivaSettings MakeReportUnitSettings(const CReportGenerator& generator) {
  aeolyx_engine_lib::CVizadivaSettings settings(*generator.GetMainDataset());
  settings.m_FilterCriteria = generator.GetFilter();
  // The key is looked up in the whole workbook, not just the main dataset. If it finds no column,
  // the value column stays as the settings' constructor left it.
  if (generator.GetWorkbook().GetDataColumn(generator.GetColumnKey()) != nullptr) {
    settings.m_kValueColumn = generator.GetColumnKey();
  }
  return settings;
}

aeolyx_engine_lib::CVizadivaSettingsWindShear MakeReportShearSettings(const CReportGenerator& generator,
                                                                      const aeolyx_engine_lib::CDataFrame& frame) {
  aeolyx_engine_lib::CVizadivaSettingsWindShear settings(frame, ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN),
                                                         false);
  settings.m_FilterCriteria = generator.GetFilter();
  // As the shear window: its profiles pair speeds of the same steps.
  KeepADatasetScope(settings.m_FilterCriteria);
  return settings;
}

// Unlike MakeReportShearSettings, this takes in each dataset of the workbook with wind speeds at
// several heights, not one frame.
aeolyx_engine_lib::CVizadivaSettingsWindShear MakeReportShearByHourSettings(const CReportGenerator& generator) {
  const aeolyx_engine_lib::CWorkbook& workbook = generator.GetWorkbook();
  aeolyx_engine_lib::CVizadivaSettingsWindShear settings(
      workbook, aeolyx_engine_lib::CWorkbookQuery(&workbook).GetDatasetIDsWithSeveralHeights(ToCode(EMeasurementType::HWS)),
      ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN));
  // The filter goes in before its scope is adjusted; the other way round, the assignment would
  // overwrite the adjustment.
  settings.m_FilterCriteria = generator.GetFilter();
  KeepADatasetScope(settings.m_FilterCriteria);
  return settings;
}

aeolyx_engine_lib::CVizadivaSettingsTurbulence MakeReportTurbulenceSettings(
    const CReportGenerator& generator, const aeolyx_engine_lib::CDataFrame& frame) {
  aeolyx_engine_lib::CVizadivaSettingsTurbulence settings(frame);
  settings.m_FilterCriteria = generator.GetFilter();
  // Whatever speeds the constructor chose are dropped, so the list holds just those linked to a
  // turbulence intensity. The turbulence check in WhyReportMakesNoFigure makes the same query, so
  // once it passes for this frame the list is not empty.
  settings.m_akSpeedColumns.clear();
  for (const aeolyx_engine_lib::CDataColumn* pSpeed : CDataFrameQuery(&frame).GetSpeedColumnsWithTILink()) {
    settings.m_akSpeedColumns.push_back(pSpeed->GetTriKey());
  }
  return settings;
}

}  // namespace ui
