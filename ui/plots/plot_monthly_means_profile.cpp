/*
 * Fills the monthly means plot with one series per mean column of a measurement type. SetData and
 * SetDataForWorkbook both work out column keys and pass them to GenerateAndFill, which computes a
 * caboodle and draws it with SetDataFromCaboodle. Columns whose dataset has no workbook go to
 * SetDataFromColumns, which computes each one separately. Both fill methods keep the same order:
 * save the settings, clear the series, name the plot, add series, restore the settings, finish.
 */
#include "ui/plots/plot_monthly_means_profile.h"

#include <string>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {

namespace {

constexpr std::size_t kMonths = 12;
// The caboodle's option for the twelve months of the year over all years.
constexpr std::int32_t kMonthsOfYear = 1;

std::int32_t MeanSubtype() { return aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN); }

// A percentage, read again for each fill, so a changed preference shows with the next one.
float GetMinMonthlyCoverage() { return aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month(); }

}  // namespace

CPlotMonthlyMeansProfile::CPlotMonthlyMeansProfile() {
  m_sTitlePrefix = "Monthly Mean Values";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = m_sTitlePrefix;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT;
}

CPlotMonthlyMeansProfile::~CPlotMonthlyMeansProfile() = default;

bool CPlotMonthlyMeansProfile::SetData(const aeolyx_engine_lib::CDataFrameSpy &spy, std::int32_t columnType,
                                       const aeolyx_engine_lib::CFilterCriteria &filter) {
  // If no column matches, the dataset below stays null and SetDataFromColumns gets the empty list,
  // which clears the series and returns false.
  const std::vector<aeolyx_engine_lib::CDataColumn *> columns =
      spy.GetColumnsOfTypeAndSubtype(columnType, MeanSubtype(), aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  const aeolyx_engine_lib::CDataset *dataset = !columns.empty() && columns.front()->GetDataFrame() != nullptr
                                                   ? columns.front()->GetDataFrame()->GetDataset()
                                                   : nullptr;
  if (dataset != nullptr && dataset->m_pWorkbook != nullptr) {
    // The first column's dataset stands for all of them, as they come from one spy.
    return GenerateAndFill(*dataset->m_pWorkbook, aeolyx_engine_lib::GetTriKeys(columns), filter);
  }
  return SetDataFromColumns(columns, filter);
}

bool CPlotMonthlyMeansProfile::SetDataForWorkbook(const aeolyx_engine_lib::CWorkbook &workbook, std::int32_t columnType,
                                                  const aeolyx_engine_lib::CFilterCriteria &filter) {
  return GenerateAndFill(workbook, aeolyx_engine_lib::CWorkbookQuery(&workbook).GetSummaryColumnKeys(columnType), filter);
}

bool CPlotMonthlyMeansProfile::GenerateAndFill(const aeolyx_engine_lib::CWorkbook &workbook,
                                               const std::vector<aeolyx_engine_lib::TriKey> &keys,
                                               const aeolyx_engine_lib::CFilterCriteria &filter) {
  aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle caboodle;
  // A failure returns before any series is removed, so the plot keeps its previous content.
  if (!caboodle.GenerateVizadivas(workbook, keys, filter, kMonthsOfYear, GetMinMonthlyCoverage())) {
    return false;
  }
  return SetDataFromCaboodle(caboodle);
}

bool CPlotMonthlyMeansProfile::SetDataFromCaboodle(const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle &caboodle) {
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  // Tested after the series are removed but before the names change: an empty caboodle leaves no
  // series, and the titles of the previous fill stay.
  if (caboodle.m_aVizadivas.empty()) {
    return false;
  }
  NameAfterType(caboodle.m_eColumnType);
  for (const aeolyx_engine_lib::SMonthlyMeansVizadiva &monthly : caboodle.m_aVizadivas) {
    // Months under the caboodle's minimum come back as missing values and are not dropped, so the
    // size still tells how many months the unit has. With a minimum of 80, a coverage of 79.9
    // gives a gap and 80 a point.
    const std::vector<float> means = monthly.m_Unit.GetMeansOrMissing(caboodle.m_fMinDataCoverage);
    if (means.size() == kMonths) {
      AddLineSeries(means, static_cast<platform::ColorRef>(monthly.m_iColor), monthly.m_sLabel, caboodle.m_sUnits);
    }
  }
  ApplySettingsGroup(group, true, false);
  FinishProfile();
  // True even if no unit had twelve months and the plot has no series.
  return true;
}

bool CPlotMonthlyMeansProfile::SetDataFromColumns(const std::vector<aeolyx_engine_lib::CDataColumn *> &columns,
                                                  const aeolyx_engine_lib::CFilterCriteria &filter) {
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  if (columns.empty()) {
    return false;
  }
  NameAfterType(columns.front()->GetType());
  const float minCoverage = GetMinMonthlyCoverage();
  bool severalDatasets = false;
  for (const aeolyx_engine_lib::CDataColumn *column : columns) {
    // One frame that differs from the first column's is enough, and it changes the label and
    // colour of every series, so this has to be settled before the first one is added.
    severalDatasets = severalDatasets || column->GetDataFrame() != columns.front()->GetDataFrame();
  }
  for (const aeolyx_engine_lib::CDataColumn *column : columns) {
    AddColumnSeries(*column, filter, minCoverage, severalDatasets);
  }
  ApplySettingsGroup(group, true, false);
  FinishProfile();
  return true;
}

// Prepares the texts only; the title itself changes when FinishProfile passes the prefix on. For
// wind speed the prefix becomes "Monthly Mean Wind Speed" and the y title "Mean Wind Speed".
void CPlotMonthlyMeansProfile::NameAfterType(std::int32_t columnType) {
  const std::string quantity(
      aeolyx_engine_lib::GetDefaultTypeNames(static_cast<aeolyx_engine_lib::EMeasurementType>(columnType)).m_sName);
  m_sTitlePrefix = "Monthly Mean " + quantity;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Mean " + quantity;
}

// Computes the column's monthly statistics on the spot and adds them as a series, or adds nothing
// if they don't span twelve months.
void CPlotMonthlyMeansProfile::AddColumnSeries(const aeolyx_engine_lib::CDataColumn &column,
                                               const aeolyx_engine_lib::CFilterCriteria &filter, float minCoverage,
                                               bool severalDatasets) {
  aeolyx_engine_lib::CVizadivaPeriodStatsMonthly monthly;
  monthly.Calculate(column, filter, true);
  const std::vector<float> means = monthly.GetMeansOrMissing(minCoverage);
  if (means.size() != kMonths) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame *frame = column.GetDataFrame();
  // Columns of several frames take the frame's colour, to tell the frames apart; within a single
  // frame that would paint all series alike, so the column's own display colour is used. A column
  // without a frame also falls back to its own.
  const auto color = static_cast<platform::ColorRef>(severalDatasets && frame != nullptr
                                                         ? static_cast<std::int32_t>(frame->GetMetadata().m_crColor)
                                                         : aeolyx_engine_lib::GetDisplayColor(column));
  AddLineSeries(means, color, column.GetLabel(severalDatasets), column.GetUnitsText());
}

// Has to run after the series are added, since the line style is set on the channels that exist.
// SetTitle changes the default title, so a title typed by the user still shows.
void CPlotMonthlyMeansProfile::FinishProfile() {
  m_curvSettings.SetAllChannelsLineStyle(plotting::STYLE_LINE_AND_MARKERS);
  SetTitle(m_sTitlePrefix);
  Refresh();
}

}  // namespace ui
