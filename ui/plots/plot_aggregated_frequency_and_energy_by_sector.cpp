/*
 * Builds one rose per result and hands them to the base class as sub-plots. SetData runs in a
 * fixed order: it saves the looks of the selected rose, drops the old roses, makes hidden new
 * ones, fills them, recomputes their radial ranges, and shows them after the layout. The roses are
 * held twice, as MPlotRose in m_apRoses and as sub-plots of the base, and both lists must change
 * together.
 */
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"

#include <QString>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/texts/string_utilities.h"
#include "plotting/plot_polar_rose.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_frequency_and_energy_by_sector.h"

namespace ui {

namespace {

// The name up to the blank before its first apostrophe ("2019 'WS80'"
// gives 2019), trimmed; the whole name without an apostrophe or when it
// comes first.
std::string GetPeriodText(const std::string& name) {
  const std::size_t apostrophe = name.find('\'');
  // In "2019 'WS80'" the apostrophe is at index 5, so 4 characters are kept. The character before
  // the apostrophe is dropped unseen and is expected to be a blank. The test for 0 keeps the
  // length from wrapping around.
  const std::string head = apostrophe == std::string::npos || apostrophe == 0 ? name : name.substr(0, apostrophe - 1);
  return utilities::Trim(head);
}

// "Jan 2019 - Jan 2020": the months of the start and of the exclusive end.
std::string GetPeriodMonths(const aeolyx_engine_lib::CDateRange& range) {
  const auto month = [](const aeolyx_engine_lib::SDateTime& date) {
    const date_time_functions::SDateTimeFields fields = date_time_functions::BreakDownDateTime(date);
    // tm_year counts from 1900, so 119 gives 2019.
    return ::utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(fields.tm_mon)).toStdString() + " " +
           std::to_string(fields.tm_year + 1900);
  };
  return month(range.GetStart()) + " - " + month(range.GetEnd());
}

}  // namespace

CPlotAggregatedFrequencyAndEnergyBySector::CPlotAggregatedFrequencyAndEnergyBySector()
    : m_crEnergy(kEnergyWedgeColor), m_crTime(kTimeWedgeColor) {
  SetAnalysisStyle();
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
}

CPlotAggregatedFrequencyAndEnergyBySector::~CPlotAggregatedFrequencyAndEnergyBySector() = default;

void CPlotAggregatedFrequencyAndEnergyBySector::SetData(
    const std::vector<const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector*>& results,
    const std::string& speedLabel, bool addDates) {
  // The roses are made anew: what the user changed on them is kept here.
  if (const plotting::MPlot* selected = GetSelectedPlot()) {
    // The cast relies on SetData putting in nothing but MPlotRose sub-plots. This must come before
    // the old roses are dropped. With nothing selected, the looks saved last stay in use.
    m_roseSettings = static_cast<const plotting::MPlotRose*>(selected)->GetRoseSettings();
  }
  ReplaceSubPlots({});
  m_apRoses.clear();
  m_apRoses.reserve(results.size());
  if (results.empty()) {
    // Leaving here skips SetTitleText, which is why the old title stays.
    m_nSelected = -1;
    return;
  }
  std::vector<std::shared_ptr<plotting::MPlot>> plots;
  for (std::size_t i = 0; i < results.size(); ++i) {
    auto rose = std::make_shared<plotting::MPlotRose>(this);
    rose->hide();
    rose->SetAnalysisStyle();
    rose->GetSettings().m_legend.m_bShown = false;
    rose->SetRegionInsets(1, 1, 1, 0, 1);
    rose->SetDoubleBuffered(true);
    m_apRoses.push_back(rose);
    plots.push_back(rose);
  }
  SetSubPlots(plots);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector& result = *results[i];
    plotting::MPlotRose& rose = *m_apRoses[i];
    const std::string period = GetPeriodText(result.m_sName);
    AddTimeAndEnergyWedges(rose, result, m_crTime, m_crEnergy);
    rose.GetPolarSettings().m_nInnerHolePercent = 0;
    // Every rose gets the same saved looks, so a change made on the selected rose spreads to all
    // of them.
    rose.SetRoseSettings(m_roseSettings);
    // Set after the saved looks, so that the title is this period's own whatever they hold.
    rose.GetPolarSettings().m_strTitle = addDates ? period + ": " + GetPeriodMonths(result.m_DateRange) : period;
  }
  // A second loop is needed because the range is shared: it can be right only once every rose has
  // its wedges.
  for (const std::shared_ptr<plotting::MPlotRose>& rose : m_apRoses) {
    rose->RecomputeRadialRange();
  }
  m_settings.m_legend.m_bShown = true;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
  SetTitleText(
      ::utilities::JoinWithCommaSpace(QStringLiteral("Frequency & Energy by Sector"), QString::fromUtf8(speedLabel))
          .toStdString());
  // Shown once laid out in their cells.
  RecalcLayout();
  for (const std::shared_ptr<plotting::MPlotRose>& rose : m_apRoses) {
    rose->show();
  }
  update();
}

}  // namespace ui
