/*
 * Draws r^2 against distance as a scatter of column pairs, labelled with the time step and the
 * minimum count. The constructor sets what does not depend on the data, and SetData replaces the
 * series and the remaining texts on each call. The choice of pairs is left to the matrix unit,
 * which fills both value lists.
 */
#include "ui/plots/plot_correlation_vs_distance.h"

#include <string>

#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace ui {

CPlotCorrelationVsDistance::CPlotCorrelationVsDistance() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Correlation vs. Distance";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_UNITS].clear();
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Separation Distance";
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "km";
  SetAnalysisStyle();
  // Both axes start at 0; their ends follow the pairs.
  m_rectSettings.xAxis.fixedMinimum = true;
  m_rectSettings.xAxis.minimum = 0.0f;
  m_rectSettings.yAxis.fixedMinimum = true;
  m_rectSettings.yAxis.minimum = 0.0f;
  m_settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
}

CPlotCorrelationVsDistance::~CPlotCorrelationVsDistance() = default;

void CPlotCorrelationVsDistance::SetData(const aeolyx_engine_lib::CVizadivaCorrelationMatrix& unit,
                                         const std::vector<aeolyx_engine_lib::TriKey>& columns,
                                         std::uint64_t minimumCount) {
  // The settings are taken once the old series is gone and applied once the new one is in.
  RemoveAllSeries();
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  // The unit keeps its step in microseconds and the formatter is given nanoseconds. A step of
  // 600,000,000 microseconds reads "10-min".
  const std::string step = aeolyx_engine_lib::GetUserPreferences().FormatDuration(
      unit.m_TimeContext.GetTimeStep() * aeolyx_engine_lib::kNanosecondsPerMicrosecond, '-', false);
  SetTitle(step + " Correlation vs. Distance");
  std::vector<float> distances;
  std::vector<float> rSquared;
  unit.GetRSquaredVersusDistance(columns, static_cast<std::int64_t>(minimumCount), distances, rSquared);
  AddScatterSeries(distances, rSquared, platform::MakeColorRef(255, 128, 0), "Label", "");
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = step + " R2";
  ApplySettingsGroup(group, true, false);
  // The count is grouped by thousands: 1000 reads "Minimum 1,000 timesteps".
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_RIGHT] =
      "Minimum " + ::utilities::UInt64ToString(minimumCount, true) + " timesteps";
  Refresh();
}

}  // namespace ui
