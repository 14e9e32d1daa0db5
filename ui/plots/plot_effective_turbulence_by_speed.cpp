/*
 * Draws one sector of a turbine spacing result as turbulence against wind speed. The constructor
 * sets the fixed texts and takes the sector naming; SetData then rebuilds the series from the
 * result it is given. One verdict on the sector steers the band colour, the series names and the
 * number of point series. The series go in as category curve, optional limit, then points, and
 * this order matters because channel settings are reached from the end of the channel list.
 */
#include "ui/plots/plot_effective_turbulence_by_speed.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/statistics/turbulence_categories.h"
#include "ui/plots/plot_legend_refresh.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaTurbineSpacing;

constexpr const char* kTurbulenceTitle = "Turbulence Intensity";
constexpr const char* kActual = "Actual Effective TI";
constexpr float kNoExceedance = 0.0001f;
constexpr std::int32_t kPointMarkerSize = 6;
constexpr platform::ColorRef kFailingBand = platform::MakeColorRef(255, 230, 230);
constexpr platform::ColorRef kPassingBand = platform::MakeColorRef(255, 255, 230);

std::string GetCategoryName(const CVizadivaTurbineSpacing& result) {
  // A result without settings has no category of its own and is drawn against A+, the same
  // fallback that the curve itself follows.
  const aeolyx_engine_lib::EIECTurbulenceCategory category =
      result.m_pSettings != nullptr ? result.m_pSettings->m_eIECCategory
                                    : aeolyx_engine_lib::EIECTurbulenceCategory::A_PLUS;
  const std::string_view name = aeolyx_engine_lib::GetIECTurbulenceCategoryShortLabel(category);
  return name.empty() ? std::string("<unknown>") : std::string(name);
}

}  // namespace

CPlotEffectiveTurbulenceBySpeed::CPlotEffectiveTurbulenceBySpeed()
    : m_sectorLabels(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()) {
  plotting::MPlotRectangularSettings& texts = m_plot.GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = kTurbulenceTitle;
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Wind Speed";
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = "m/s";
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Turbulence Intensity";
  SetAnalysisStyle();
  m_plot.SetAutoAxisTitles(false);
}

CPlotEffectiveTurbulenceBySpeed::~CPlotEffectiveTurbulenceBySpeed() = default;

void CPlotEffectiveTurbulenceBySpeed::SetData(const CVizadivaTurbineSpacing& result, std::int32_t sector) {
  m_plot.RemoveAllSeries();
  // With four sectors, 0 to 3 pass, while -1 and 4 stop here. The title is set further down, so
  // returning now keeps the previous one.
  if (sector < 0 || static_cast<std::size_t>(sector) >= result.m_aSectors.size()) {
    RefreshPlotAndLegend(*this);
    return;
  }
  const CVizadivaTurbineSpacing::CSectorData& data = result.m_aSectors[static_cast<std::size_t>(sector)];
  const aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing* settings = result.m_pSettings.get();
  // Taken once, so that the band, the names, the red series and the marker loop below agree.
  const bool failing = data.IsNoncompliant(result);

  m_plot.ClearShadedBands();
  // The sector's name depends on how many sectors there are, which only the settings tell: sector
  // 0 of 4 is "N". Without them the title stays plain.
  if (settings != nullptr) {
    m_plot.SetTitle(std::string(kTurbulenceTitle) + " " +
                    aeolyx_engine_lib::GetSectorLabel(sector, static_cast<std::int32_t>(settings->m_nSectors),
                                                      m_sectorLabels));
    if (settings->IsSpeedRangeValid()) {
      plotting::SHighlightBand band;
      band.bXRange = true;
      band.fXFrom = settings->m_fMinSpeed;
      band.fXTo = settings->m_fMaxSpeed;
      band.crColor = failing ? kFailingBand : kPassingBand;
      m_plot.AddShadedBands({band});
    }
  } else {
    m_plot.SetTitle(kTurbulenceTitle);
  }

  const std::string category = "IEC Category " + GetCategoryName(result) + " Rep. TI";
  std::vector<float> speeds;
  std::vector<float> representative;
  result.GetCategoryRepresentativeTICurve(speeds, representative);
  // The standard's curve and the limit of the allowed exceedance stand
  // without data: drawn under a filter that lets no step through too.
  m_plot.AddXYSeries(speeds, representative, platform::kBlack, category, {}, true, plotting::STYLE_LINE, false);
  // back() is the series just added, so the flag has to be set before another one follows.
  m_plot.GetCurvilinearSettings().m_channels.back().m_bStandsWithoutData = true;
  // The magnitude is tested because a negative exceedance also moves the limit: 10 raises 0.2096
  // to about 0.2306, -5 lowers it to about 0.1991. At 0 the limit would coincide with the category
  // curve and is left out.
  if (settings != nullptr && std::fabs(settings->m_fAllowableExceedance) > kNoExceedance) {
    std::vector<float> limit;
    for (const float speed : speeds) {
      limit.push_back(result.GetPermittedRepresentativeTIAtSpeed(speed));
    }
    m_plot.AddXYSeries(speeds, limit, platform::MakeColorRef(164, 164, 164),
                       category + " " + result.GetAllowableExceedanceText(), {}, true, plotting::STYLE_LINE, false);
    m_plot.GetCurvilinearSettings().m_channels.back().m_bStandsWithoutData = true;
  }

  std::vector<float> binSpeeds;
  std::vector<float> effective;
  data.GetEffectiveTIPoints(true, result, binSpeeds, effective);
  m_plot.AddScatterSeries(binSpeeds, effective, platform::MakeColorRef(41, 163, 41),
                          failing ? std::string(kActual) + " (compliant)" : std::string(kActual), {});
  // The same vectors are refilled with the noncompliant bins alone. Of ten bins with steps, two of
  // them failing, eight are green and two red.
  if (failing) {
    data.GetEffectiveTIPoints(false, result, binSpeeds, effective);
    m_plot.AddScatterSeries(binSpeeds, effective, platform::MakeColorRef(204, 51, 51),
                            std::string(kActual) + " (noncompliant)", {});
  }
  std::vector<plotting::CChannelPropertiesMPlot>& channels = m_plot.GetCurvilinearSettings().m_channels;
  // Point series are the last one or two channels, whether or not a limit was added: a failing
  // sector with a limit has four channels and the loop starts at 2.
  for (std::size_t i = channels.size() - (failing ? 2 : 1); i < channels.size(); ++i) {
    channels[i].m_iMarkerSize = kPointMarkerSize;
  }
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
