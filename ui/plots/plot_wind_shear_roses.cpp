/*
 * Draws wind shear by direction sector as roses, showing either the power law exponent or the
 * surface roughness. One group of fills draws a line per unit or per list entry, another a line
 * per hour or month, and the last works out the sector profiles from a frame itself and draws
 * bars. The fills that keep the user's looks take a copy of the rose settings, clear the data, add
 * the series, put the copy back and then write the title. Values, units and titles come from
 * shared helpers, so they agree on the quantity.
 */
#include "ui/plots/plot_wind_shear_roses.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_shear_plot_texts.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaWindShearProfileBySector;

constexpr platform::ColorRef kRoseExponentColor = platform::MakeColorRef(124, 170, 45);
constexpr platform::ColorRef kRoseRoughnessColor = platform::MakeColorRef(203, 99, 24);
constexpr platform::ColorRef kFirstHourColor = platform::MakeColorRef(255, 0, 0);
constexpr platform::ColorRef kLastHourColor = platform::MakeColorRef(128, 0, 255);

const char* QuantityTitle(bool exponent) { return exponent ? "Power Law Exponent" : "Surface Roughness"; }
// A string, not a literal: GCC 12 at -O3 takes the assignment of an empty
// literal for an overflow (-Wstringop-overflow).
std::string QuantityUnits(bool exponent) { return exponent ? std::string() : std::string("m"); }

// Both getters are handed kShearMissing as the missing value, so the two quantities treat a sector
// without a result alike.
std::vector<float> SectorValues(const CVizadivaWindShearProfileBySector& unit, bool exponent) {
  return exponent ? unit.GetPowerLawExponents(kShearMissing) : unit.GetRoughnessLengths(kShearMissing);
}

// The quantity and the overall profile's kind and name.
std::string ProfileTitle(const std::string& quantity, const aeolyx_engine_lib::CVizadivaWindShearProfile& overall) {
  return JoinTitle(quantity + overall.GetProfileNameSuffix(), overall.m_sName);
}

// A line per division of the sector results, in the colours and names
// given, the user's looks kept; the legend rebuilt.
void FillDivisionRose(plotting::MPlotRoseWithLegend& host,
                      const std::vector<CVizadivaWindShearProfileBySector>& divisions, bool generated,
                      const std::vector<std::string>& names, const std::vector<platform::ColorRef>& colors,
                      bool exponent, const std::string& title,
                      const aeolyx_engine_lib::CVizadivaWindShearProfile& overall) {
  plotting::MPlotRose& rose = host.GetRose();
  // Copied before ClearData and put back once the lines exist again, so that saved looks have
  // series to apply to.
  const plotting::MPlotRoseSettings saved = rose.GetRoseSettings();
  rose.ClearData();
  if (!generated) {
    return;
  }
  rose.GetPolarSettings().m_strRadialUnits = QuantityUnits(exponent);
  // Each line is shown without a layout of its own (one measures every
  // legend text): the plot is laid out once, after the last.
  for (std::size_t k = 0; k < names.size() && k < divisions.size(); ++k) {
    // The loop ends with the shorter of names and divisions, but colors has no check of its own:
    // callers must pass at least as many colours as names.
    rose.AddSeries(SectorValues(divisions[k], exponent), colors[k], names[k], false);
    rose.SetSeriesShown(rose.GetSeriesCount() - 1, true);
  }
  rose.SetRoseSettings(saved);
  // Written after the saved settings are back, so the title names this unit and quantity and not
  // those of an earlier fill.
  rose.GetPolarSettings().m_strTitle = ProfileTitle(title, overall);
  RefreshPlotAndLegend(host);
}

}  // namespace

// ---- By sector ----

CPlotWindShearBySector::CPlotWindShearBySector() {
  plotting::MPlotSettings& settings = m_rose.GetSettings();
  settings.m_legend.m_bShown = true;
  settings.m_legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  SetAnalysisStyle();
  SetQuantity(true);
}

CPlotWindShearBySector::~CPlotWindShearBySector() = default;

// The choice is remembered for the list fills, which take no quantity themselves. It has to be
// made before they are called; otherwise they use the last one, which is the exponent after
// construction.
void CPlotWindShearBySector::SetQuantity(bool bPowerLawExponent) {
  m_bPowerLawExponent = bPowerLawExponent ? 1 : 0;
  plotting::MPlotPolarSettings& polar = m_rose.GetPolarSettings();
  polar.m_strTitle = QuantityTitle(bPowerLawExponent);
  polar.m_strRadialUnits = QuantityUnits(bPowerLawExponent);
  // Roughness lengths can lie powers of ten apart, and on a linear axis 0.001 m and 0.01 m would
  // vanish beside 1 m. Exponents lie close together and stay linear.
  polar.m_radialAxis.logarithmic = !bPowerLawExponent;
}

// Takes the quantity from m_bPowerLawExponent, so SetQuantity must have run before. The colour
// goes in as the channel's default.
void CPlotWindShearBySector::AddSectorSeries(const CVizadivaWindShearProfileBySector& unit, const std::string& name,
                                             platform::ColorRef color) {
  plotting::CChannelPropertiesMPlotRose channel;
  channel.m_eSeriesKind = plotting::ROSE_LINE;
  channel.m_sName = name;
  channel.m_sUnits = QuantityUnits(m_bPowerLawExponent != 0);
  channel.m_crDefaultColor = color;
  m_rose.AddData(SectorValues(unit, m_bPowerLawExponent != 0), channel, true);
}

void CPlotWindShearBySector::SetData(const CVizadivaWindShearProfileBySector& unit, bool bPowerLawExponent) {
  const plotting::MPlotRoseSettings saved = m_rose.GetRoseSettings();
  m_rose.ClearData();
  // Must come before AddSectorSeries, which reads the quantity set here for its values and units.
  SetQuantity(bPowerLawExponent);
  AddSectorSeries(unit, bPowerLawExponent ? "Power Law Exponent" : "Surface roughness",
                  bPowerLawExponent ? kRoseExponentColor : kRoseRoughnessColor);
  m_rose.SetRoseSettings(saved);
  m_rose.GetPolarSettings().m_strTitle = ProfileTitle(QuantityTitle(bPowerLawExponent), unit.m_Profile);
}

void CPlotWindShearBySector::SetCaboodleTitle(const std::string& description) {
  m_rose.GetPolarSettings().m_strTitle = JoinTitle(QuantityTitle(m_bPowerLawExponent != 0), description);
}

void CPlotWindShearBySector::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle& caboodle) {
  const plotting::MPlotRoseSettings saved = m_rose.GetRoseSettings();
  m_rose.ClearData();
  for (const auto& entry : caboodle.m_lstVizadivas) {
    AddSectorSeries(entry.m_Vizadiva, entry.m_sName, entry.m_crColor);
  }
  m_rose.SetRoseSettings(saved);
  // The label of the whole list stands in the title; the name of each entry is on its series.
  SetCaboodleTitle(caboodle.m_sLabel);
}

void CPlotWindShearBySector::SetData(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle& caboodle) {
  const plotting::MPlotRoseSettings saved = m_rose.GetRoseSettings();
  m_rose.ClearData();
  for (const auto& entry : caboodle.m_lstVizadivas) {
    // Each entry holds more than its sector results; only the m_BySector part is drawn, in the
    // same way as for the plain list.
    AddSectorSeries(entry.m_Vizadiva.m_BySector, entry.m_sName, entry.m_crColor);
  }
  m_rose.SetRoseSettings(saved);
  SetCaboodleTitle(caboodle.m_sLabel);
}

// ---- By sector and hour ----

CPlotWindShearBySectorAndHour::CPlotWindShearBySectorAndHour() = default;

CPlotWindShearBySectorAndHour::~CPlotWindShearBySectorAndHour() = default;

void CPlotWindShearBySectorAndHour::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour& unit,
                                            bool bPowerLawExponent) {
  std::vector<std::string> names;
  for (const QString& label : ::utilities::GetHourOfDayLabels()) {
    names.push_back(label.toStdString());
  }
  std::vector<platform::ColorRef> colors;
  // One colour per hour label, running from red for the first hour to violet for the last, so that
  // names and colours pair up by index.
  for (const std::uint32_t color : utilities::GetColourGradient(kFirstHourColor, kLastHourColor, names.size())) {
    colors.push_back(color);
  }
  // A unit without sector profiles counts as not generated: the rose is then left empty.
  FillDivisionRose(*this, unit.m_aHours, !unit.m_aSectorProfiles.empty(), names, colors, bPowerLawExponent,
                   bPowerLawExponent ? "Power Law Exponent by Hour" : "Surface Roughness by Hour", unit.m_Profile);
}

// ---- By sector and month ----

CPlotWindShearBySectorAndMonth::CPlotWindShearBySectorAndMonth() = default;

CPlotWindShearBySectorAndMonth::~CPlotWindShearBySectorAndMonth() = default;

void CPlotWindShearBySectorAndMonth::SetData(const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth& unit,
                                             bool bPowerLawExponent) {
  std::vector<std::string> names;
  std::vector<platform::ColorRef> colors;
  // Months count from zero here, 0 for January and 11 for December, matching the order of
  // m_aMonths.
  for (std::int64_t month = 0; month < 12; ++month) {
    names.emplace_back(date_time_functions::GetMonthShortName(month));
    colors.push_back(::utilities::GetMonthColor(static_cast<std::uint64_t>(month)));
  }
  FillDivisionRose(*this, unit.m_aMonths, !unit.m_BySector.m_aSectorProfiles.empty(), names, colors, bPowerLawExponent,
                   bPowerLawExponent ? "Power Law Exponent by Month" : "Surface Roughness by Month", unit.m_Profile);
}

// ---- The report rose ----

CPlotWindShearBySectorNoLegends::CPlotWindShearBySectorNoLegends() = default;

CPlotWindShearBySectorNoLegends::~CPlotWindShearBySectorNoLegends() = default;

void CPlotWindShearBySectorNoLegends::SetData(const aeolyx_engine_lib::CDataFrame& frame,
                                              const aeolyx_engine_lib::CFilterCriteria& criteria) {
  using aeolyx_engine_lib::EMeasurementSubtype;
  using aeolyx_engine_lib::EMeasurementType;
  using aeolyx_engine_lib::ToCode;
  // Cleared before the checks, so each early return leaves an empty rose and not the bars of the
  // previous frame.
  ClearData();
  const aeolyx_engine_lib::CDataFrameQuery query(&frame);
  const aeolyx_engine_lib::CDataColumn* direction =
      frame.FindColumnByID(query.GetPrimaryColumnIDOfType(ToCode(EMeasurementType::WD)));
  // Without a direction column there are no sectors to sort the speeds into.
  if (direction == nullptr) {
    return;
  }
  aeolyx_engine_lib::CVizadivaSettingsWindShear settings(frame, 1, false);
  settings.m_FilterCriteria = criteria;
  settings.m_kWDColumn = direction->GetTriKey();
  // The number of sectors follows the user's preference for wind roses, so it is not fixed by the
  // frame.
  settings.m_iSectors =
      static_cast<std::uint64_t>(aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors());
  const auto speeds = query.GetColumnsOfTypeAndSubtype(ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN),
                                                       aeolyx_engine_lib::EColumnSortOrder::NONE);
  // Heights are counted, not columns: two speed columns at 60 m are one height, and a shear law
  // needs speeds at two heights or more.
  if (query.CountDistinctHeights(speeds) < 2) {
    return;
  }
  CVizadivaWindShearProfileBySector unit;
  unit.Generate(frame, settings.GetColumnsWithSelection(frame), settings);
  // The frame's own metadata chooses the quantity: zero means roughness, anything else the
  // exponent.
  const bool exponent = frame.GetMetadata().m_eShearLaw != 0;
  plotting::CChannelPropertiesMPlotRose channel;
  channel.m_eSeriesKind = plotting::ROSE_OUTLINED_BARS;
  channel.m_sName = exponent ? "Power law exponent" : "Surface roughness";
  channel.m_sUnits = QuantityUnits(exponent);
  channel.m_crDefaultColor = exponent ? kRoseExponentColor : kRoseRoughnessColor;
  AddData(SectorValues(unit, exponent), channel, true);
  // No earlier settings are put back in this fill, so title, units and axis scale are all set anew
  // from the frame's law.
  GetPolarSettings().m_strTitle = ProfileTitle(QuantityTitle(exponent), unit.m_Profile);
  GetPolarSettings().m_strRadialUnits = QuantityUnits(exponent);
  GetPolarSettings().m_radialAxis.logarithmic = !exponent;
}

}  // namespace ui
