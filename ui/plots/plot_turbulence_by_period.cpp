/*
 * Turns the entries of a caboodle into lines over hours or months, or into lines on a rose of
 * sectors. Each constructor sets titles and axes once; each SetData then clears the old series,
 * writes the new title, adds the entries' lines and leaves the layout for its last step. Both
 * kinds of chart take their lines from GetTurbulenceSeries, so names, colours and first visibility
 * agree between them. The window with a legend and the bare plot share the same fill and differ in
 * how they are refreshed afterwards.
 */
#include "ui/plots/plot_turbulence_by_period.h"

#include <vector>

#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "ui/plots/plot_layout_once.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaTurbulence;

constexpr const char* kTurbulenceTitle = "Turbulence Intensity";
constexpr const char* kRepresentativeTitle = "Representative TI";
constexpr platform::ColorRef kPeakColor = platform::MakeColorRef(240, 86, 32);
constexpr platform::ColorRef kRepresentativeColor = platform::MakeColorRef(60, 54, 142);
constexpr platform::ColorRef kMeanColor = platform::MakeColorRef(115, 192, 60);
constexpr std::size_t kHourBins = 24;
constexpr std::size_t kMonthBins = 12;

// One statistic of the column's view: its name, values, colour and
// whether it shows at first.
struct STurbulenceSeries {
  std::string m_sName;
  std::vector<float> m_values;
  platform::ColorRef m_crColor;
  bool m_bShown;
};

// One column yields peak, representative and mean in this order and ignores `label` and `color`;
// among several, a column yields one line under its own label and colour, so that the columns can
// be told apart. The order fixes the series indexes: 0 is the hidden peak, 1 the representative, 2
// the mean.
std::vector<STurbulenceSeries> GetTurbulenceSeries(const CVizadivaTurbulence& unit, const std::string& label,
                                                   platform::ColorRef color, bool single) {
  if (!single) {
    return {{label, unit.GetRepresentativeTIs(), color, true}};
  }
  return {{"Peak TI", unit.GetMaxTIs(), kPeakColor, false},
          {"Representative TI", unit.GetRepresentativeTIs(), kRepresentativeColor, true},
          {"Mean TI", unit.GetMeanTIs(), kMeanColor, true}};
}

// The compact look with the TI axis from 0, titled by the program.
void SetUpTurbulenceAxes(plotting::MPlotCurvilinear& plot) {
  plot.SetAnalysisStyle();
  plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  // Only a starting text: AddTurbulenceUnitSeries overwrites it with each unit it draws.
  settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kTurbulenceTitle;
  settings.yAxis.fixedMinimum = true;
  settings.yAxis.minimum = 0.0f;
  plot.SetAutoAxisTitles(false);
}

void SetUpByHour(plotting::MPlotCurvilinear& plot) {
  SetUpTurbulenceAxes(plot);
  plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour of Day";
  // Both ends are fixed so that the axis spans the whole day whatever the data; bin 3, for
  // instance, is plotted at 3.5.
  settings.xAxis.fixedMinimum = true;
  settings.xAxis.minimum = 0.0f;
  settings.xAxis.fixedMaximum = true;
  settings.xAxis.maximum = 24.0f;
  plot.SetTitle(kTurbulenceTitle);
  plot.UpdatePlotSize();
}

// Sets neither an x title nor x limits, unlike SetUpByHour; the x axis is switched to months
// instead.
void SetUpByMonth(plotting::MPlotCurvilinear& plot) {
  SetUpTurbulenceAxes(plot);
  plot.m_bMonthAxis = true;
  plot.m_nFirstMonth = -1;
  plot.m_nFirstYear = -1;
  plot.SetTitle(kTurbulenceTitle);
  plot.UpdatePlotSize();
}

void SetUpRose(plotting::MPlotRose& rose) {
  // A starting title, replaced by FillTurbulenceBySector at each fill.
  rose.GetPolarSettings().m_strTitle = kTurbulenceTitle;
  // TI is a ratio, the SD of the wind speed over its mean, and so has no unit to print.
  rose.GetPolarSettings().m_strRadialUnits.clear();
}

// Every entry with exactly the bins of the division; the title with the
// filter's description.
template <class TCaboodle>
void FillTurbulenceByPeriod(plotting::MPlotCurvilinear& plot, const TCaboodle& caboodle, std::size_t bins,
                            const std::string& description) {
  // Without this a second SetData would add its lines to those of the first.
  plot.RemoveAllSeries();
  // Counts the entries before their bins are checked: of two entries with one skipped, the other
  // still shows its representative TI alone, under its own label.
  const bool single = caboodle.m_aEntries.size() == 1;
  // Laid out once by the caller, with its series.
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] = JoinTitle(kTurbulenceTitle, description);
  for (const auto& entry : caboodle.m_aEntries) {
    if (entry.m_turbulence.GetNumberOfBins() == bins) {
      AddTurbulenceUnitSeries(plot, entry.m_turbulence, entry.m_sLabel, static_cast<platform::ColorRef>(entry.m_iColor),
                              single);
    }
  }
}

void FillTurbulenceBySector(plotting::MPlotRose& rose,
                            const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& caboodle) {
  rose.ClearData();
  const bool single = caboodle.m_aEntries.size() == 1;
  // A rose has no value axis to name the statistic, so the title does it. An empty caboodle counts
  // as not single and gets the representative title.
  rose.GetPolarSettings().m_strTitle =
      JoinTitle(single ? kTurbulenceTitle : kRepresentativeTitle, caboodle.GetDescription());
  for (const auto& entry : caboodle.m_aEntries) {
    // The number of sectors is free, 8 or 12 alike, so only units without any are skipped.
    if (entry.m_turbulence.GetNumberOfBins() > 0) {
      AddTurbulenceUnitSeries(rose, entry.m_turbulence, entry.m_sLabel, static_cast<platform::ColorRef>(entry.m_iColor),
                              single);
    }
  }
}

}  // namespace

void AddTurbulenceUnitSeries(plotting::MPlotCurvilinear& plot, const CVizadivaTurbulence& unit,
                             const std::string& label, platform::ColorRef color, bool single) {
  // The x values shared by all lines of the unit; each list of TIs has to run parallel to them.
  const std::vector<float> positions = unit.GetBinPositions();
  for (const STurbulenceSeries& series : GetTurbulenceSeries(unit, label, color, single)) {
    plot.AddXYSeries(positions, series.m_values, series.m_crColor, series.m_sName, "", series.m_bShown,
                     plotting::STYLE_LINE, false);
  }
  // The last unit added decides, which stays consistent because one fill passes the same `single`
  // for all its units.
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
      single ? kTurbulenceTitle : kRepresentativeTitle;
}

// Passes the values alone, without bin positions, and leaves the title to FillTurbulenceBySector,
// unlike the overload for line plots.
void AddTurbulenceUnitSeries(plotting::MPlotRose& rose, const CVizadivaTurbulence& unit, const std::string& label,
                             platform::ColorRef color, bool single) {
  for (const STurbulenceSeries& series : GetTurbulenceSeries(unit, label, color, single)) {
    plotting::CChannelPropertiesMPlotRose channel;
    channel.m_eSeriesKind = plotting::ROSE_LINE;
    channel.m_sName = series.m_sName;
    channel.m_crDefaultColor = series.m_crColor;
    // Shown without a layout of its own: the caller lays the rose out once,
    // after the last line.
    rose.AddData(series.m_values, channel, false);
    if (series.m_bShown) {
      // The line just added is the last one, hence the count minus one. The peak never gets here
      // and stays hidden, as AddData leaves it.
      rose.SetSeriesShown(rose.GetSeriesCount() - 1, true);
    }
  }
}

// ---- By hour ----

CPlotTurbulenceByHour::CPlotTurbulenceByHour() {
  // Styles the window; SetUpByHour then styles the plot inside it.
  SetAnalysisStyle();
  SetUpByHour(m_plot);
}

CPlotTurbulenceByHour::~CPlotTurbulenceByHour() = default;

void CPlotTurbulenceByHour::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle& caboodle) {
  FillTurbulenceByPeriod(m_plot, caboodle, kHourBins, caboodle.GetDescription());
  // Has to follow the fill, which writes the title text straight into the settings.
  RefreshPlotAndLegend(*this);
}

CPlotTurbulenceByHourNoLegends::CPlotTurbulenceByHourNoLegends() { SetUpByHour(*this); }

CPlotTurbulenceByHourNoLegends::~CPlotTurbulenceByHourNoLegends() = default;

void CPlotTurbulenceByHourNoLegends::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle& caboodle) {
  FillTurbulenceByPeriod(*this, caboodle, kHourBins, caboodle.GetDescription());
  // There is no legend to refresh here, so the plot alone is laid out.
  LayOutAtShownSize(*this);
}

// ---- By month ----

CPlotTurbulenceByMonth::CPlotTurbulenceByMonth() {
  SetAnalysisStyle();
  SetUpByMonth(m_plot);
}

CPlotTurbulenceByMonth::~CPlotTurbulenceByMonth() = default;

void CPlotTurbulenceByMonth::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle& caboodle) {
  FillTurbulenceByPeriod(m_plot, caboodle, kMonthBins, caboodle.GetDescription());
  RefreshPlotAndLegend(*this);
}

CPlotTurbulenceByMonthNoLegends::CPlotTurbulenceByMonthNoLegends() { SetUpByMonth(*this); }

CPlotTurbulenceByMonthNoLegends::~CPlotTurbulenceByMonthNoLegends() = default;

void CPlotTurbulenceByMonthNoLegends::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle& caboodle) {
  FillTurbulenceByPeriod(*this, caboodle, kMonthBins, caboodle.GetDescription());
  LayOutAtShownSize(*this);
}

// ---- By sector ----

CPlotTurbulenceBySector::CPlotTurbulenceBySector() {
  SetAnalysisStyle();
  SetUpRose(m_rose);
  m_rose.GetSettings().m_legend.m_nMode = plotting::MPlotSettings::LEGEND_ONLY_ON_EXPORT;
}

CPlotTurbulenceBySector::~CPlotTurbulenceBySector() = default;

void CPlotTurbulenceBySector::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& caboodle) {
  FillTurbulenceBySector(m_rose, caboodle);
  RefreshPlotAndLegend(*this);
}

CPlotTurbulenceBySectorNoLegends::CPlotTurbulenceBySectorNoLegends() {
  SetAnalysisStyle();
  SetUpRose(*this);
}

CPlotTurbulenceBySectorNoLegends::~CPlotTurbulenceBySectorNoLegends() = default;

void CPlotTurbulenceBySectorNoLegends::SetData(const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& caboodle) {
  FillTurbulenceBySector(*this, caboodle);
  // The lines came in without a layout, so the radial range is first brought up to the new values
  // and the layout follows.
  RecomputeRadialRange();
  RecalcLayout();
}

}  // namespace ui
