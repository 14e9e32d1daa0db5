/*
 * Draws measured speeds as points against height, with speed on x and height on y, and lays fitted
 * or modeled curves over them. A data frame is first turned into a single profile and takes that
 * profile's path; sets of profiles and of layered composites have their own loops, adding a
 * scatter and a curve in one colour for each entry drawn. Curves are drawn up to at least the
 * user's preferred height, and further where selected measurements reach higher. Each path removes
 * the old series first and refreshes last.
 */
#include "ui/plots/plot_wind_shear_profile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaWindShearProfile;

constexpr platform::ColorRef kMeasuredColor = platform::MakeColorRef(77, 133, 189);
constexpr platform::ColorRef kPowerLawColor = platform::MakeColorRef(124, 170, 45);
constexpr platform::ColorRef kLogLawColor = platform::MakeColorRef(203, 99, 24);
constexpr platform::ColorRef kSelectedLayerColor = platform::MakeColorRef(251, 251, 232);
constexpr platform::ColorRef kOtherLayerColor = platform::MakeColorRef(252, 252, 252);
constexpr const char* kHeightUnits = "m";
constexpr const char* kSpeedUnits = "m/s";
constexpr const char* kMeanSpeed = "Mean Wind Speed";
constexpr const char* kSpeedDeviation = "Speed Standard Deviation";
constexpr unsigned kMostZ0Decimals = 12;

std::string GetBaseTitle(bool deviation) {
  return deviation ? "Speed Standard Deviation vs. Height" : "Vertical Wind Shear Profile";
}

std::string FormatRoughness(float z0) {
  const double magnitude = std::fabs(z0);
  // Smaller lengths are allowed more decimals: an order of magnitude of -2 allows 4 + 2 = 6, and
  // -10 would allow 14 but is cut to 12. The floor of 0 is applied before the cast, since a
  // negative number turned unsigned would become huge and end up as 12.
  const unsigned most =
      std::min(kMostZ0Decimals, static_cast<unsigned>(std::max(4 - ::utilities::GetOrderOfMagnitude(magnitude), 0)));
  return FormatFixedGrouped(z0, static_cast<int>(::utilities::GetDecimalPlacesNeeded(magnitude, most)));
}

// Every measurement, selected or not, at its height with the unit's value;
// none for a height without a step (an empty selection), whose value of 0
// is no speed measured.
void GetMeasuredPoints(const std::vector<CVizadivaWindShearProfile::CMeasurement>& measurements,
                       std::int32_t valueKind, std::vector<float>& x, std::vector<float>& y) {
  for (const CVizadivaWindShearProfile::CMeasurement& measurement : measurements) {
    if (!measurement.HasData()) {
      continue;
    }
    // Value and height are appended together, so x and y keep equal lengths and matching indices
    // even when measurements are skipped. Nothing is cleared here; callers pass empty vectors.
    x.push_back(measurement.GetValue(valueKind));
    y.push_back(measurement.m_fHeight);
  }
}

// Read anew on each call, so a changed preference takes effect with the next data set.
float GetPreferredTop() { return aeolyx_engine_lib::GetUserPreferences().GetVerticalWindShearProfileHeight(); }

}  // namespace

CPlotWindShearProfile::CPlotWindShearProfile() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = kMeanSpeed;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Height Above Ground";
  SetAnalysisStyle();
  m_rectSettings.xAxis.fixedMinimum = true;
  m_rectSettings.xAxis.minimum = 0.0f;
  m_settings.m_legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_LEFT;
  UpdatePlotSize();
}

CPlotWindShearProfile::~CPlotWindShearProfile() = default;

// Shows a single profile with both fits at once. Without measurements no series is added, but the
// titles, corner text and axes are still updated, so the plot doesn't keep those of the previous
// profile.
void CPlotWindShearProfile::SetData(const CVizadivaWindShearProfile& profile) {
  // Has to precede the removal of the series whose settings are to be carried over.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  // Mean speeds without settings.
  const bool deviation = IsDeviationProfile(profile, false);
  if (!profile.GetMeasurements().empty()) {
    // With a preferred height of 100 and a highest selected measurement at 120, the curves go up
    // to 120.
    const float top = std::max(GetPreferredTop(), profile.GetMaximumSelectedHeight());
    std::vector<float> x;
    std::vector<float> y;
    GetMeasuredPoints(profile.GetMeasurements(), profile.GetValueKind(), x, y);
    AddScatterSeries(x, y, kMeasuredColor, "Measured data", kHeightUnits);
    std::vector<float> heights;
    std::vector<float> speeds;
    // The curve is asked for only once the fit is known to be valid, and a curve that can't be
    // made adds no series.
    if (profile.GetShearParameters().m_bValid && profile.GetPowerLawCurve(top, heights, speeds)) {
      // The curve comes back as heights then speeds, but is plotted with speeds as x, hence the
      // swapped order.
      AddXYSeries(speeds, heights, kPowerLawColor, "Power law fit" + GetPowerLawFitText(profile), kHeightUnits, true,
                  plotting::STYLE_LINE, true);
    }
    if (profile.LookUpShearParameters().m_bValid && profile.GetLogLawCurve(top, heights, speeds)) {
      AddXYSeries(speeds, heights, kLogLawColor, "Log law fit" + GetLogLawFitText(profile), kHeightUnits, true,
                  plotting::STYLE_LINE, true);
    }
    // Applied after the series are added and before the texts and axis limits below, which
    // therefore win over the carried settings.
    ApplySettingsGroup(group, true, false);
  }
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_CORNER_TOP_LEFT] = GetDisplacementHeightCorner(profile);
  SetTitle(JoinTitle(GetBaseTitle(deviation) + profile.GetProfileNameSuffix(), profile.m_sName));
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = deviation ? kSpeedDeviation : kMeanSpeed;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = kSpeedUnits;
  plotting::MPlotAxis& heights = m_rectSettings.yAxis;
  // A negative displacement height leaves the height axis to scale itself; zero or more pins its
  // lower end to the ground. In the second case only the minimum is touched, and the maximum and
  // interval stay as they are.
  if (profile.GetDisplacementHeight() < 0.0f) {
    heights.fixedMinimum = false;
    heights.fixedMaximum = false;
    heights.fixedInterval = false;
  } else {
    heights.fixedMinimum = true;
    heights.minimum = 0.0f;
  }
  m_curvSettings.SetAllChannelsBorder(true);
  Refresh();
}

void CPlotWindShearProfile::SetData(const aeolyx_engine_lib::CDataFrame& frame,
                                    const aeolyx_engine_lib::CVizadivaSettingsWindShear& settings) {
  CVizadivaWindShearProfile profile;
  profile.Clear();
  // The profile is local and lives only until the call below returns.
  profile.Generate(frame, settings.GetColumnsWithSelection(frame), settings);
  SetData(profile);
}

// Compares several profiles, each with the one fit chosen by m_iFitLaw. Entries without
// measurements are skipped and add no series.
void CPlotWindShearProfile::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle& caboodle) {
  RemoveAllSeries();
  const float preferred = GetPreferredTop();
  // Carried from entry to entry: the last entry with settings decides.
  bool deviation = false;
  for (const auto& entry : caboodle.m_lstVizadivas) {
    const CVizadivaWindShearProfile& profile = entry.m_Vizadiva;
    if (profile.GetMeasurements().empty()) {
      continue;
    }
    const float top = std::max(preferred, profile.GetMaximumSelectedHeight());
    std::string name = entry.m_sName;
    std::vector<float> curveHeights;
    std::vector<float> curveSpeeds;
    const aeolyx_engine_lib::CShearParametersSpeed power = profile.GetShearParameters();
    const aeolyx_engine_lib::CShearParametersSpeed log = profile.LookUpShearParameters();
    // 1 picks the power law and 0 the log law. With an invalid fit the name gets no parameter and
    // the curve vectors stay empty, while the measured points are still drawn.
    if (m_iFitLaw == 1 && power.m_bValid) {
      name += " (alpha = " + FormatFixedGrouped(power.m_fParameter, 3) + ")";
      profile.GetPowerLawCurve(top, curveHeights, curveSpeeds);
    } else if (m_iFitLaw == 0 && log.m_bValid) {
      name += " (z0 = " + FormatRoughness(log.m_fParameter) + ")";
      profile.GetLogLawCurve(top, curveHeights, curveSpeeds);
    }
    std::vector<float> x;
    std::vector<float> y;
    GetMeasuredPoints(profile.GetMeasurements(), profile.GetValueKind(), x, y);
    const auto color = static_cast<platform::ColorRef>(entry.m_crColor);
    AddScatterSeries(x, y, color, name, kHeightUnits);
    // The curve has no name of its own: the scatter above carries the entry's name and fit
    // parameter, and the shared colour ties the two together.
    AddXYSeries(curveSpeeds, curveHeights, color, std::string(), kHeightUnits, true, plotting::STYLE_LINE, true);
    deviation = IsDeviationProfile(profile, deviation);
    SetTitle(JoinTitle(GetBaseTitle(deviation), caboodle.m_sFilterDescription));
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = deviation ? kSpeedDeviation : kMeanSpeed;
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = kSpeedUnits;
  }
  Refresh();
}

void CPlotWindShearProfile::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileCompositeCaboodle& caboodle,
                                    int selectedLayer) {
  RemoveAllSeries();
  // Bands and axis labels depend on the layers and the selection, so those of the previous call
  // are dropped before new ones are added.
  ClearShadedBands();
  ClearCustomAxisLabels();
  const std::vector<float> boundaries = caboodle.GetCommonLayerBoundaries();
  // Bands need a selection and at least two layers, which means three boundaries. A negative
  // selectedLayer draws none.
  if (selectedLayer >= 0 && boundaries.size() > 2) {
    std::vector<plotting::SHighlightBand> bands;
    // Boundaries 0, 50 and 200 give the bands 0 to 50 and 50 to 200; selectedLayer 1 highlights
    // the second. Writing i + 1 on the left avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
      plotting::SHighlightBand& band = bands.emplace_back();
      band.bYRange = true;
      band.fYFrom = boundaries[i];
      band.fYTo = boundaries[i + 1];
      band.crColor = static_cast<int>(i) == selectedLayer ? kSelectedLayerColor : kOtherLayerColor;
    }
    AddShadedBands(bands);
  }
  // The highest top of all models, taken before any curve is drawn so that the curves share a
  // common minimum reach.
  float modelTop = 0.0f;
  for (const auto& entry : caboodle.m_aVizadivas) {
    modelTop = std::max(modelTop, entry.m_Vizadiva.GetShearModel().GetPlotTopHeight());
  }
  const float preferred = GetPreferredTop();
  const float curveTop = preferred > modelTop ? preferred : modelTop;
  // Starts at 1, so the lowest boundary gets no label.
  for (std::size_t i = 1; i < boundaries.size(); ++i) {
    AddCustomAxisLabel(boundaries[i], std::string());
  }
  bool bDrawn = false;
  for (const auto& entry : caboodle.m_aVizadivas) {
    const aeolyx_engine_lib::CVizadivaWindShearProfileComposite& composite = entry.m_Vizadiva;
    // The first layer's value kind stands for the whole composite; the check keeps front() from
    // being called on an empty list.
    const std::int32_t valueKind =
        composite.GetLayers().empty() ? 0 : composite.GetLayers().front().m_Profile.GetValueKind();
    std::vector<float> x;
    std::vector<float> y;
    GetMeasuredPoints(composite.GetMeasurements(), valueKind, x, y);
    // A model's curve runs through its measured speeds: without one (no
    // step passes the filter) it is a curve of nothing.
    if (x.empty()) {
      continue;
    }
    bDrawn = true;
    // Starts again from the common top for each entry, so a layer measured up to 180 extends its
    // own curve past a common 150 but not the others.
    float top = curveTop;
    for (const auto& layer : composite.GetLayers()) {
      top = std::max(top, layer.m_Profile.GetMaximumSelectedHeight());
    }
    std::vector<float> curveHeights;
    std::vector<float> curveSpeeds;
    composite.GetCurve(top, curveHeights, curveSpeeds);
    const auto color = static_cast<platform::ColorRef>(entry.m_crColor);
    AddScatterSeries(x, y, color, entry.m_sName, kHeightUnits);
    AddXYSeries(curveSpeeds, curveHeights, color, std::string(), kHeightUnits, true, plotting::STYLE_LINE, true);
    SetTitle(JoinTitle("Modeled Shear Profile", caboodle.m_sLabel));
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = kMeanSpeed;
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = kSpeedUnits;
  }
  // The message appears only when there are entries but none had a point to draw. Otherwise the
  // reason is reset, which removes a message left by an earlier call.
  SetNothingToShowReason(bDrawn || caboodle.m_aVizadivas.empty()
                             ? std::string()
                             : std::string("No modeled shear profile to show: no measured speed of the checked "
                                           "datasets passes the filter."));
  Refresh();
}

// The result is appended to the series name, so with m_bShowFitParameters off the name is just
// "Power law fit".
std::string CPlotWindShearProfile::GetPowerLawFitText(const CVizadivaWindShearProfile& profile) const {
  return m_bShowFitParameters ? FormatPowerLawFit(profile) : std::string();
}

std::string CPlotWindShearProfile::GetLogLawFitText(const CVizadivaWindShearProfile& profile) const {
  return m_bShowFitParameters ? FormatLogLawFit(profile) : std::string();
}

}  // namespace ui
