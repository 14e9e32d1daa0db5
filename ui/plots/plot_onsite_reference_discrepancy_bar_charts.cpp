/*
 * Builds one bar chart per reference record and hands the charts to the aggregated plot that lays
 * them out. SetData replaces the whole set: old charts out, new ones made and filled, then layout,
 * then showing. m_apCharts keeps the charts and has to stay in step with the base's list of
 * sub-plots.
 */
#include "ui/plots/plot_onsite_reference_discrepancy_bar_charts.h"

#include <optional>
#include <string>

#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/sub_plot_cells.h"

namespace ui {

namespace {

// Labels, colours and the values passed to SetBars match by position; a change to one needs the
// same change to the others.
const std::vector<std::string> kBarLabels = {"Speed R2", "Weibull A", "Weibull k", "WR Difference"};
const std::vector<platform::ColorRef> kBarColors = {
    platform::MakeColorRef(31, 119, 180), platform::MakeColorRef(214, 39, 40), platform::MakeColorRef(255, 127, 14),
    platform::MakeColorRef(44, 160, 44)};

}  // namespace

CPlotOnsiteReferenceDiscrepancyBarCharts::CPlotOnsiteReferenceDiscrepancyBarCharts() = default;

// The charts go before the aggregated plot that shows them.
CPlotOnsiteReferenceDiscrepancyBarCharts::~CPlotOnsiteReferenceDiscrepancyBarCharts() {
  ReplaceSubPlots({});
  m_apCharts.clear();
}

void CPlotOnsiteReferenceDiscrepancyBarCharts::SetData(
    const std::vector<aeolyx_engine_lib::SReferenceCandidateExtraResults>& records) {
  if (records.empty()) {
    return;
  }
  ReplaceSubPlots({});
  m_apCharts.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    auto chart = std::make_shared<plotting::MPlotBarChart>(this);
    chart->hide();
    chart->resize(100, 100);
    // In the list before filling, because FillChart looks its chart up by index and returns
    // silently when it is not there.
    m_apCharts.push_back(chart);
    FillChart(records, i);
  }
  for (const std::shared_ptr<plotting::MPlotBarChart>& chart : m_apCharts) {
    chart->Refresh();
  }
  ReplaceSubPlots(AsPlots(m_apCharts));
  // The rectangles read below depend on the new set of charts, so the layout is computed first.
  RecalcLayout();
  ShowSubPlots(m_apCharts, GetSubPlotRects());
  for (const std::shared_ptr<plotting::MPlotBarChart>& chart : m_apCharts) {
    chart->update();
  }
  update();
}

void CPlotOnsiteReferenceDiscrepancyBarCharts::FillChart(
    const std::vector<aeolyx_engine_lib::SReferenceCandidateExtraResults>& records, std::size_t i) {
  if (i >= m_apCharts.size()) {
    return;
  }
  plotting::MPlotBarChart& chart = *m_apCharts[i];
  chart.SetTitle(i < records.size() ? records[i].m_strName : std::string());
  chart.GetSettings().m_legend.m_bShown = false;
  chart.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "R2 or Discrepancy";
  if (i < records.size()) {
    const aeolyx_engine_lib::SReferenceCandidateExtraResults& record = records[i];
    // No bar of the R2 of a relation the adjustment does not make.
    const float r2 = record.GetSpeedFitOutcome().IsMade() ? record.m_regressionLLS.m_fR2 * 100.0f
                                                           : aeolyx_engine_lib::MissingValue;
    // Nor of a difference not made.
    const auto bar = [](const std::optional<float>& difference) {
      return difference.value_or(aeolyx_engine_lib::MissingValue);
    };
    // The R2 is scaled, 0.85 to 85, to share the percent axis; the differences go in as they are.
    // A missing value keeps its place, so the other bars keep their labels and colours.
    chart.SetBars({r2, bar(record.m_ofWeibullADifference), bar(record.m_ofWeibullKDifference),
                   bar(record.m_ofWindRoseDifference)},
                  kBarColors, kBarLabels, "%");
  }
}

}  // namespace ui
