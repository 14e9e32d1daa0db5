/*
 * Draws one line per sensor pair for a chosen inflow-angle quantity, over speed, month or hour.
 * The three plots differ in their axis set-up and x values; each SetData passes its bins as
 * pointers to FillInflowPlot, which replaces the series and the texts and then refreshes the plot
 * and its legend. Since every fill starts by removing the series, SetData can be called again with
 * another result or quantity.
 */
#include "ui/plots/plot_inflow_angle_by_period.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "ui/plots/inflow_angle_series.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaInflowAngleBin;

constexpr const char* kAngleAxis = "Inflow Angle (\u00b0)";
constexpr float kHoursPerDay = 24.0f;

// The part that the three constructors share. The angle label is only a start: FillInflowPlot
// replaces it with the label of the quantity asked for.
void StartInflowPlot(plotting::MPlotCurvilinearWithLegend& host) {
  host.GetCurvilinearPlot().GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kAngleAxis;
  host.SetAnalysisStyle();
  host.GetCurvilinearPlot().SetAutoAxisTitles(false);
}

// Lets one fill routine serve three results whose bins are of different types. The loop variable
// must stay a reference, since the address of a copy would be dangling after each round. The
// pointers lead into the result and hold only as long as its bins stay in place.
template <class TBins>
std::vector<const CVizadivaInflowAngleBin*> BinPointers(const TBins& bins) {
  std::vector<const CVizadivaInflowAngleBin*> pointers;
  for (const auto& bin : bins) {
    pointers.push_back(&bin);
  }
  return pointers;
}

// One line per pair over `x`, or over the point indices without x values.
void FillInflowPlot(plotting::MPlotCurvilinearWithLegend& host, const aeolyx_engine_lib::CVizadivaInflowAngle& result,
                    const std::vector<const CVizadivaInflowAngleBin*>& bins, const std::vector<float>* x,
                    std::int32_t quantity) {
  plotting::MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  plot.RemoveAllSeries();
  // The axis label and the title both depend on the quantity, so they are set on every fill and
  // not just at the start.
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = GetInflowQuantityAxisLabel(quantity);
  plot.SetTitle(GetInflowQuantityTitle(quantity));
  for (std::size_t pair = 0; pair < GetInflowPairCount(result); ++pair) {
    // The values come from the bins in their order, so the x values must follow that same order,
    // with one for each bin.
    const std::vector<float> values = GetInflowQuantityValues(bins, pair, quantity);
    const std::string label = GetInflowPairLabel(result, pair);
    const platform::ColorRef color = GetInflowPairColor(result, pair);
    if (x != nullptr) {
      plot.AddXYSeries(*x, values, color, label, {}, true, plotting::STYLE_LINE, false);
    } else {
      plot.AddLineSeries(values, color, label, {});
    }
  }
  // Comes after the last series, so the legend is refreshed for the new set of pairs.
  RefreshPlotAndLegend(host);
}

}  // namespace

CPlotInflowAngleBySpeed::CPlotInflowAngleBySpeed() {
  plotting::MPlotRectangularSettings& texts = m_plot.GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Inflow Angle";
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Wind Speed";
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "m/s";
  StartInflowPlot(*this);
}

CPlotInflowAngleBySpeed::~CPlotInflowAngleBySpeed() = default;

void CPlotInflowAngleBySpeed::SetData(const aeolyx_engine_lib::CVizadivaInflowAngleBySpeed& result,
                                      std::int32_t quantity) {
  std::vector<float> speeds;
  for (const aeolyx_engine_lib::CVizadivaInflowAngleBySpeedBin& bin : result.m_aBins) {
    speeds.push_back(bin.m_fCentre);
  }
  // The speeds are a local vector passed by address, and the fill is done with the pointer when it
  // returns.
  FillInflowPlot(*this, result, BinPointers(result.m_aBins), &speeds, quantity);
}

CPlotInflowAngleByMonth::CPlotInflowAngleByMonth() {
  m_plot.m_bMonthAxis = true;
  m_plot.m_nFirstMonth = -1;
  m_plot.m_nFirstYear = -1;
  StartInflowPlot(*this);
}

CPlotInflowAngleByMonth::~CPlotInflowAngleByMonth() = default;

void CPlotInflowAngleByMonth::SetData(const aeolyx_engine_lib::CVizadivaInflowAngleByMonth& result,
                                      std::int32_t quantity) {
  // No x values are passed, so each point stands at the index of its bin: the first at 0, the
  // second at 1.
  FillInflowPlot(*this, result, BinPointers(result.m_aBins), nullptr, quantity);
}

CPlotInflowAngleByHour::CPlotInflowAngleByHour() {
  plotting::MPlotRectangularSettings& texts = m_plot.GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour of Day";
  // Both ends are fixed because the points lie at half hours: with 24 bins they run from 0.5 to
  // 23.5, and an axis fitted to them would not show the whole day.
  texts.xAxis.fixedMinimum = true;
  texts.xAxis.minimum = 0.0f;
  texts.xAxis.fixedMaximum = true;
  texts.xAxis.maximum = kHoursPerDay;
  StartInflowPlot(*this);
}

CPlotInflowAngleByHour::~CPlotInflowAngleByHour() = default;

void CPlotInflowAngleByHour::SetData(const aeolyx_engine_lib::CVizadivaInflowAngleByHour& result,
                                     std::int32_t quantity) {
  std::vector<float> middles;
  for (std::size_t hour = 0; hour < result.m_aBins.size(); ++hour) {
    // The bin of hour 0 stands at 0.5 and that of hour 13 at 13.5, so a point sits in the middle
    // of the hour it covers.
    middles.push_back(static_cast<float>(hour) + 0.5f);
  }
  FillInflowPlot(*this, result, BinPointers(result.m_aBins), &middles, quantity);
}

}  // namespace ui
