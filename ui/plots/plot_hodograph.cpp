/*
 * Rebuilds the arrows from the result's points while keeping the polar settings, which are copied
 * before the rebuild and put back after it.
 */
#include "ui/plots/plot_hodograph.h"

#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/foundation/display/number_format.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

CPlotHodograph::CPlotHodograph() {
  GetPolarSettings().m_strTitle = m_sBaseTitle;
  SetAnalysisStyle();
}

CPlotHodograph::~CPlotHodograph() = default;

void CPlotHodograph::SetData(const aeolyx_engine_lib::CVizadivaHodographData& data) {
  const plotting::MPlotPolarSettings saved = GetPolarSettings();
  m_values.clear();
  m_directions.clear();
  m_hodographSettings.m_channels.clear();
  // Starts again from zero, so the longest arrow of the former data doesn't count for the new
  // ones.
  m_fMaximum = 0.0f;
  for (const auto& point : data.m_aPoints) {
    // The arrow names its sensor's height.
    const std::string label =
        utilities::FloatToString(point.m_fHeight, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 4, true) + "m";
    AddVector(point.m_fScalarMeanSpeed, point.m_fVectorMeanDirection, static_cast<platform::ColorRef>(point.m_iColor),
              label);
  }
  const float longest = m_fMaximum;
  GetPolarSettings() = saved;
  // The maximum belongs to the new arrows and must hold after the older settings return.
  m_fMaximum = longest;
  // Follows the restore, which brings back the former title with its old filter description.
  GetPolarSettings().m_strTitle = JoinTitle(m_sBaseTitle, data.m_sFilterDescription);
  Refresh();
}

}  // namespace ui
