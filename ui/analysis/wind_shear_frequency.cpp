// The wind shear window's frequency displays: the distribution of the
// shear of the speeds, of the speed deviations or of the veer at each time
// step, from the generated time series the data frame keeps for the
// settings, as two cumulative plots and a histogram, or a table.
#include <QRect>
#include <utility>
#include <vector>

#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/wind_shear_choices.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {

void CDlgAnalyzeWindShear::CreateFrequencyPlots() {
  int nID = 135;
  for (SFrequencyPlots& plots : m_aFrequencyPlots) {
    plots.m_pBelow = MakeAnalysisPlot<CPlotCDF>(*this, nID++);
    plots.m_pAbove = MakeAnalysisPlot<CPlotCDF>(*this, nID++);
    plots.m_pHistogram = MakeAnalysisPlot<CPlotSinglePDF>(*this, nID++);
  }
}

const aeolyx_engine_lib::CDataColumn* CDlgAnalyzeWindShear::GetFrequencyColumn(int nDisplay) const {
  const aeolyx_engine_lib::CDataFrame* pFrame =
      IsAcrossDatasets() ? nullptr
                         : aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  if (pFrame == nullptr || m_pSettingsSpeed == nullptr || m_pSettingsSpeedSD == nullptr || m_pSettingsVeer == nullptr) {
    return nullptr;
  }
  aeolyx_engine_lib::CGingerbreadColumnContainer& container = aeolyx_engine_lib::GetGingerbreadColumnContainer(*pFrame);
  switch (nDisplay) {
    case SPEED_SHEAR_FREQUENCY: {
      // The pair the settings name, else the whole profile; the law's
      // parameter.
      const aeolyx_engine_lib::SShearParameterColumns& columns =
          container.GetShearEntry(container.GetOrCreateShearColumn(*m_pSettingsSpeed))
              .GetPairForHeightPair(m_pSettingsSpeed->m_iSpecificHeightPair);
      return m_iShearLawSpeed == 1 ? &columns.m_columnPowerLawExponent : &columns.m_columnSurfaceRoughness;
    }
    case SPEED_SD_SHEAR_FREQUENCY:
      return &container.GetSpeedSDShearEntry(container.GetOrCreateSpeedSDShearColumn(*m_pSettingsSpeedSD))
                  .m_exponentColumn;
    case DIRECTION_SHEAR_FREQUENCY:
      return &container.GetVeerEntry(container.GetOrCreateVeerColumn(*m_pSettingsVeer, m_bPlotAbsoluteVeer)).m_column;
    default:
      return nullptr;
  }
}

void CDlgAnalyzeWindShear::AnalyzeFrequency() {
  const int nDisplay = GetDisplay();
  const aeolyx_engine_lib::CDataColumn* pColumn = GetFrequencyColumn(nDisplay);
  if (pColumn == nullptr) {
    return;
  }
  std::vector<float> values;
  for (const float fValue : pColumn->GetValues()) {
    if (fValue != aeolyx_engine_lib::MissingValue) {
      values.push_back(fValue);
    }
  }
  // The speed shear takes the speed settings' bins, the others the speed
  // deviation settings'; no Weibull fit.
  const aeolyx_engine_lib::CBinSettings& bins =
      nDisplay == SPEED_SHEAR_FREQUENCY ? m_pSettingsSpeed->m_BinSettings : m_pSettingsSpeedSD->m_BinSettings;
  m_aFrequencies[static_cast<std::size_t>(nDisplay - SPEED_SHEAR_FREQUENCY)].BinAndFit(
      values, pColumn->GetUnits().m_iUnits, pColumn->GetUnitsText(), bins, 0);
  ++m_nUnitRuns;
}

void CDlgAnalyzeWindShear::FillFrequencyGraphs() {
  const int nDisplay = GetDisplay();
  const aeolyx_engine_lib::CDataColumn* pColumn = GetFrequencyColumn(nDisplay);
  if (pColumn == nullptr) {
    return;
  }
  const auto n = static_cast<std::size_t>(nDisplay - SPEED_SHEAR_FREQUENCY);
  SFrequencyPlots& plots = m_aFrequencyPlots[n];
  plots.m_pBelow->SetData(*pColumn, false);
  // The count of valid steps is the last plot's.
  m_nPlottedPoints = plots.m_pAbove->SetData(*pColumn, true);
  const platform::ColorRef color =
      pColumn->GetBoolProperty(2) ? pColumn->GetAutomaticColor() : pColumn->GetCustomColor();
  plots.m_pHistogram->SetData(m_aFrequencies[n], color, false);
  // Each plot's title and quantity; the histogram's axis is the series'.
  for (const auto& [pPlot, szTitle] : {std::pair<CPlotCDF*, const char*>{plots.m_pBelow, "Proportion Below"},
                                       std::pair<CPlotCDF*, const char*>{plots.m_pAbove, "Proportion Above"}}) {
    pPlot->SetTitle(szTitle);
    pPlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = szTitle;
  }
  plots.m_pHistogram->SetTitle("Frequency Histogram");
  plots.m_pHistogram->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = pColumn->GetLabel(false);
  plots.m_pHistogram->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_UNITS] = pColumn->GetUnitsText();
  for (plotting::MPlotCurvilinear* pPlot :
       std::initializer_list<plotting::MPlotCurvilinear*>{plots.m_pBelow, plots.m_pAbove, plots.m_pHistogram}) {
    pPlot->Refresh();
    pPlot->update();
  }
}

void CDlgAnalyzeWindShear::ArrangeFrequencyPlots(const QRect& area) {
  // Above on the left and below on the right over the upper half, the
  // histogram across the lower half.
  const int nMiddle = area.left() + area.width() / 2;
  const int nHalf = std::max(height(), 500) / 2;
  for (const SFrequencyPlots& plots : m_aFrequencyPlots) {
    plots.m_pAbove->setGeometry(area.left(), area.top(), nMiddle - area.left(), nHalf - area.top());
    plots.m_pBelow->setGeometry(nMiddle, area.top(), area.right() + 1 - nMiddle, nHalf - area.top());
    plots.m_pHistogram->setGeometry(area.left(), nHalf, area.width(), area.bottom() + 1 - nHalf);
  }
}

}  // namespace ui
